#pragma once
// The small pictures beside a colour list's swatches: one per colour model
// (RGB and web RGB, CMYK, gray) and the mark of a spot colour, drawn by the
// program into a rectangle of the row.
#include "platform/gfx/Canvas.h"

#include <cstdint>

namespace vorne::toolwindows {

inline constexpr short kRGBModelPictureID = 20020;
inline constexpr short kCMYKModelPictureID = 20021;
inline constexpr short kGrayModelPictureID = 20022;
inline constexpr short kSpotColorPictureID = 20023;

// The picture of a colour model (kColorModelRGB … kColorModelHexRGB); 0 for none.
short ModelPictureID(std::int16_t model);

// Draws picture `id` (20020-20023) filling `r`; nothing for another number.
void DrawColorPicture(Canvas& port, short id, const Rect& r);

}  // namespace vorne::toolwindows
