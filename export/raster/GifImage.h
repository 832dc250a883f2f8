#pragma once
// GIF89a files of a picture, encoded by our own LZW coder, with the
// equation's data in an application extension "Quorvite" / "QXF".
#include "export/raster/IndexedImage.h"
#include "export/raster/RasterImage.h"

#include <optional>
#include <string>
#include <string_view>

namespace raster {

inline constexpr std::string_view kGifExtensionIdentifier = "QuorviteQXF";

// Encodes an image of at most 8 bits a pixel; `data` (may be empty: no
// extension) goes into the application extension as data sub-blocks.
// Nothing for an empty image or more than 8 bits a pixel.
std::optional<std::string> pixmap_to_gif(const IndexedImage& pixels, std::string_view data);

// The picture drawn into the default 256 colours and encoded as GIF.
std::optional<std::string> ExportGif(const RasterImage& image, std::string_view data);

}  // namespace raster
