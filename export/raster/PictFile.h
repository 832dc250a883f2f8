#pragma once
// Pictures in the PICT format (extended version 2): the frame and
// resolution, the picture comments that carry the equation, and the drawing
// recorded as a bitmap of direct 32-bit pixels, PackBits-compressed.
#include "export/raster/RasterImage.h"
#include "platform/core/GraphicsTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace raster {

struct PictureComment {
  std::int16_t kind = 0;
  std::vector<std::uint8_t> data;
};

// The bytes a PICT file holds before the picture: reserved for applications, zero.
inline constexpr std::size_t kPictFileHeaderBytes = 512;

// The picture: header, comments in order, then the pixels (frame-sized) as
// one bitmap copy into the frame. Nothing for an image that does not match
// the frame's size.
std::optional<std::string> MakePictureBytes(const vorne::Rect& frame, std::uint16_t resolutionDpi,
                                            const std::vector<PictureComment>& comments, const RasterImage& pixels);

// A copy of the picture; nothing for an empty picture.
std::optional<std::string> ExportPict(const std::string& picture);

// A PICT file of the picture: the reserved header, then the picture.
std::string PictFileBytes(const std::string& picture);

// PackBits: runs of 2 to 128 equal bytes as (1 - n, byte), other bytes as
// (n - 1, n bytes).
std::string PackBits(const std::uint8_t* bytes, std::size_t count);

}  // namespace raster
