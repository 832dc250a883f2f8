#pragma once
// The key badges (1-9, 0, a-z in a row of framed squares) and the shift mark.
#include "tools/palettepics/PixelImage.h"

namespace vorne::palettepics {

PixelImage BadgeStrip(int scale);
PixelImage ShiftMark(int scale);

}  // namespace vorne::palettepics
