#pragma once
// Whole PNG files written from rows of 8-bit RGB or RGBA pixels: libpng's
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

// Appends one chunk: its length, type, data and the CRC of type and data.
void AppendPngChunk(std::string& out, const char type[4], const unsigned char* data, std::size_t length);

}  // namespace raster
