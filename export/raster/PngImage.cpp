#include "export/raster/PngImage.h"

#include "export/raster/ImageData.h"
#include "export/raster/PngWriter.h"
#include "platform/core/Limits.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace raster {

namespace {

// A grey this dark or darker is ink, whatever the factor.
constexpr int kDarkestFadingGrey = 129;
// A colour counts as nearly grey when each channel lies within 15 % of the next.
constexpr double kNearGreyLow = 0.85, kNearGreyHigh = 1.15;
// A nearly grey pixel is made see-through only when it is this light already.
constexpr double kFadingColourAlpha = 127;

// One whole PNG written from rows of `channels` bytes a pixel (3 RGB, 4 RGBA),
// optionally with white declared transparent; nothing when it cannot be written.
std::optional<std::string> WriteRows(const std::uint8_t* pixels, std::size_t rowBytes, int width, int height,
                                     int channels, std::uint16_t dpi, bool whiteTransparent) {
  PngRows rows;
  rows.pixels = pixels;
  rows.rowBytes = rowBytes;
  rows.width = width;
  rows.height = height;
  rows.channels = channels;
  rows.dpi = dpi;
  rows.whiteTransparent = whiteTransparent;
  std::string png;
  if (!WritePngFile(rows, png)) return std::nullopt;
  return png;
}

// The PNG's pixels as 8-bit RGBA (an RGB image gets opaque alpha) or RGB.
bool ReadPixels(const std::string& png, png_uint_32 format, std::vector<std::uint8_t>& pixels, int& width,
                int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
  image.format = format;
  const std::size_t size = PNG_IMAGE_SIZE(image);
  if (image.width == 0 || image.height == 0 || size > vorne::limits::kMaxDecompressedBytes) {
    png_image_free(&image);
    return false;
  }
  pixels.assign(size, 0);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

bool WithinNearGrey(double a, double b) { return a >= kNearGreyLow * b && a <= kNearGreyHigh * b; }

}  // namespace

std::uint8_t AlphaOfPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue, int factorPercent) {
  const double lightness = 0.3 * red + 0.59 * green + 0.11 * blue;
  const double fade = std::min(255.0, factorPercent / 100.0 * (255.0 - lightness));
  if (red == green && green == blue) return red < kDarkestFadingGrey ? 255 : static_cast<std::uint8_t>(fade);
  const bool nearGrey = WithinNearGrey(red, green) && WithinNearGrey(green, blue) && WithinNearGrey(blue, red);
  return nearGrey && fade < kFadingColourAlpha ? static_cast<std::uint8_t>(fade) : 255;
}

std::optional<std::string> EncodePng(const RasterImage& image, std::uint16_t dpi) {
  if (image.Empty()) return std::nullopt;
  return WriteRows(image.rgb.data(), image.RowBytes(), image.width, image.height, 3, dpi, false);
}

bool AddAlphaToPNG(std::string& png, int factorPercent, std::uint16_t dpi) {
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  if (!ReadPixels(png, PNG_FORMAT_RGBA, pixels, width, height)) return false;
  for (std::size_t at = 0; at + 3 < pixels.size(); at += 4)
    pixels[at + 3] = AlphaOfPixel(pixels[at], pixels[at + 1], pixels[at + 2], factorPercent);
  std::optional<std::string> withAlpha =
      WriteRows(pixels.data(), static_cast<std::size_t>(width) * 4, width, height, 4, dpi, false);
  if (!withAlpha) return false;
  png = std::move(*withAlpha);
  return true;
}

bool AddAlphaChannelToPng(std::string& png, std::uint16_t dpi) { return AddAlphaToPNG(png, kAlphaFactorPercent, dpi); }

std::optional<std::string> AddTransparentToPng(const std::string& png) {
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  if (!ReadPixels(png, PNG_FORMAT_RGB, pixels, width, height)) return std::nullopt;
  return WriteRows(pixels.data(), static_cast<std::size_t>(width) * 3, width, height, 3, 0, true);
}

namespace {

// The alpha of every grey, worked out once: an equation's picture is almost
// all white, black and the greys of smoothed edges.
struct GreyAlphas {
  std::array<std::uint8_t, 256> alpha{};
  GreyAlphas() {
    for (int v = 0; v < 256; ++v) {
      const auto grey = static_cast<std::uint8_t>(v);
      alpha[static_cast<std::size_t>(v)] = AlphaOfPixel(grey, grey, grey, kAlphaFactorPercent);
    }
  }
};

// The image's pixels with each one's alpha from its lightness, written once:
// the same file as encoding the RGB image and adding the alpha channel to it.
std::optional<std::string> EncodeTransparentPng(const RasterImage& image, std::uint16_t dpi) {
  if (image.Empty()) return std::nullopt;
  static const GreyAlphas greys;
  // Every byte is written below, so the buffer is not cleared first.
  const auto pixels =
      std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(image.width) * image.height * 4);
  std::uint8_t* to = pixels.get();
  for (std::size_t at = 0; at + 2 < image.rgb.size(); at += 3, to += 4) {
    to[0] = image.rgb[at];
    to[1] = image.rgb[at + 1];
    to[2] = image.rgb[at + 2];
    to[3] =
        to[0] == to[1] && to[1] == to[2] ? greys.alpha[to[0]] : AlphaOfPixel(to[0], to[1], to[2], kAlphaFactorPercent);
  }
  return WriteRows(pixels.get(), static_cast<std::size_t>(image.width) * 4, image.width, image.height, 4, dpi, false);
}

// The colour table of a transparent picture, each colour with the alpha
// AlphaOfPixel gives it, and each pixel's index into it, made while the
// picture has at most kMaxTableColours colours. Greys (nearly every pixel of
// an equation's picture) find their entry in a table by value, other
// colours in a small open-addressed table keyed by the colour.
class ColourIndexer {
 public:
  // The colour's index; nothing once the table is full. Kept out of the loop
  // over the pixels, which finds the greys already in the table itself.
  [[gnu::noinline]] std::optional<std::uint8_t> IndexOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (red == green && green == blue) {
      std::int16_t& grey = greyIndex_[red];
      if (grey < 0) {
        const std::optional<std::uint8_t> added = Add(red, green, blue);
        if (!added) return std::nullopt;
        grey = *added;
      }
      return static_cast<std::uint8_t>(grey);
    }
    const std::uint32_t key = (std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue) + 1;
    std::size_t slot = (key * kKeySpread) >> (32 - kSlotBits);
    while (slots_[slot].key != 0) {
      if (slots_[slot].key == key) return slots_[slot].index;
      slot = (slot + 1) & (kSlots - 1);
    }
    const std::optional<std::uint8_t> added = Add(red, green, blue);
    if (added) slots_[slot] = Slot{key, *added};
    return added;
  }
  // Writes the index of each of `count` RGB pixels; false once the table is
  // full. A grey already in the table (nearly every pixel) is found without
  // leaving the loop.
  bool IndexPixels(const std::uint8_t* rgb, std::size_t count, std::uint8_t* indices) {
    for (std::size_t at = 0; at < count; ++at, rgb += 3) {
      const std::uint8_t red = rgb[0], green = rgb[1], blue = rgb[2];
      int index = red == green && green == blue ? greyIndex_[red] : -1;
      if (index < 0) {
        const std::optional<std::uint8_t> found = IndexOf(red, green, blue);
        if (!found) return false;
        index = *found;
      }
      indices[at] = static_cast<std::uint8_t>(index);
    }
    return true;
  }
  const std::uint8_t* Colours() const { return coloursRgba_.data(); }
  std::size_t Count() const { return count_; }

 private:
  // Twice the table's entries, so that a probe soon finds an empty slot.
  static constexpr unsigned kSlotBits = 9;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  // Knuth's multiplicative hash: the key's bits spread over the slot number.
  static constexpr std::uint32_t kKeySpread = 2654435761u;
  struct Slot {
    std::uint32_t key = 0;  // the colour plus one; 0 for an empty slot
    std::uint8_t index = 0;
  };

  std::optional<std::uint8_t> Add(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (count_ == kMaxTableColours) return std::nullopt;
    std::uint8_t* entry = coloursRgba_.data() + 4 * count_;
    entry[0] = red;
    entry[1] = green;
    entry[2] = blue;
    entry[3] = AlphaOfPixel(red, green, blue, kAlphaFactorPercent);
    return static_cast<std::uint8_t>(count_++);
  }

  std::array<std::int16_t, 256> greyIndex_ = MakeNoGreyIndices();
  std::array<Slot, kSlots> slots_{};
  std::array<std::uint8_t, 4 * kMaxTableColours> coloursRgba_{};
  std::size_t count_ = 0;

  static constexpr std::array<std::int16_t, 256> MakeNoGreyIndices() {
    std::array<std::int16_t, 256> none{};
    none.fill(-1);
    return none;
  }
};

// The transparent picture as a colour-table PNG when it has at most
// kMaxTableColours colours (an equation's picture is white, black, the greys
// of smoothed edges and a few colours at most): the same pixels as the RGBA
// file in a quarter of the bytes to compress. Nothing for more colours.
std::optional<std::string> EncodeTransparentIndexedPng(const RasterImage& image, std::uint16_t dpi) {
  const std::size_t pixelCount = static_cast<std::size_t>(image.width) * image.height;
  if (image.rgb.size() < 3 * pixelCount) return std::nullopt;
  ColourIndexer indexer;
  // Every byte is written below, so the buffer is not cleared first.
  const auto indices = std::make_unique_for_overwrite<std::uint8_t[]>(pixelCount);
  if (!indexer.IndexPixels(image.rgb.data(), pixelCount, indices.get())) return std::nullopt;
  PngIndexedRows rows;
  rows.indices = indices.get();
  rows.rowBytes = static_cast<std::size_t>(image.width);
  rows.width = image.width;
  rows.height = image.height;
  rows.coloursRgba = indexer.Colours();
  rows.colourCount = indexer.Count();
  rows.dpi = dpi;
  std::string png;
  if (!WriteIndexedPngFile(rows, png)) return std::nullopt;
  return png;
}

}  // namespace

std::optional<std::string> ExportPNG(const RasterImage& image, const std::string& webData,
                                     const PngExportOptions& options) {
  std::optional<std::string> png;
  if (options.whiteBackground) {
    png = EncodePng(image, 0);
  } else if (!image.Empty()) {
    png = EncodeTransparentIndexedPng(image, options.resolutionDpi);
    if (!png) png = EncodeTransparentPng(image, options.resolutionDpi);
  }
  if (!png) return std::nullopt;
  if (!webData.empty()) eps::InsertQxfToPNG(*png, webData);
  return png;
}

}  // namespace raster
