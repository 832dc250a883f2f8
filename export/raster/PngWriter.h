#pragma once
// Whole PNG files written from rows of 8-bit RGB or RGBA pixels, or of
// indices into a colour table: libpng's
// chunks and its choice of row filter, with the filtered rows compressed in
// one go by libdeflate through a compressor each thread keeps (setting up
// libpng and zlib for every picture cost more than a small equation's picture
// takes to compress, and zlib's own compression took half of the picture's
// time). Readers see the same pixels and chunks as from libpng.
#include <cstddef>
#include <cstdint>
#include <string>

namespace raster {

struct PngRows {
  const std::uint8_t* pixels = nullptr;
  std::size_t rowBytes = 0;  // from one row's start to the next
  int width = 0;
  int height = 0;
  int channels = 3;               // 3 (RGB) or 4 (RGBA)
  std::uint16_t dpi = 0;          // written as pHYs unless 0
  bool whiteTransparent = false;  // an RGB image declares white transparent (tRNS)
};

// The whole file; false, and `png` unspecified, when the rows cannot be
// written (no pixels, a bad shape, or the compressor failing).
bool WritePngFile(const PngRows& rows, std::string& png);

// A colour table holds at most this many entries (8-bit indices).
inline constexpr std::size_t kMaxTableColours = 256;

// Rows of one byte a pixel, each an index into a colour table of red, green,
// blue and alpha entries.
struct PngIndexedRows {
  const std::uint8_t* indices = nullptr;
  std::size_t rowBytes = 0;  // from one row's start to the next
  int width = 0;
  int height = 0;
  const std::uint8_t* coloursRgba = nullptr;  // four bytes an entry
  std::size_t colourCount = 0;                // 1 to kMaxTableColours
  std::uint16_t dpi = 0;                      // written as pHYs unless 0
};

// The whole file as a colour-table image (PLTE, with tRNS when an entry is
// not opaque), every row unfiltered as libpng writes such images; false,
// and `png` unspecified, when the rows cannot be written.
bool WriteIndexedPngFile(const PngIndexedRows& rows, std::string& png);

// Appends one chunk: its length, type, data and the CRC of type and data.
void AppendPngChunk(std::string& out, const char type[4], const unsigned char* data, std::size_t length);

}  // namespace raster
