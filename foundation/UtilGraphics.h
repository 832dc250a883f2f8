#pragma once
// Frames of pictures and colour icons, and window placement on the screens.
#include "platform/core/GraphicsTypes.h"
#include "platform/res/ColorIcon.h"

// The picture's frame moved to (0, 0); false (and an empty rectangle) for a
// null or truncated picture.
bool get_picture_rect(vorne::PicHandle picture, vorne::Rect* out);
// (0, 0, height, width) of the icon's pixel map; false for a null icon or
// rectangle, which is then left as it was.
bool get_icon_rect(vorne::CIconHandle icon, vorne::Rect* out);

// The union of all screens, starting from the empty rectangle at (0, 0).
void GetScreenBound(vorne::Rect& out);
// Moves, and shrinks if needed, a window rectangle into the screens, keeping
// `left` and `top` pixels clear of their left and top edges.
void MoveRectInsideScreenBound(vorne::Rect& r, short left, short top);
