#pragma once
// An image of at most 8 bits a pixel with its colour table, as a picture is
// drawn into an 8-bit offscreen with the system's default 256 colours.
#include "export/raster/RasterImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace raster {

struct TableColour {
  std::uint16_t red = 0, green = 0, blue = 0;  // 16-bit components
};

struct IndexedImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 8;
  std::size_t rowBytes = 0;  // may be more than the row's pixels need
  std::vector<std::uint8_t> pixels;
  std::vector<TableColour> colours;
};

// The default 256-colour table: white at 0, the 6x6x6 colour cube without
// black, ten-step ramps of red, green, blue and grey, and black at 255.
const std::array<TableColour, 256>& DefaultColourTable();

// The image with every pixel replaced by the nearest colour of the default table.
IndexedImage ToDefaultColourTable(const RasterImage& image);

}  // namespace raster
