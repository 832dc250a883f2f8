#pragma once
// JPEG files of a picture's pixels, through libjpeg, at the codec's highest
// quality, with the equation's data in a comment segment before the end.
#include "export/raster/RasterImage.h"

#include <optional>
#include <string>

namespace raster {

// The image as a baseline JPEG at quality 100; nothing when libjpeg fails.
std::optional<std::string> EncodeJpeg(const RasterImage& image);

// The JPEG carrying `webData` in a comment segment when the data is long
// enough and fits one segment (else the JPEG as compressed).
std::optional<std::string> ExportJpeg(const RasterImage& image, const std::string& webData);

}  // namespace raster
