#pragma once
// Drawing shared by the colour lists, the colour window and the colour
// dialog: a swatch framed in black, and a colour's stored name (single-byte
// or Mac Japanese) cut to a width or a number of characters.
#include "model/CColorTable.h"
#include "platform/gfx/Canvas.h"

#include <string>
#include <vector>

namespace vorne::toolwindows {

RGBColor ScreenColorOf(const COLOR_UNIT& colour);

// Frames `frame` in black and paints its inside (inset by 1) with `colour`.
void DrawSwatch(Canvas& port, const Rect& frame, const RGBColor& colour);

// The characters of a stored name: one or two bytes each.
std::vector<std::string> NameCharacters(const COLOR_UNIT& colour);

// Draws the name at the pen; when it is wider than `maxWidth`, characters
// go from its end until it fits with "..." after it.
void DrawNameInWidth(Canvas& port, const COLOR_UNIT& colour, short maxWidth);
// Draws at most the first `count` characters of the name at the pen.
void DrawNameCut(Canvas& port, const COLOR_UNIT& colour, std::size_t count);
// Draws program text (single-byte) at the pen.
void DrawProgramText(Canvas& port, const std::string& text);

}  // namespace vorne::toolwindows
