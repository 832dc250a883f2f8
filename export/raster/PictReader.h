#pragma once
// Reads back exactly the pictures MakePictureBytes writes (extended version
// 2 header, long comments, one PackBits-compressed bitmap of direct pixels,
// end): the frame and the pixels. Anything else, and every damaged, short,
// inverted or empty picture, is refused with a reason.
#include "export/raster/RasterImage.h"
#include "platform/core/GraphicsTypes.h"

#include <string>
#include <string_view>

namespace raster {

struct PictPicture {
  vorne::Rect frame;
  RasterImage pixels;  // frame-sized
};

struct PictReadResult {
  bool ok = false;
  std::string error;  // why the picture was refused
  PictPicture picture;
};

PictReadResult ReadPictPicture(std::string_view bytes);

}  // namespace raster
