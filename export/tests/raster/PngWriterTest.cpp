// The PNG writer gives libpng's file but for the compressor: each picture
// shape, channel count (or colour table) and chunk choice is written by both and compared chunk
// by chunk, the image data once expanded (the filtered rows, so the same
// pixels under the same filters), one after another on one thread so that
// the writer's reused compressor sees pictures of every size.
#include "export/raster/PngWriter.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace raster::test {
namespace {

struct LibpngOutput {
  std::string bytes;
};

void AppendToLibpngOutput(png_structp png, png_bytep data, png_size_t length) {
  static_cast<LibpngOutput*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), length);
}

void FlushNoLibpngOutput(png_structp) {}

// The file libpng writes from the rows with its default filters and zlib
// settings at level 6; nothing with a destructor lives in this frame (libpng
// reports errors by a long jump).
bool LibpngFile(const PngRows& rows, LibpngOutput* output) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, output, AppendToLibpngOutput, FlushNoLibpngOutput);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height), 8,
               rows.channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (rows.dpi != 0) {
    const auto perMetre = static_cast<png_uint_32>(std::lround(rows.dpi / 0.0254));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  if (rows.whiteTransparent) {
    png_color_16 white{};
    white.red = white.green = white.blue = 255;
    png_set_tRNS(png, info, nullptr, 0, &white);
  }
  png_write_info(png, info);
  for (int y = 0; y < rows.height; ++y)
    png_write_row(png, const_cast<png_bytep>(rows.pixels + static_cast<std::size_t>(y) * rows.rowBytes));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

enum class Pattern { kWhite, kInk, kNoise, kGradient };

// An equation-like picture: white with dark strokes and grey edges
// (kInk), or harder cases for the filters and the compressor.
std::vector<std::uint8_t> PixelsOf(Pattern pattern, int width, int height, int channels, std::size_t rowBytes) {
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height), 0xEE);  // padding past each row
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = pixels.data() + static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) * channels;
      for (int c = 0; c < channels; ++c) {
        std::uint8_t v = 255;
        switch (pattern) {
          case Pattern::kWhite: break;
          case Pattern::kInk: v = (x / 3 + y / 5) % 7 == 0 ? 0 : (x + y) % 11 == 0 ? 160 : 255; break;
          case Pattern::kNoise: v = next(); break;
          case Pattern::kGradient: v = static_cast<std::uint8_t>(x * 7 + y * 3 + c * 50); break;
        }
        p[c] = v;
      }
    }
  return pixels;
}

struct Shape {
  int width, height, channels;
  Pattern pattern;
  std::uint16_t dpi;
  bool whiteTransparent;
};

// A PNG file's chunks in order, with the image data chunks joined into one.
struct PngChunks {
  std::vector<std::string> types;
  std::vector<std::string> data;  // by chunk, image data joined
  bool wellFormed = false;
};

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

PngChunks ChunksOf(const std::string& png) {
  PngChunks chunks;
  if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian32(png, at);
    if (at + 12 + length > png.size()) return chunks;
    const std::string type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), static_cast<uInt>(length + 4)));
    if (crc != BigEndian32(png, at + 8 + length)) return chunks;
    if (type == "IDAT" && !chunks.types.empty() && chunks.types.back() == "IDAT") {
      chunks.data.back() += data;
    } else {
      chunks.types.push_back(type);
      chunks.data.push_back(data);
    }
    at += 12 + length;
  }
  chunks.wellFormed = at == png.size() && !chunks.types.empty() && chunks.types.back() == "IEND";
  return chunks;
}

// The image data expanded: the filtered rows, each after its filter byte.
std::optional<std::string> Expanded(const std::string& imageData, std::size_t expectedBytes) {
  std::string rows(expectedBytes + 1, '\0');
  uLongf length = static_cast<uLongf>(rows.size());
  if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &length, reinterpret_cast<const Bytef*>(imageData.data()),
                 static_cast<uLong>(imageData.size())) != Z_OK)
    return std::nullopt;
  rows.resize(length);
  return rows;
}

// Expects our file to hold libpng's chunks in its order with the same data,
// the image data once expanded to `dataBytes` (the same filtered rows);
// returns our image data, nothing when the chunks differ.
struct OurImageData {
  std::string rows;  // expanded: the filtered rows
  std::size_t compressedBytes = 0;
};

std::optional<OurImageData> ExpectLibpngsChunks(const std::string& written, const std::string& libpngs,
                                                std::size_t dataBytes, const std::string& shape) {
  const PngChunks ours = ChunksOf(written), theirs = ChunksOf(libpngs);
  EXPECT_TRUE(ours.wellFormed) << shape;
  EXPECT_TRUE(theirs.wellFormed) << shape;
  EXPECT_EQ(ours.types, theirs.types) << shape;
  if (!ours.wellFormed || !theirs.wellFormed || ours.types != theirs.types) return std::nullopt;
  std::optional<OurImageData> image;
  for (std::size_t i = 0; i < ours.types.size(); ++i) {
    if (ours.types[i] != "IDAT") {
      EXPECT_EQ(ours.data[i], theirs.data[i]) << shape << ", " << ours.types[i];
      continue;
    }
    const std::optional<std::string> ourRows = Expanded(ours.data[i], dataBytes);
    EXPECT_TRUE(ourRows.has_value()) << shape;
    EXPECT_TRUE(ourRows == Expanded(theirs.data[i], dataBytes)) << shape;
    if (ourRows) image = OurImageData{*ourRows, ours.data[i].size()};
  }
  return image;
}

// The level whose image data sizes the writer is held to: its pictures
// were written at this level until a quicker one was taken.
constexpr int kReferenceLevel = 7;

// The size of the rows compressed as zlib data at `level`; 0 on failure.
std::size_t ImageDataAtLevel(const std::string& rows, int level) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
  if (!compressor) return 0;
  std::string out(libdeflate_zlib_compress_bound(compressor, rows.size()), '\0');
  const std::size_t written = libdeflate_zlib_compress(compressor, rows.data(), rows.size(), out.data(), out.size());
  libdeflate_free_compressor(compressor);
  return written;
}

TEST(PngWriter, WritesLibpngsChunksAndFilteredRows) {
  // clang-format off
  const std::vector<Shape> shapes = {
      {1, 1, 3, Pattern::kInk, 0, false},        // no filter to choose
      {1, 1, 4, Pattern::kNoise, 72, false},
      {9, 1, 3, Pattern::kGradient, 0, false},   // one row: none or left
      {1, 9, 4, Pattern::kGradient, 0, false},   // one column: none or up
      {7, 5, 3, Pattern::kInk, 144, false},
      {7, 5, 3, Pattern::kInk, 0, true},         // white declared transparent
      {120, 40, 4, Pattern::kInk, 300, false},   // a typical formula
      {120, 40, 4, Pattern::kWhite, 0, false},
      {45, 13, 3, Pattern::kGradient, 0, false}, // just under and over a window step
      {45, 14, 3, Pattern::kGradient, 0, false},
      {136, 40, 3, Pattern::kNoise, 0, false},   // 16,360 bytes of data: the narrowed window's limit
      {136, 41, 3, Pattern::kNoise, 0, false},
      {300, 90, 4, Pattern::kNoise, 96, false},  // many image data chunks
      {600, 200, 4, Pattern::kInk, 0, false},
      {64, 16, 3, Pattern::kNoise, 0, false},    // a small picture after large ones
      {64, 16, 3, Pattern::kInk, 0, false},
  };
  // clang-format on
  for (const Shape& s : shapes) {
    for (const std::size_t padding : {std::size_t{0}, std::size_t{5}}) {
      const std::size_t rowBytes = static_cast<std::size_t>(s.width) * s.channels + padding;
      const std::vector<std::uint8_t> pixels = PixelsOf(s.pattern, s.width, s.height, s.channels, rowBytes);
      PngRows rows;
      rows.pixels = pixels.data();
      rows.rowBytes = rowBytes;
      rows.width = s.width;
      rows.height = s.height;
      rows.channels = s.channels;
      rows.dpi = s.dpi;
      rows.whiteTransparent = s.whiteTransparent;
      LibpngOutput expected;
      ASSERT_TRUE(LibpngFile(rows, &expected));
      std::string written;
      ASSERT_TRUE(WritePngFile(rows, written));
      const std::string shape = std::to_string(s.width) + " x " + std::to_string(s.height) + " x " +
                                std::to_string(s.channels) + ", padding " + std::to_string(padding);
      const std::size_t dataBytes = (static_cast<std::size_t>(s.width) * s.channels + 1) * s.height;
      const std::optional<OurImageData> ours = ExpectLibpngsChunks(written, expected.bytes, dataBytes, shape);
      ASSERT_TRUE(ours.has_value()) << shape;
      // A picture with room to compress keeps near the image data of the
      // reference level: equation pictures within a tenth (the app's tests
      // hold the examples to it), these regular stripes within a fifth, as
      // the quicker level's shorter search misses some of their long repeats.
      if (s.pattern == Pattern::kInk || s.pattern == Pattern::kWhite) {
        const std::size_t tighter = ImageDataAtLevel(ours->rows, kReferenceLevel);
        ASSERT_GT(tighter, 0u) << shape;
        EXPECT_LE(ours->compressedBytes, tighter + tighter / 5 + 16) << shape;
      }
    }
  }
}

// The colour-table file libpng writes from the indices with its default
// filters (none, for such images) at level 6.
bool LibpngIndexedFile(const PngIndexedRows& rows, LibpngOutput* output) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, output, AppendToLibpngOutput, FlushNoLibpngOutput);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width), static_cast<png_uint_32>(rows.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[kMaxTableColours];
  png_byte alphas[kMaxTableColours];
  int lastSeeThrough = 0;
  for (std::size_t i = 0; i < rows.colourCount; ++i) {
    const std::uint8_t* entry = rows.coloursRgba + 4 * i;
    colours[i] = png_color{entry[0], entry[1], entry[2]};
    alphas[i] = entry[3];
    if (entry[3] != 255) lastSeeThrough = static_cast<int>(i) + 1;
  }
  png_set_PLTE(png, info, colours, static_cast<int>(rows.colourCount));
  if (lastSeeThrough > 0) png_set_tRNS(png, info, alphas, lastSeeThrough, nullptr);
  if (rows.dpi != 0) {
    const auto perMetre = static_cast<png_uint_32>(std::lround(rows.dpi / 0.0254));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  }
  png_write_info(png, info);
  for (int y = 0; y < rows.height; ++y)
    png_write_row(png, const_cast<png_bytep>(rows.indices + static_cast<std::size_t>(y) * rows.rowBytes));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A table of `count` entries: greys from white, see-through as they lighten,
// with the opaque ones (`opaqueFrom` on) last, as a transparent picture's.
std::vector<std::uint8_t> TableOf(std::size_t count, std::size_t opaqueFrom) {
  std::vector<std::uint8_t> table;
  for (std::size_t i = 0; i < count; ++i) {
    const auto grey = static_cast<std::uint8_t>(255 - i);
    table.insert(table.end(), {grey, grey, static_cast<std::uint8_t>(grey / 2),
                               static_cast<std::uint8_t>(i >= opaqueFrom ? 255 : i)});
  }
  return table;
}

TEST(PngWriter, WritesColourTableImagesAsLibpngDoes) {
  struct IndexedShape {
    int width, height;
    std::size_t colours, opaqueFrom;
    std::uint16_t dpi;
  };
  // clang-format off
  const std::vector<IndexedShape> shapes = {
      {1, 1, 1, 0, 0},       // one opaque colour: no tRNS
      {1, 1, 1, 1, 72},      // one see-through colour
      {120, 40, 17, 9, 144}, // a typical formula: the table's opaque end left out of tRNS
      {120, 40, 17, 17, 0},  // every entry see-through
      {300, 90, 256, 200, 96},  // a full table, many image data chunks
  };
  // clang-format on
  for (const IndexedShape& s : shapes) {
    for (const std::size_t padding : {std::size_t{0}, std::size_t{3}}) {
      const std::size_t rowBytes = static_cast<std::size_t>(s.width) + padding;
      std::vector<std::uint8_t> indices(rowBytes * static_cast<std::size_t>(s.height), 0xEE);
      for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
          indices[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x)] =
              static_cast<std::uint8_t>((x / 3 + y * 5) % s.colours);
      const std::vector<std::uint8_t> table = TableOf(s.colours, s.opaqueFrom);
      PngIndexedRows rows;
      rows.indices = indices.data();
      rows.rowBytes = rowBytes;
      rows.width = s.width;
      rows.height = s.height;
      rows.coloursRgba = table.data();
      rows.colourCount = s.colours;
      rows.dpi = s.dpi;
      LibpngOutput expected;
      ASSERT_TRUE(LibpngIndexedFile(rows, &expected));
      std::string written;
      ASSERT_TRUE(WriteIndexedPngFile(rows, written));
      const std::string shape = std::to_string(s.width) + " x " + std::to_string(s.height) + ", " +
                                std::to_string(s.colours) + " colours, padding " + std::to_string(padding);
      const std::size_t dataBytes = (static_cast<std::size_t>(s.width) + 1) * s.height;
      EXPECT_TRUE(ExpectLibpngsChunks(written, expected.bytes, dataBytes, shape).has_value()) << shape;
    }
  }
}

TEST(PngWriter, RefusesColourTableRowsItCannotWrite) {
  const std::vector<std::uint8_t> indices(12, 0);
  const std::vector<std::uint8_t> table = TableOf(kMaxTableColours + 1, 0);
  struct Case {
    int width, height;
    std::size_t rowBytes, colours;
  };
  for (const Case& c : {Case{0, 1, 1, 1}, Case{1, 0, 1, 1}, Case{-1, 1, 1, 1}, Case{3, 2, 2, 1}, Case{2, 2, 2, 0},
                        Case{2, 2, 2, kMaxTableColours + 1}}) {
    PngIndexedRows rows;
    rows.indices = indices.data();
    rows.rowBytes = c.rowBytes;
    rows.width = c.width;
    rows.height = c.height;
    rows.coloursRgba = table.data();
    rows.colourCount = c.colours;
    std::string png;
    EXPECT_FALSE(WriteIndexedPngFile(rows, png)) << c.width << " x " << c.height << ", " << c.colours << " colours";
  }
  std::string png;
  EXPECT_FALSE(WriteIndexedPngFile(PngIndexedRows{}, png));
}

TEST(PngWriter, RefusesRowsItCannotWrite) {
  const std::vector<std::uint8_t> pixels(12, 0);
  struct Case {
    int width, height, channels;
    std::size_t rowBytes;
  };
  for (const Case& c : {Case{0, 1, 3, 3}, Case{1, 0, 3, 3}, Case{2, 2, 2, 4}, Case{2, 2, 3, 5}, Case{-1, 1, 3, 3}}) {
    PngRows rows;
    rows.pixels = pixels.data();
    rows.rowBytes = c.rowBytes;
    rows.width = c.width;
    rows.height = c.height;
    rows.channels = c.channels;
    std::string png;
    EXPECT_FALSE(WritePngFile(rows, png)) << c.width << " x " << c.height << " x " << c.channels;
  }
  std::string png;
  EXPECT_FALSE(WritePngFile(PngRows{}, png));
}

}  // namespace
}  // namespace raster::test
