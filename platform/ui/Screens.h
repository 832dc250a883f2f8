#pragma once
// The bounds of the screens in global coordinates. Headless runs use a
// configured list (one 1920 x 1080 screen unless set otherwise).
#include "platform/core/GraphicsTypes.h"

#include <vector>

namespace vorne {

std::vector<Rect> ScreenRects();
void SetScreenRects(std::vector<Rect> screens);
void ResetScreenRects();

}  // namespace vorne
