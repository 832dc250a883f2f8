#include "export/raster/PngWriter.h"

#include "platform/core/ByteOrder.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace raster {

namespace {

constexpr unsigned char kPngFileSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// zlib's own default level: the smallest files of the levels that stay quick.
constexpr int kPngCompressionLevel = 6;
// libpng's defaults for image data: zlib's largest window and default memory level.
constexpr int kLargestWindowBits = 15;
constexpr int kPngMemoryLevel = 8;
// libpng never narrows the window below this (a 1 x 1 picture still needs 2^9).
constexpr int kSmallestWindowBits = 9;
// libpng narrows the window only for image data of at most this many bytes.
constexpr std::size_t kNarrowWindowDataBytes = 16384;
// zlib's window needs this many bytes beyond the data to match against all of it.
constexpr std::size_t kWindowLookaheadBytes = 262;
// libpng measures image data this large or larger as "too large to narrow".
constexpr std::uint32_t kUnmeasuredSide = 32768;
// The compressed image data goes out in chunks of libpng's buffer size.
constexpr uInt kImageDataChunkBytes = 8192;
constexpr double kMetresPerInch = 0.0254;
// The pHYs unit code for "per metre".
constexpr unsigned char kPhysUnitMetre = 1;

enum RowFilter : std::uint8_t { kFilterNone = 0, kFilterSub = 1, kFilterUp = 2, kFilterAverage = 3, kFilterPaeth = 4 };

void AppendBigEndian32(std::string& out, std::uint32_t value) {
  unsigned char bytes[4];
  vorne::WriteBE32(bytes, value);
  out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// One compressor for each window size and strategy a picture may need, kept
// by each thread and reset between pictures: a reset stream writes the same
// bytes as a new one with the same settings.
class ThreadImageCompressors {
 public:
  ThreadImageCompressors() = default;
  ~ThreadImageCompressors() {
    for (auto& byWindow : m_Streams)
      for (Slot& slot : byWindow)
        if (slot.ready) deflateEnd(&slot.stream);
  }
  ThreadImageCompressors(const ThreadImageCompressors&) = delete;
  ThreadImageCompressors& operator=(const ThreadImageCompressors&) = delete;

  // The stream ready for a new picture; null when zlib cannot set it up.
  z_stream* Fresh(int windowBits, bool filtered) {
    if (windowBits < kSmallestWindowBits || windowBits > kLargestWindowBits) return nullptr;
    Slot& slot = m_Streams[static_cast<std::size_t>(windowBits - kSmallestWindowBits)][filtered ? 1 : 0];
    if (slot.ready) return deflateReset(&slot.stream) == Z_OK ? &slot.stream : nullptr;
    slot.stream = z_stream{};
    if (deflateInit2(&slot.stream, kPngCompressionLevel, Z_DEFLATED, windowBits, kPngMemoryLevel,
                     filtered ? Z_FILTERED : Z_DEFAULT_STRATEGY) != Z_OK)
      return nullptr;
    slot.ready = true;
    return &slot.stream;
  }

 private:
  struct Slot {
    z_stream stream{};
    bool ready = false;
  };
  std::array<std::array<Slot, 2>, kLargestWindowBits - kSmallestWindowBits + 1> m_Streams;
};

// The filtered rows' size as libpng reckons it for narrowing the window.
std::size_t ImageDataBytes(std::size_t rowBytes, std::uint32_t height) {
  if (rowBytes >= kUnmeasuredSide || height >= kUnmeasuredSide) return 0xFFFFFFFFu;
  return (rowBytes + 1) * height;
}

int WindowBitsFor(std::size_t dataBytes) {
  int windowBits = kLargestWindowBits;
  if (dataBytes <= kNarrowWindowDataBytes) {
    std::size_t halfWindow = std::size_t{1} << (windowBits - 1);
    while (dataBytes + kWindowLookaheadBytes <= halfWindow) {
      halfWindow >>= 1;
      --windowBits;
    }
  }
  return windowBits;
}

// The zlib header of small image data declares the smallest window that
// holds the data (inflate needs no lookahead), as libpng writes it.
void NarrowDeclaredWindow(unsigned char* header, std::size_t dataBytes) {
  if (dataBytes > kNarrowWindowDataBytes) return;
  unsigned int cmf = header[0];
  if ((cmf & 0x0F) != 8 || (cmf & 0xF0) > 0x70) return;
  unsigned int info = cmf >> 4;
  unsigned int halfWindow = 1U << (info + 7);
  if (dataBytes > halfWindow) return;
  do {
    halfWindow >>= 1;
    --info;
  } while (info > 0 && dataBytes <= halfWindow);
  cmf = (cmf & 0x0F) | (info << 4);
  header[0] = static_cast<unsigned char>(cmf);
  unsigned int flags = header[1] & 0xE0;
  flags += 0x1F - ((cmf << 8) + flags) % 0x1F;
  header[1] = static_cast<unsigned char>(flags);
}

// What a filtered byte costs in libpng's choice of filter: its distance from
// zero taken as a signed byte, the smaller of the byte and its negation.
inline unsigned Cost(std::uint8_t v) {
  const auto negated = static_cast<std::uint8_t>(-v);
  return v < negated ? v : negated;
}

inline std::uint8_t PaethPredictor(int a, int b, int c) {
  const int p = b - c;
  const int q = a - c;
  const int pa = p < 0 ? -p : p;
  const int pb = q < 0 ? -q : q;
  const int pc = p + q < 0 ? -(p + q) : p + q;
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The filtered byte of each filter at byte i of a row (bpp bytes a pixel);
// `prev` is the row above (zeros above the first).
inline std::uint8_t Filtered(RowFilter filter, const std::uint8_t* row, const std::uint8_t* prev, std::size_t i,
                             std::size_t bpp) {
  const int x = row[i];
  const int left = i >= bpp ? row[i - bpp] : 0;
  const int up = prev[i];
  const int upLeft = i >= bpp ? prev[i - bpp] : 0;
  switch (filter) {
    case kFilterNone: return static_cast<std::uint8_t>(x);
    case kFilterSub: return static_cast<std::uint8_t>(x - left);
    case kFilterUp: return static_cast<std::uint8_t>(x - up);
    case kFilterAverage: return static_cast<std::uint8_t>(x - (left + up) / 2);
    case kFilterPaeth: return static_cast<std::uint8_t>(x - PaethPredictor(left, up, upLeft));
  }
  return static_cast<std::uint8_t>(x);
}

// The sums of the costs of the row under every filter, by filter number.
using FilterSums = std::array<std::size_t, 5>;

// Bytes summed in one go: a block of fixed length, which the compiler turns
// into vector arithmetic.
constexpr std::size_t kCostBlock = 32;

// Adds the costs of bytes [from, from + kCostBlock), all past the first pixel.
inline void AddBlockCosts(const std::uint8_t* row, const std::uint8_t* prev, std::size_t from, std::size_t bpp,
                          FilterSums& sums) {
  std::uint32_t none = 0, sub = 0, up = 0, average = 0, paeth = 0;
  for (std::size_t k = 0; k < kCostBlock; ++k) {
    const std::size_t i = from + k;
    const int x = row[i], a = row[i - bpp], b = prev[i], c = prev[i - bpp];
    none += Cost(static_cast<std::uint8_t>(x));
    sub += Cost(static_cast<std::uint8_t>(x - a));
    up += Cost(static_cast<std::uint8_t>(x - b));
    average += Cost(static_cast<std::uint8_t>(x - (a + b) / 2));
    const int p = b - c, q = a - c;
    const int pa = p < 0 ? -p : p, pb = q < 0 ? -q : q, pc = p + q < 0 ? -(p + q) : p + q;
    const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    paeth += Cost(static_cast<std::uint8_t>(x - predicted));
  }
  sums[kFilterNone] += none;
  sums[kFilterSub] += sub;
  sums[kFilterUp] += up;
  sums[kFilterAverage] += average;
  sums[kFilterPaeth] += paeth;
}

FilterSums CostsOfRow(const std::uint8_t* row, const std::uint8_t* prev, std::size_t length, std::size_t bpp) {
  FilterSums sums{};
  std::size_t i = 0;
  const auto addByte = [&](std::size_t at) {
    for (const RowFilter filter : {kFilterNone, kFilterSub, kFilterUp, kFilterAverage, kFilterPaeth})
      sums[filter] += Cost(Filtered(filter, row, prev, at, bpp));
  };
  for (; i < bpp && i < length; ++i) addByte(i);
  for (; i + kCostBlock <= length; i += kCostBlock) AddBlockCosts(row, prev, i, bpp, sums);
  for (; i < length; ++i) addByte(i);
  return sums;
}

// libpng's choice among the filters allowed: the smallest sum of costs, the
// earlier filter on a tie.
RowFilter ChooseFilter(const std::uint8_t* row, const std::uint8_t* prev, std::size_t length, std::size_t bpp,
                       bool tryLeft, bool tryUp) {
  if (!tryLeft && !tryUp) return kFilterNone;
  const FilterSums sums = CostsOfRow(row, prev, length, bpp);
  RowFilter chosen = kFilterNone;
  const auto consider = [&](RowFilter filter) {
    if (sums[filter] < sums[chosen]) chosen = filter;
  };
  if (tryLeft) consider(kFilterSub);
  if (tryUp) consider(kFilterUp);
  if (tryLeft && tryUp) {
    consider(kFilterAverage);
    consider(kFilterPaeth);
  }
  return chosen;
}

// Writes the row under the filter, after its filter byte.
void FilterRow(RowFilter filter, const std::uint8_t* row, const std::uint8_t* prev, std::size_t length, std::size_t bpp,
               std::uint8_t* out) {
  out[0] = filter;
  std::size_t i = 0;
  for (; i < bpp && i < length; ++i) out[i + 1] = Filtered(filter, row, prev, i, bpp);
  switch (filter) {
    case kFilterNone: std::memcpy(out + 1 + i, row + i, length - i); return;
    case kFilterSub:
      for (; i < length; ++i) out[i + 1] = static_cast<std::uint8_t>(row[i] - row[i - bpp]);
      return;
    case kFilterUp:
      for (; i < length; ++i) out[i + 1] = static_cast<std::uint8_t>(row[i] - prev[i]);
      return;
    default:
      for (; i < length; ++i) out[i + 1] = Filtered(filter, row, prev, i, bpp);
      return;
  }
}

// The compressed image data, written as IDAT chunks the way libpng feeds
// zlib: a row at a time into a buffer of one chunk's size, each full buffer
// a chunk, the rest a last chunk when the data ends.
class ImageDataWriter {
 public:
  ImageDataWriter(z_stream& stream, std::string& out, std::size_t dataBytes)
      : m_Stream(stream), m_Out(out), m_DataBytes(dataBytes), m_Buffer(kImageDataChunkBytes) {
    m_Stream.next_out = m_Buffer.data();
    m_Stream.avail_out = kImageDataChunkBytes;
  }

  bool Row(const std::uint8_t* bytes, std::size_t length) { return Compress(bytes, length, Z_NO_FLUSH); }
  bool Finish() { return Compress(nullptr, 0, Z_FINISH); }

 private:
  void Emit(uInt size) {
    if (!m_Written) NarrowDeclaredWindow(m_Buffer.data(), m_DataBytes);
    if (size > 0) AppendPngChunk(m_Out, "IDAT", m_Buffer.data(), size);
    m_Written = true;
  }

  bool Compress(const std::uint8_t* input, std::size_t length, int flush) {
    m_Stream.next_in = const_cast<Bytef*>(input);
    m_Stream.avail_in = static_cast<uInt>(length);
    for (;;) {
      const int status = deflate(&m_Stream, flush);
      const bool inputLeft = m_Stream.avail_in > 0;
      if (m_Stream.avail_out == 0) {
        Emit(kImageDataChunkBytes);
        m_Stream.next_out = m_Buffer.data();
        m_Stream.avail_out = kImageDataChunkBytes;
        if (status == Z_OK && flush != Z_NO_FLUSH) continue;
      }
      if (status == Z_OK) {
        if (!inputLeft) return flush != Z_FINISH;
      } else if (status == Z_STREAM_END && flush == Z_FINISH) {
        Emit(kImageDataChunkBytes - m_Stream.avail_out);
        return true;
      } else {
        return false;
      }
    }
  }

  z_stream& m_Stream;
  std::string& m_Out;
  std::size_t m_DataBytes;
  std::vector<unsigned char> m_Buffer;
  bool m_Written = false;
};

void WriteHeaderChunks(const PngRows& rows, std::string& out) {
  out.append(reinterpret_cast<const char*>(kPngFileSignature), sizeof kPngFileSignature);
  unsigned char header[13] = {};
  const auto width = static_cast<std::uint32_t>(rows.width), height = static_cast<std::uint32_t>(rows.height);
  vorne::WriteBE32(header, width);
  vorne::WriteBE32(header + 4, height);
  header[8] = 8;                           // bits a channel
  header[9] = rows.channels == 4 ? 6 : 2;  // colour type: RGBA or RGB
  AppendPngChunk(out, "IHDR", header, sizeof header);
  if (rows.whiteTransparent && rows.channels == 3) {
    static constexpr unsigned char kWhite[6] = {0, 255, 0, 255, 0, 255};
    AppendPngChunk(out, "tRNS", kWhite, sizeof kWhite);
  }
  if (rows.dpi != 0) {
    const auto perMetre = static_cast<std::uint32_t>(std::lround(rows.dpi / kMetresPerInch));
    unsigned char physical[9] = {};
    vorne::WriteBE32(physical, perMetre);
    vorne::WriteBE32(physical + 4, perMetre);
    physical[8] = kPhysUnitMetre;
    AppendPngChunk(out, "pHYs", physical, sizeof physical);
  }
}

}  // namespace

void AppendPngChunk(std::string& out, const char type[4], const unsigned char* data, std::size_t length) {
  AppendBigEndian32(out, static_cast<std::uint32_t>(length));
  out.append(type, 4);
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
  if (length > 0) {
    out.append(reinterpret_cast<const char*>(data), length);
    crc = crc32(crc, data, static_cast<uInt>(length));
  }
  AppendBigEndian32(out, static_cast<std::uint32_t>(crc));
}

bool WritePngFile(const PngRows& rows, std::string& png) {
  if (!rows.pixels || rows.width <= 0 || rows.height <= 0 || (rows.channels != 3 && rows.channels != 4)) return false;
  const auto bpp = static_cast<std::size_t>(rows.channels);
  const std::size_t length = static_cast<std::size_t>(rows.width) * bpp;
  if (rows.rowBytes < length) return false;
  // As libpng: a single row has no row above, a single column no pixel to its left.
  const bool tryLeft = rows.width > 1;
  const bool tryUp = rows.height > 1;
  const std::size_t dataBytes = ImageDataBytes(length, static_cast<std::uint32_t>(rows.height));
  thread_local ThreadImageCompressors compressors;
  z_stream* stream = compressors.Fresh(WindowBitsFor(dataBytes), tryLeft || tryUp);
  if (!stream) return false;

  png.clear();
  WriteHeaderChunks(rows, png);
  ImageDataWriter data(*stream, png, dataBytes);
  std::vector<std::uint8_t> zeros(length, 0);
  std::vector<std::uint8_t> filtered(length + 1);
  const std::uint8_t* prev = zeros.data();
  for (int y = 0; y < rows.height; ++y) {
    const std::uint8_t* row = rows.pixels + static_cast<std::size_t>(y) * rows.rowBytes;
    FilterRow(ChooseFilter(row, prev, length, bpp, tryLeft, tryUp), row, prev, length, bpp, filtered.data());
    if (!data.Row(filtered.data(), filtered.size())) return false;
    prev = row;
  }
  if (!data.Finish()) return false;
  AppendPngChunk(png, "IEND", nullptr, 0);
  return true;
}

}  // namespace raster
