#include "export/raster/GifImage.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace raster {

namespace {

constexpr int gif_maxbits = 12;
constexpr int gif_maxmaxcode = 1 << gif_maxbits;  // no code is assigned at or above this
// A prime a little above 4096 keeps the open-addressing table under 82 % full.
constexpr int gif_hsize = 5003;
// 8 minus the doublings that take the table's size to 65536 or beyond.
constexpr int kHashShift = 4;
constexpr std::size_t kPacketBytes = 254;
constexpr std::size_t kMaxSubBlockBytes = 255;
constexpr std::array<std::uint32_t, 17> gif_masks = {0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F,
                                                     0x003F, 0x007F, 0x00FF, 0x01FF, 0x03FF, 0x07FF,
                                                     0x0FFF, 0x1FFF, 0x3FFF, 0x7FFF, 0xFFFF};
constexpr unsigned char kExtensionIntroducer = 0x21, kApplicationLabel = 0xFF, kApplicationBlockSize = 0x0B;
constexpr unsigned char kImageSeparator = 0x2C, kTrailer = 0x3B;
// Global colour table present, 8-bit colour resolution, not sorted; the low bits hold k - 1.
constexpr unsigned char kGlobalTableFlags = 0xF0;

int MaxCode(int bits) { return (1 << bits) - 1; }

// One encoding: the output and the LZW coder's state.
class GifEncoder {
 public:
  void gif_write_bytes(const void* bytes, std::size_t count) { out_.append(static_cast<const char*>(bytes), count); }
  void gif_write_byte(unsigned char byte) { out_.push_back(static_cast<char>(byte)); }
  void gif_write_word(unsigned value) {
    gif_write_byte(static_cast<unsigned char>(value & 0xFF));
    gif_write_byte(static_cast<unsigned char>((value >> 8) & 0xFF));
  }
  void gif_compress(int initBits, const IndexedImage& image, const std::array<std::uint8_t, 256>& gifIndex);
  std::string Take() { return std::move(out_); }

 private:
  void gif_cl_hash() { htab_.fill(-1); }
  void gif_put_buf(int code);
  void gif_flush_buf();
  void CharOut(unsigned char c) {
    packet_[packetCount_++] = c;
    if (packetCount_ >= kPacketBytes) gif_flush_buf();
  }

  std::string out_;
  std::array<std::int32_t, gif_hsize> htab_{};
  std::array<std::uint16_t, gif_hsize> codetab_{};
  int initBits_ = 0, nBits_ = 0, maxcode_ = 0;
  int clearCode_ = 0, eofCode_ = 0, freeEnt_ = 0;
  bool clearFlag_ = false;
  std::uint32_t accum_ = 0;
  int bitCount_ = 0;
  std::array<unsigned char, kPacketBytes> packet_{};
  std::size_t packetCount_ = 0;
};

void GifEncoder::gif_flush_buf() {
  if (packetCount_ == 0) return;
  gif_write_byte(static_cast<unsigned char>(packetCount_));
  gif_write_bytes(packet_.data(), packetCount_);
  packetCount_ = 0;
}

void GifEncoder::gif_put_buf(int code) {
  accum_ &= gif_masks[static_cast<std::size_t>(bitCount_)];
  accum_ = bitCount_ > 0 ? accum_ | (static_cast<std::uint32_t>(code) << bitCount_) : static_cast<std::uint32_t>(code);
  bitCount_ += nBits_;
  while (bitCount_ >= 8) {
    CharOut(static_cast<unsigned char>(accum_ & 0xFF));
    accum_ >>= 8;
    bitCount_ -= 8;
  }
  // The code width follows the table: back to the start after a clear, one
  // bit wider once the next code would not fit.
  if (clearFlag_) {
    nBits_ = initBits_;
    maxcode_ = MaxCode(nBits_);
    clearFlag_ = false;
  } else if (freeEnt_ > maxcode_) {
    ++nBits_;
    maxcode_ = nBits_ == gif_maxbits ? gif_maxmaxcode : MaxCode(nBits_);
  }
  if (code == eofCode_) {
    while (bitCount_ > 0) {
      CharOut(static_cast<unsigned char>(accum_ & 0xFF));
      accum_ >>= 8;
      bitCount_ -= 8;
    }
    gif_flush_buf();
  }
}

void GifEncoder::gif_compress(int initBits, const IndexedImage& image, const std::array<std::uint8_t, 256>& gifIndex) {
  initBits_ = initBits;
  nBits_ = initBits;
  maxcode_ = MaxCode(nBits_);
  clearCode_ = 1 << (initBits - 1);
  eofCode_ = clearCode_ + 1;
  freeEnt_ = clearCode_ + 2;
  clearFlag_ = false;
  accum_ = 0;
  bitCount_ = 0;
  packetCount_ = 0;
  gif_cl_hash();

  const int bits = image.bitsPerPixel;
  const int perByte = 8 / bits;
  const unsigned pixelMask = (1u << bits) - 1;
  auto pixelAt = [&](int x, int y) {
    const std::uint8_t byte =
        image.pixels[static_cast<std::size_t>(y) * image.rowBytes + static_cast<std::size_t>(x / perByte)];
    // Pixels narrower than a byte are taken from its high bits down.
    const int shift = 8 - bits * (x % perByte + 1);
    return static_cast<int>(gifIndex[(byte >> shift) & pixelMask]);
  };

  gif_put_buf(clearCode_);
  int prefix = pixelAt(0, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = y == 0 ? 1 : 0; x < image.width; ++x) {
      const int c = pixelAt(x, y);
      const std::int32_t key = (static_cast<std::int32_t>(c) << gif_maxbits) + prefix;
      int i = (c << kHashShift) ^ prefix;
      bool found = htab_[static_cast<std::size_t>(i)] == key;
      if (!found && htab_[static_cast<std::size_t>(i)] >= 0) {
        const int step = i == 0 ? 1 : gif_hsize - i;
        do {
          i -= step;
          if (i < 0) i += gif_hsize;
          found = htab_[static_cast<std::size_t>(i)] == key;
        } while (!found && htab_[static_cast<std::size_t>(i)] >= 0);
      }
      if (found) {
        prefix = codetab_[static_cast<std::size_t>(i)];
        continue;
      }
      gif_put_buf(prefix);
      if (freeEnt_ < gif_maxmaxcode) {
        codetab_[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(freeEnt_++);
        htab_[static_cast<std::size_t>(i)] = key;
      } else {
        gif_cl_hash();
        freeEnt_ = clearCode_ + 2;
        clearFlag_ = true;
        gif_put_buf(clearCode_);
      }
      prefix = c;
    }
  }
  gif_put_buf(prefix);
  gif_put_buf(eofCode_);
}

// The colour table's distinct colours in index order; `gifIndex` maps every
// pixel value to its GIF colour. Returns the number of GIF colours.
int ReduceColours(const IndexedImage& image, std::array<std::uint8_t, 256>& gifIndex,
                  std::array<TableColour, 256>& gifColours) {
  const int tableSize = static_cast<int>(std::min<std::size_t>(image.colours.size(), 256));
  const int values = 1 << image.bitsPerPixel;
  int count = 0;
  gifIndex.fill(0);
  for (int i = 0; i < values; ++i) {
    const TableColour colour = i < tableSize ? image.colours[static_cast<std::size_t>(i)] : TableColour{};
    int same = -1;
    for (int j = 0; j < i && same < 0; ++j) {
      const TableColour earlier = j < tableSize ? image.colours[static_cast<std::size_t>(j)] : TableColour{};
      if (earlier.red == colour.red && earlier.green == colour.green && earlier.blue == colour.blue) same = j;
    }
    if (same >= 0) {
      gifIndex[static_cast<std::size_t>(i)] = gifIndex[static_cast<std::size_t>(same)];
    } else {
      gifIndex[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count);
      gifColours[static_cast<std::size_t>(count++)] = colour;
    }
  }
  return count;
}

bool ValidPixelMap(const IndexedImage& image) {
  if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF) return false;
  if (image.bitsPerPixel != 1 && image.bitsPerPixel != 2 && image.bitsPerPixel != 4 && image.bitsPerPixel != 8)
    return false;
  const std::size_t rowNeeds = (static_cast<std::size_t>(image.width) * image.bitsPerPixel + 7) / 8;
  return image.rowBytes >= rowNeeds && image.pixels.size() >= image.rowBytes * static_cast<std::size_t>(image.height);
}

}  // namespace

std::optional<std::string> pixmap_to_gif(const IndexedImage& pixels, std::string_view data) {
  if (!ValidPixelMap(pixels)) return std::nullopt;
  std::array<std::uint8_t, 256> gifIndex{};
  std::array<TableColour, 256> gifColours{};
  const int colourCount = ReduceColours(pixels, gifIndex, gifColours);
  int k = 1;
  while (k < 8 && (1 << k) < colourCount) ++k;

  GifEncoder gif;
  gif.gif_write_bytes("GIF89a", 6);
  gif.gif_write_word(static_cast<unsigned>(pixels.width));
  gif.gif_write_word(static_cast<unsigned>(pixels.height));
  gif.gif_write_byte(static_cast<unsigned char>(kGlobalTableFlags + (k - 1)));
  gif.gif_write_byte(0);  // background colour index
  gif.gif_write_byte(0);  // pixel aspect ratio
  // Entry 0 is white, colour 0 of the default table.
  gif.gif_write_bytes("\xFF\xFF\xFF", 3);
  for (int i = 1; i < (1 << k); ++i) {
    const TableColour c = i < colourCount ? gifColours[static_cast<std::size_t>(i)] : TableColour{};
    gif.gif_write_byte(static_cast<unsigned char>(c.red >> 8));
    gif.gif_write_byte(static_cast<unsigned char>(c.green >> 8));
    gif.gif_write_byte(static_cast<unsigned char>(c.blue >> 8));
  }
  gif.gif_write_byte(kImageSeparator);
  gif.gif_write_word(0);
  gif.gif_write_word(0);
  gif.gif_write_word(static_cast<unsigned>(pixels.width));
  gif.gif_write_word(static_cast<unsigned>(pixels.height));
  gif.gif_write_byte(0);  // no local colour table, not interlaced
  // The LZW minimum code size is never below 2, even for two colours.
  const int minimumCodeSize = std::max(k, 2);
  gif.gif_write_byte(static_cast<unsigned char>(minimumCodeSize));
  gif.gif_compress(minimumCodeSize + 1, pixels, gifIndex);
  gif.gif_write_byte(0);  // end of the image data
  if (!data.empty()) {
    gif.gif_write_byte(kExtensionIntroducer);
    gif.gif_write_byte(kApplicationLabel);
    gif.gif_write_byte(kApplicationBlockSize);
    gif.gif_write_bytes(kGifExtensionIdentifier.data(), kGifExtensionIdentifier.size());
    // Data sub-blocks of at most 255 bytes, so that every GIF reader can step over the extension.
    for (std::size_t at = 0; at < data.size(); at += kMaxSubBlockBytes) {
      const std::size_t count = std::min(kMaxSubBlockBytes, data.size() - at);
      gif.gif_write_byte(static_cast<unsigned char>(count));
      gif.gif_write_bytes(data.data() + at, count);
    }
    gif.gif_write_byte(0);
  }
  gif.gif_write_byte(kTrailer);
  return gif.Take();
}

std::optional<std::string> ExportGif(const RasterImage& image, std::string_view data) {
  if (image.Empty()) return std::nullopt;
  return pixmap_to_gif(ToDefaultColourTable(image), data);
}

}  // namespace raster
