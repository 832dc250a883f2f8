#pragma once
// The frontmost regular window's drawing port, as far as drawing code needs
// a window: the window layer registers its port here; null when no window is
// open (as in the command-line tools).
#include "platform/gfx/Canvas.h"

namespace vorne {

Canvas* FrontWindowPort();
// Returns the previous front window's port.
Canvas* SetFrontWindowPort(Canvas* port);

}  // namespace vorne
