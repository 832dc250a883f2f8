#include "export/raster/PngWriter.h"

#include "foundation/ThreadDeflateCompressor.h"
#include "platform/core/ByteOrder.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace raster {

namespace {

constexpr unsigned char kPngFileSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The compressor's level for image data: equation pictures come out smaller
// than at zlib's default level in a fraction of its time. Level 7 saves at
// most 5 % of a picture's size for a sixth more compression work; lower levels
// lose the long repeats of regular strokes (level 1: files up to 16 % larger).
constexpr int kPngCompressionLevel = 6;
// The compressed image data goes out in chunks of this many bytes, as
// libpng's buffer size cuts it.
constexpr std::size_t kImageDataChunkBytes = 8192;
constexpr double kMetresPerInch = 0.0254;
// A chunk's length, type and CRC around its data.
constexpr std::size_t kChunkFrameBytes = 12;
// The signature and the chunks around the image data, at their largest:
// IHDR (13 bytes of data), tRNS (6) or pHYs (9), and IEND.
constexpr std::size_t kFixedChunkBytes = 8 + (kChunkFrameBytes + 13) + 2 * (kChunkFrameBytes + 9) + kChunkFrameBytes;
// The pHYs unit code for "per metre".
constexpr unsigned char kPhysUnitMetre = 1;

// The header's colour types this writer uses.
enum ColourType : std::uint8_t { kColourRgb = 2, kColourTable = 3, kColourRgba = 6 };
constexpr std::uint8_t kOpaque = 255;

enum RowFilter : std::uint8_t { kFilterNone = 0, kFilterSub = 1, kFilterUp = 2, kFilterAverage = 3, kFilterPaeth = 4 };

void AppendBigEndian32(std::string& out, std::uint32_t value) {
  unsigned char bytes[4];
  vorne::WriteBE32(bytes, value);
  out.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The zlib header of the image data declares the smallest window that holds
// all of the data (no match reaches further back than the data's start), as
// libpng declares it for small pictures: a reader then needs less memory.
void NarrowDeclaredWindow(unsigned char* header, std::size_t dataBytes) {
  unsigned int cmf = header[0];
  if ((cmf & 0x0F) != 8 || (cmf & 0xF0) > 0x70) return;
  unsigned int info = cmf >> 4;
  while (info > 0 && dataBytes <= (std::size_t{1} << (info + 7))) --info;
  if (info == cmf >> 4) return;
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

#if defined(__SSE2__)
// Sixteen bytes at a time with SSE2 (every x86-64 processor has it): the
// sums and the filtered bytes are those the byte-by-byte forms give, in a
// fraction of their time. The bytes before and after come one by one.
constexpr std::size_t kVectorBytes = 16;

inline __m128i LoadVector(const std::uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

inline __m128i VectorCosts(__m128i filtered) {
  return _mm_min_epu8(filtered, _mm_sub_epi8(_mm_setzero_si128(), filtered));
}

inline __m128i Absolute16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// The Paeth predictions of eight bytes widened to 16 bits.
inline __m128i PaethOfWide(__m128i a, __m128i b, __m128i c) {
  const __m128i p = _mm_sub_epi16(b, c), q = _mm_sub_epi16(a, c);
  const __m128i pa = Absolute16(p), pb = Absolute16(q), pc = Absolute16(_mm_add_epi16(p, q));
  const __m128i notLeft = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
  const __m128i notUp = _mm_cmpgt_epi16(pb, pc);
  const __m128i upOrUpLeft = _mm_or_si128(_mm_andnot_si128(notUp, b), _mm_and_si128(notUp, c));
  return _mm_or_si128(_mm_andnot_si128(notLeft, a), _mm_and_si128(notLeft, upOrUpLeft));
}

inline __m128i PaethOfVectors(__m128i a, __m128i b, __m128i c) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(
      PaethOfWide(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero)),
      PaethOfWide(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero)));
}

// The mean of left and up rounded down (the instruction rounds up).
inline __m128i AverageOfVectors(__m128i a, __m128i b) {
  return _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), _mm_set1_epi8(1)));
}

inline std::size_t VectorTotal(__m128i sums) {
  return static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
         static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
}

// Adds the costs of the bytes from `from` (past the first pixel) up to the
// last whole vector of the row; returns where it stopped.
std::size_t AddVectorCosts(const std::uint8_t* row, const std::uint8_t* prev, std::size_t from, std::size_t length,
                           std::size_t bpp, FilterSums& sums) {
  const __m128i zero = _mm_setzero_si128();
  __m128i none = zero, sub = zero, up = zero, average = zero, paeth = zero;
  std::size_t i = from;
  for (; i + kVectorBytes <= length; i += kVectorBytes) {
    const __m128i x = LoadVector(row + i), a = LoadVector(row + i - bpp), b = LoadVector(prev + i),
                  c = LoadVector(prev + i - bpp);
    // Each sum of absolute differences adds sixteen costs into two 64-bit lanes.
    none = _mm_add_epi64(none, _mm_sad_epu8(VectorCosts(x), zero));
    sub = _mm_add_epi64(sub, _mm_sad_epu8(VectorCosts(_mm_sub_epi8(x, a)), zero));
    up = _mm_add_epi64(up, _mm_sad_epu8(VectorCosts(_mm_sub_epi8(x, b)), zero));
    average = _mm_add_epi64(average, _mm_sad_epu8(VectorCosts(_mm_sub_epi8(x, AverageOfVectors(a, b))), zero));
    paeth = _mm_add_epi64(paeth, _mm_sad_epu8(VectorCosts(_mm_sub_epi8(x, PaethOfVectors(a, b, c))), zero));
  }
  sums[kFilterNone] += VectorTotal(none);
  sums[kFilterSub] += VectorTotal(sub);
  sums[kFilterUp] += VectorTotal(up);
  sums[kFilterAverage] += VectorTotal(average);
  sums[kFilterPaeth] += VectorTotal(paeth);
  return i;
}

// Writes the bytes from `from` (past the first pixel) up to the last whole
// vector of the row under the filter; returns where it stopped.
std::size_t FilterVectors(RowFilter filter, const std::uint8_t* row, const std::uint8_t* prev, std::size_t from,
                          std::size_t length, std::size_t bpp, std::uint8_t* out) {
  std::size_t i = from;
  for (; i + kVectorBytes <= length; i += kVectorBytes) {
    const __m128i x = LoadVector(row + i), a = LoadVector(row + i - bpp), b = LoadVector(prev + i);
    __m128i predicted = _mm_setzero_si128();
    switch (filter) {
      case kFilterNone: break;
      case kFilterSub: predicted = a; break;
      case kFilterUp: predicted = b; break;
      case kFilterAverage: predicted = AverageOfVectors(a, b); break;
      case kFilterPaeth: predicted = PaethOfVectors(a, b, LoadVector(prev + i - bpp)); break;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi8(x, predicted));
  }
  return i;
}
#else
std::size_t AddVectorCosts(const std::uint8_t*, const std::uint8_t*, std::size_t from, std::size_t, std::size_t,
                           FilterSums&) {
  return from;
}

std::size_t FilterVectors(RowFilter, const std::uint8_t*, const std::uint8_t*, std::size_t from, std::size_t,
                          std::size_t, std::uint8_t*) {
  return from;
}
#endif

FilterSums CostsOfRow(const std::uint8_t* row, const std::uint8_t* prev, std::size_t length, std::size_t bpp) {
  FilterSums sums{};
  std::size_t i = 0;
  const auto addByte = [&](std::size_t at) {
    for (const RowFilter filter : {kFilterNone, kFilterSub, kFilterUp, kFilterAverage, kFilterPaeth})
      sums[filter] += Cost(Filtered(filter, row, prev, at, bpp));
  };
  for (; i < bpp && i < length; ++i) addByte(i);
  i = AddVectorCosts(row, prev, i, length, bpp, sums);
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
  std::uint8_t* const bytes = out + 1;
  std::size_t i = 0;
  for (; i < bpp && i < length; ++i) bytes[i] = Filtered(filter, row, prev, i, bpp);
  if (filter == kFilterNone) {
    std::memcpy(bytes + i, row + i, length - i);
    return;
  }
  i = FilterVectors(filter, row, prev, i, length, bpp, bytes);
  for (; i < length; ++i) bytes[i] = Filtered(filter, row, prev, i, bpp);
}

// The compressed image data as IDAT chunks of libpng's size, the rest in a last chunk.
void AppendImageData(std::string& out, const unsigned char* data, std::size_t size) {
  for (std::size_t at = 0; at < size; at += kImageDataChunkBytes)
    AppendPngChunk(out, "IDAT", data + at, std::min(kImageDataChunkBytes, size - at));
}

// The signature and the header chunk: 8 bits a channel (or an index), not interlaced.
void WriteSignatureAndHeader(int width, int height, ColourType colourType, std::string& out) {
  out.append(reinterpret_cast<const char*>(kPngFileSignature), sizeof kPngFileSignature);
  unsigned char header[13] = {};
  vorne::WriteBE32(header, static_cast<std::uint32_t>(width));
  vorne::WriteBE32(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;  // bits a channel
  header[9] = colourType;
  AppendPngChunk(out, "IHDR", header, sizeof header);
}

void WriteResolution(std::uint16_t dpi, std::string& out) {
  if (dpi == 0) return;
  const auto perMetre = static_cast<std::uint32_t>(std::lround(dpi / kMetresPerInch));
  unsigned char physical[9] = {};
  vorne::WriteBE32(physical, perMetre);
  vorne::WriteBE32(physical + 4, perMetre);
  physical[8] = kPhysUnitMetre;
  AppendPngChunk(out, "pHYs", physical, sizeof physical);
}

void WriteHeaderChunks(const PngRows& rows, std::string& out) {
  WriteSignatureAndHeader(rows.width, rows.height, rows.channels == 4 ? kColourRgba : kColourRgb, out);
  if (rows.whiteTransparent && rows.channels == 3) {
    static constexpr unsigned char kWhite[6] = {0, 255, 0, 255, 0, 255};
    AppendPngChunk(out, "tRNS", kWhite, sizeof kWhite);
  }
  WriteResolution(rows.dpi, out);
}

// The colour table (PLTE) and, when an entry is not opaque, the alphas up to
// the last such entry (tRNS; the entries after it are opaque).
void WriteColourTable(const PngIndexedRows& rows, std::string& out) {
  std::array<unsigned char, 3 * kMaxTableColours> colours{};
  std::array<unsigned char, kMaxTableColours> alphas{};
  std::size_t lastSeeThrough = 0;
  for (std::size_t i = 0; i < rows.colourCount; ++i) {
    const std::uint8_t* entry = rows.coloursRgba + 4 * i;
    std::memcpy(colours.data() + 3 * i, entry, 3);
    alphas[i] = entry[3];
    if (entry[3] != kOpaque) lastSeeThrough = i + 1;
  }
  AppendPngChunk(out, "PLTE", colours.data(), 3 * rows.colourCount);
  if (lastSeeThrough > 0) AppendPngChunk(out, "tRNS", alphas.data(), lastSeeThrough);
}

// Compresses the filtered rows (each after its filter byte) in one go and
// appends them as image data, then the end chunk; false when the compressor fails.
bool AppendImageAndEnd(const std::uint8_t* filtered, std::size_t dataBytes, std::string& png) {
  libdeflate_compressor* const compressor = vorne::ThreadDeflateCompressor<kPngCompressionLevel>();
  if (!compressor) return false;
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor, dataBytes);
  const auto compressed = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
  const std::size_t compressedBytes =
      libdeflate_zlib_compress(compressor, filtered, dataBytes, compressed.get(), bound);
  if (compressedBytes == 0) return false;
  NarrowDeclaredWindow(compressed.get(), dataBytes);
  png.reserve(png.size() + compressedBytes + kChunkFrameBytes * (compressedBytes / kImageDataChunkBytes + 2));
  AppendImageData(png, compressed.get(), compressedBytes);
  AppendPngChunk(png, "IEND", nullptr, 0);
  return true;
}

}  // namespace

void AppendPngChunk(std::string& out, const char type[4], const unsigned char* data, std::size_t length) {
  AppendBigEndian32(out, static_cast<std::uint32_t>(length));
  out.append(type, 4);
  std::uint32_t crc = libdeflate_crc32(0, type, 4);
  if (length > 0) {
    out.append(reinterpret_cast<const char*>(data), length);
    crc = libdeflate_crc32(crc, data, length);
  }
  AppendBigEndian32(out, crc);
}

bool WritePngFile(const PngRows& rows, std::string& png) {
  if (!rows.pixels || rows.width <= 0 || rows.height <= 0 || (rows.channels != 3 && rows.channels != 4)) return false;
  const auto bpp = static_cast<std::size_t>(rows.channels);
  const std::size_t length = static_cast<std::size_t>(rows.width) * bpp;
  if (rows.rowBytes < length) return false;
  // As libpng: a single row has no row above, a single column no pixel to its left.
  const bool tryLeft = rows.width > 1;
  const bool tryUp = rows.height > 1;

  // Every row filtered, after its filter byte, then compressed in one go.
  // The buffers are written whole before they are read, so they are not
  // cleared first (clearing them cost as much as filtering a small picture).
  const std::size_t dataBytes = (length + 1) * static_cast<std::size_t>(rows.height);
  const auto filtered = std::make_unique_for_overwrite<std::uint8_t[]>(dataBytes);
  std::vector<std::uint8_t> zeros(length, 0);
  const std::uint8_t* prev = zeros.data();
  for (int y = 0; y < rows.height; ++y) {
    const std::uint8_t* row = rows.pixels + static_cast<std::size_t>(y) * rows.rowBytes;
    FilterRow(ChooseFilter(row, prev, length, bpp, tryLeft, tryUp), row, prev, length, bpp,
              filtered.get() + static_cast<std::size_t>(y) * (length + 1));
    prev = row;
  }
  png.clear();
  png.reserve(kFixedChunkBytes);
  WriteHeaderChunks(rows, png);
  return AppendImageAndEnd(filtered.get(), dataBytes, png);
}

bool WriteIndexedPngFile(const PngIndexedRows& rows, std::string& png) {
  if (!rows.indices || !rows.coloursRgba || rows.colourCount == 0 || rows.colourCount > kMaxTableColours ||
      rows.width <= 0 || rows.height <= 0)
    return false;
  const auto length = static_cast<std::size_t>(rows.width);
  if (rows.rowBytes < length) return false;
  // No filter on any row, as libpng writes a colour-table image: the
  // differences of table indices carry no meaning for the compressor.
  const std::size_t dataBytes = (length + 1) * static_cast<std::size_t>(rows.height);
  const auto unfiltered = std::make_unique_for_overwrite<std::uint8_t[]>(dataBytes);
  for (int y = 0; y < rows.height; ++y) {
    std::uint8_t* out = unfiltered.get() + static_cast<std::size_t>(y) * (length + 1);
    out[0] = kFilterNone;
    std::memcpy(out + 1, rows.indices + static_cast<std::size_t>(y) * rows.rowBytes, length);
  }
  png.clear();
  png.reserve(kFixedChunkBytes + 2 * kChunkFrameBytes + 4 * kMaxTableColours);
  WriteSignatureAndHeader(rows.width, rows.height, kColourTable, png);
  WriteColourTable(rows, png);
  WriteResolution(rows.dpi, png);
  return AppendImageAndEnd(unfiltered.get(), dataBytes, png);
}

}  // namespace raster
