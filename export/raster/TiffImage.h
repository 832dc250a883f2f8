#pragma once
// TIFF files of a picture's pixels, through libtiff. A TIFF carries no
// equation data.
#include "export/raster/RasterImage.h"

#include <optional>
#include <string>

namespace raster {

// The image as an 8-bit RGB TIFF (LZW-compressed strips); nothing when
// libtiff fails.
std::optional<std::string> ExportTIFF(const RasterImage& image);

}  // namespace raster
