// The bitmap formats' own bytes: the GIF file layout and its LZW codes, the
// PNG alpha rule and the pixels a transparent PNG reads back as, PackBits and the PICT picture's layout.
#include "export/raster/GifImage.h"
#include "export/raster/PictFile.h"
#include "export/raster/PngImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <map>
#include <string>
#include <vector>

namespace raster::test {
namespace {

IndexedImage Pixels(int width, int height, std::vector<std::uint8_t> pixels, std::size_t rowBytes = 0) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.rowBytes = rowBytes ? rowBytes : static_cast<std::size_t>(width);
  image.pixels = std::move(pixels);
  image.colours.assign(DefaultColourTable().begin(), DefaultColourTable().end());
  return image;
}

// The image data sub-blocks after the LZW minimum code size byte at `at`:
// the codes decoded (a decoder independent of the encoder) and the block sizes seen.
struct Decoded {
  std::vector<int> pixels;
  std::vector<std::size_t> blockSizes;
  int highestCode = 0;
  std::size_t end = 0;  // the byte after the terminating zero block
};

Decoded DecodeLzw(const std::string& gif, std::size_t at) {
  Decoded out;
  const int minimum = static_cast<unsigned char>(gif[at++]);
  std::string data;
  while (true) {
    const std::size_t count = static_cast<unsigned char>(gif.at(at++));
    if (count == 0) break;
    out.blockSizes.push_back(count);
    data += gif.substr(at, count);
    at += count;
  }
  out.end = at;
  const int clear = 1 << minimum, eof = clear + 1;
  std::vector<std::vector<int>> table;
  auto reset = [&] {
    table.assign(static_cast<std::size_t>(clear + 2), {});
    for (int i = 0; i < clear; ++i) table[static_cast<std::size_t>(i)] = {i};
  };
  reset();
  int width = minimum + 1;
  std::size_t bit = 0;
  std::vector<int> previous;
  while (bit + static_cast<std::size_t>(width) <= data.size() * 8) {
    int code = 0;
    for (int i = 0; i < width; ++i, ++bit) code |= ((static_cast<unsigned char>(data[bit / 8]) >> (bit % 8)) & 1) << i;
    out.highestCode = std::max(out.highestCode, code);
    if (code == clear) {
      reset();
      width = minimum + 1;
      previous.clear();
      continue;
    }
    if (code == eof) break;
    std::vector<int> entry;
    if (code < static_cast<int>(table.size()))
      entry = table[static_cast<std::size_t>(code)];
    else {
      entry = previous;
      entry.push_back(previous.at(0));
    }
    out.pixels.insert(out.pixels.end(), entry.begin(), entry.end());
    if (!previous.empty()) {
      std::vector<int> added = previous;
      added.push_back(entry[0]);
      table.push_back(added);
    }
    previous = entry;
    if (static_cast<int>(table.size()) == (1 << width) && width < 12) ++width;
  }
  return out;
}

std::size_t ImageDataStart(int tableEntries) { return 13 + 3 * static_cast<std::size_t>(tableEntries) + 10; }

TEST(GifFile, WithoutDataEndsRightAfterTheImage) {
  const std::optional<std::string> gif = pixmap_to_gif(Pixels(2, 1, {0, 255}), "");
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->substr(0, 6), "GIF89a");
  EXPECT_EQ(static_cast<unsigned char>((*gif)[10]), 0xF7);  // 256 table entries
  EXPECT_EQ(gif->substr(13, 3), "\xFF\xFF\xFF");            // entry 0 written as white
  const Decoded decoded = DecodeLzw(*gif, ImageDataStart(256));
  EXPECT_EQ(decoded.pixels, (std::vector<int>{0, 255}));
  EXPECT_EQ(gif->substr(decoded.end), "\x3B");
}

TEST(GifFile, DataTravelsInWellFormedSubBlocks) {
  const std::string data(300, 'Q');
  const std::optional<std::string> gif = pixmap_to_gif(Pixels(1, 1, {0}), data);
  ASSERT_TRUE(gif);
  const std::size_t at = DecodeLzw(*gif, ImageDataStart(256)).end;
  EXPECT_EQ(gif->substr(at, 14), std::string("\x21\xFF\x0BQuorviteQXF", 14));
  EXPECT_EQ(static_cast<unsigned char>((*gif)[at + 14]), 255);
  EXPECT_EQ(static_cast<unsigned char>((*gif)[at + 15 + 255]), 45);
  EXPECT_EQ(gif->substr(at + 15 + 255 + 1 + 45), std::string("\x00\x3B", 2));
}

TEST(GifFile, TwoColourTablesKeepACodeSizeOfTwo) {
  IndexedImage image = Pixels(3, 1, {0x5F}, 1);  // 1 bit a pixel, read from the high bits down
  image.bitsPerPixel = 1;
  image.colours = {TableColour{0xFFFF, 0xFFFF, 0xFFFF}, TableColour{0, 0, 0}};
  const std::optional<std::string> gif = pixmap_to_gif(image, "");
  ASSERT_TRUE(gif);
  EXPECT_EQ(static_cast<unsigned char>((*gif)[10]), 0xF0);  // two entries
  const std::size_t start = ImageDataStart(2);
  EXPECT_EQ((*gif)[start], 2);
  EXPECT_EQ(DecodeLzw(*gif, start).pixels, (std::vector<int>{0, 1, 0}));  // 0x5F = 0101 1111: the row's three pixels
}

TEST(GifFile, LongImagesClearTheTableBeforeCode4096AndRowPaddingIsSkipped) {
  // Pixels that never repeat a pair soon fill the table; each row carries two padding bytes.
  const int width = 300, height = 60;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width + 2) * height, 0xAA);
  std::vector<int> expected;
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245 + 12345;
      const auto value = static_cast<std::uint8_t>((seed >> 16) & 0xFF);
      pixels[static_cast<std::size_t>(y) * (width + 2) + static_cast<std::size_t>(x)] = value;
      expected.push_back(value == 0 ? 0 : value);
    }
  const std::optional<std::string> gif = pixmap_to_gif(Pixels(width, height, pixels, width + 2), "");
  ASSERT_TRUE(gif);
  const Decoded decoded = DecodeLzw(*gif, ImageDataStart(256));
  EXPECT_EQ(decoded.pixels, expected);
  EXPECT_LT(decoded.highestCode, 4096);
  for (std::size_t size : decoded.blockSizes) EXPECT_LE(size, 254u);
  EXPECT_EQ(decoded.blockSizes.front(), 254u);
}

TEST(GifFile, MoreThanEightBitsOrNoPixelsGiveNothing) {
  IndexedImage deep = Pixels(1, 1, {0, 0});
  deep.bitsPerPixel = 16;
  EXPECT_FALSE(pixmap_to_gif(deep, ""));
  EXPECT_FALSE(pixmap_to_gif(Pixels(0, 0, {}), ""));
  EXPECT_FALSE(pixmap_to_gif(Pixels(4, 4, {0, 0}), ""));  // fewer pixels than the rows need
}

TEST(PngAlpha, LightnessBecomesTransparency) {
  struct Case {
    std::uint8_t r, g, b, alpha;
  };
  for (const Case& c : {Case{255, 255, 255, 0}, Case{200, 200, 200, 110}, Case{0, 0, 0, 255}, Case{128, 128, 128, 255},
                        Case{255, 0, 0, 255}, Case{240, 245, 250, 21}})
    EXPECT_EQ(AlphaOfPixel(c.r, c.g, c.b, kAlphaFactorPercent), c.alpha)
        << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

// What a reader gets from a PNG: its pixels as RGBA, its colour type and
// its resolution chunk's data (empty without one).
struct PngReadBack {
  std::vector<std::uint8_t> rgba;
  int colourType = -1;
  std::string resolution;
};

PngReadBack ReadBack(const std::string& png) {
  PngReadBack back;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return back;
  image.format = PNG_FORMAT_RGBA;
  back.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, back.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    back.rgba.clear();
    return back;
  }
  constexpr std::size_t kColourTypeAt = 25;  // signature, IHDR length and type, width, height, depth
  if (png.size() > kColourTypeAt) back.colourType = static_cast<unsigned char>(png[kColourTypeAt]);
  if (const std::size_t at = png.find("pHYs"); at != std::string::npos) back.resolution = png.substr(at + 4, 9);
  return back;
}

// The picture written at once has the pixels and resolution of the two
// steps (RGB, then the alpha channel added): in a colour table when the
// picture has at most 256 colours (each one's alpha in the table), else as
// RGBA byte for byte.
void ExpectTheTwoStepsPixels(const RasterImage& image, std::uint16_t dpi, int colourType) {
  std::optional<std::string> twoSteps = EncodePng(image, dpi);
  ASSERT_TRUE(twoSteps);
  ASSERT_TRUE(AddAlphaChannelToPng(*twoSteps, dpi));
  const std::optional<std::string> once = ExportPNG(image, "", PngExportOptions{false, dpi});
  ASSERT_TRUE(once);
  const PngReadBack ours = ReadBack(*once), theirs = ReadBack(*twoSteps);
  ASSERT_FALSE(ours.rgba.empty());
  EXPECT_EQ(ours.rgba, theirs.rgba);
  EXPECT_EQ(ours.resolution, theirs.resolution);
  EXPECT_EQ(ours.colourType, colourType);
  if (colourType == PNG_COLOR_TYPE_RGBA) {
    EXPECT_EQ(*once, *twoSteps);
  }
}

TEST(PngAlpha, ATransparentPictureHasThePixelsTheTwoStepsGaveIt) {
  RasterImage image;
  image.width = 7;
  image.height = 5;
  for (int i = 0; i < image.width * image.height; ++i)
    for (std::uint8_t channel : {std::uint8_t(i * 37), std::uint8_t(255 - i * 11), std::uint8_t(i % 3 ? 255 : 0)})
      image.rgb.push_back(channel);
  ExpectTheTwoStepsPixels(image, 144, PNG_COLOR_TYPE_PALETTE);
}

// Every grey (the bulk of an equation's picture) and a few near-greys on
// each side of it take the alpha the pixel rule gives them: more colours
// than a table holds, so the file is RGBA.
TEST(PngAlpha, EveryGreyIsWrittenAsTheTwoStepsWroteIt) {
  RasterImage image;
  image.width = 256;
  image.height = 3;
  for (int row = 0; row < image.height; ++row)
    for (int v = 0; v < image.width; ++v) {
      const auto grey = static_cast<std::uint8_t>(v);
      const auto near = static_cast<std::uint8_t>(row == 1 ? std::min(v + 1, 255) : std::max(v - 1, 0));
      for (std::uint8_t channel : {grey, row == 0 ? grey : near, grey}) image.rgb.push_back(channel);
    }
  ExpectTheTwoStepsPixels(image, 0, PNG_COLOR_TYPE_RGBA);
}

// A full table and one colour more: greys, then colours that crowd the
// colour lookup, each pixel twice so that found colours are read back too.
TEST(PngAlpha, AFullColourTableAndOneColourMore) {
  for (const int colours : {256, 257}) {
    RasterImage image;
    image.width = colours;
    image.height = 2;
    for (int row = 0; row < image.height; ++row)
      for (int c = 0; c < colours; ++c) {
        const auto value = static_cast<std::uint8_t>(c);
        const bool grey = c < 64;
        const std::uint8_t red = grey ? value : static_cast<std::uint8_t>(c * 7), green = value,
                           blue = grey ? value : static_cast<std::uint8_t>(c / 2 + 1);
        for (std::uint8_t channel : {red, green, blue}) image.rgb.push_back(channel);
      }
    ExpectTheTwoStepsPixels(image, 72, colours <= 256 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA);
  }
}

TEST(PackBits, RunsAndLiteralsAsTheFormatFixes) {
  // clang-format off
  const std::map<std::vector<std::uint8_t>, std::string> cases = {
      {{}, ""},
      {{7}, std::string("\x00\x07", 2)},
      {{7, 7, 7}, std::string("\xFE\x07", 2)},
      {{1, 2, 3, 3, 3}, std::string("\x01\x01\x02\xFE\x03", 5)},
  };
  // clang-format on
  for (const auto& [bytes, packed] : cases) EXPECT_EQ(PackBits(bytes.data(), bytes.size()), packed);
  const std::vector<std::uint8_t> long_run(300, 9);
  EXPECT_EQ(PackBits(long_run.data(), long_run.size()), std::string("\x81\x09\x81\x09\xD5\x09", 6));
}

TEST(PictFile, HeaderCommentsAndBitmapInOrder) {
  RasterImage pixels;
  pixels.width = 2;
  pixels.height = 1;
  pixels.rgb = {255, 255, 255, 0, 0, 0};
  const vorne::Rect frame{-1, 0, 0, 2};
  const std::optional<std::string> picture =
      MakePictureBytes(frame, 72, {PictureComment{100, {'a', 'b', 'c'}}}, pixels);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->substr(2, 8), std::string("\xFF\xFF\x00\x00\x00\x00\x00\x02", 8));
  EXPECT_EQ(picture->substr(10, 6), std::string("\x00\x11\x02\xFF\x0C\x00", 6));
  const std::size_t comment = 10 + 4 + 2 + 24;
  EXPECT_EQ(picture->substr(comment, 10), std::string("\x00\xA1\x00\x64\x00\x03"
                                                      "abc\x00",
                                                      10));
  EXPECT_EQ(picture->substr(comment + 10, 2), std::string("\x00\x9A", 2));
  EXPECT_EQ(picture->substr(picture->size() - 2), std::string("\x00\xFF", 2));
  EXPECT_EQ(static_cast<std::size_t>((static_cast<unsigned char>((*picture)[0]) << 8) |
                                     static_cast<unsigned char>((*picture)[1])),
            picture->size());
  EXPECT_FALSE(MakePictureBytes(vorne::Rect{0, 0, 5, 5}, 72, {}, pixels));  // pixels not of the frame's size
  EXPECT_FALSE(ExportPict(""));
  EXPECT_EQ(PictFileBytes("xy").size(), kPictFileHeaderBytes + 2);
}

}  // namespace
}  // namespace raster::test
