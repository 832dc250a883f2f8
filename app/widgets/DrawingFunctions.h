#pragma once
// Small drawing functions of the editor's list boxes: centring one
// rectangle in another, rectangles in 16.16 fixed point, a stored picture
// fitted into a rectangle, and the modifier icons of a keyboard shortcut.
#include "platform/core/GraphicsTypes.h"
#include "platform/gfx/Canvas.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorne::widgets {

// 16.16 fixed point, left, top, right, bottom.
struct fixedrect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A rectangle of inner's size centred in outer (halves rounded toward zero).
Rect center_rect(const Rect& outer, const Rect& inner);
fixedrect rect2frect(const Rect& r);
Rect frect2rect(const fixedrect& r);

// Horizontal alignments of draw_picture_center and draw_hotkey.
enum PictureAlign : char { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

// Where draw_picture_center puts a picture of that frame: its own size
// centred in target, or scaled down with its proportions kept (height
// first, then width if still needed); then aligned horizontally.
Rect PictureRectInTarget(const Rect& pictureFrame, const Rect& target, char align);

// Draws the stored picture (the program's picture bytes) fitted into target;
// with `frame`, the rectangle one pixel outside it is framed. A damaged,
// empty or inverted picture draws nothing. Returns whether it drew.
bool draw_picture_center(Canvas& port, std::string_view picture, const Rect& target, char align, bool frame);

// The modifier icons, in the order of their index: Command, Option, Control,
// Shift. They show the keys as the menus name them on Linux.
enum ModifierIcon : short { kIconCommand = 0, kIconOption = 1, kIconControl = 2, kIconShift = 3 };
inline constexpr short kModifierIconCount = 4;

// What a modifier icon shows ("Ctrl+"); empty for an unknown index.
std::string ModifierIconText(short icon);
// The drawn width of a modifier icon in the port's font.
short ModifierIconWidth(const Canvas& port, short icon);
// Draws the icon with its left edge at h on the baseline v; an unknown
// index draws nothing. Returns the drawn width.
short draw_sicn(Canvas& port, short icon, short h, short v);

}  // namespace vorne::widgets
