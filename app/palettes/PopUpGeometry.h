#pragma once
// Where a group's pop-up lies in its window and which cell a point names.
// All rectangles are in window coordinates.
#include "platform/core/GraphicsTypes.h"

#include <cstdint>
#include <vector>

namespace vorne::palettes {

struct PopUpPlacement {
  Rect drawn;     // the picture: its cells and the tear-off strip below them
  Rect popUp;     // the pop-up's whole rectangle: the gap under the button and the picture
  int shift = 0;  // how far the pop-up moved left to stay inside the window
  int columns = 0;
  int rows = 0;
  int items = 0;
};

// The pop-up under top button `button` (palette coordinates) of a palette
// whose top-left lies at `paletteOrigin` in a window `windowWidth` wide,
// for a picture of `width` by `height` pixels holding that grid.
PopUpPlacement PlacePopUp(const Rect& button, Point paletteOrigin, int windowWidth, int width, int height, int columns,
                          int rows, int items);

// Whether the point lies on the picture's cells (the grid without the strip).
bool InCells(const PopUpPlacement& placement, Point p);
// The cell under the point, row by row from 0; -1 off the cells or past the last item.
int CellAt(const PopUpPlacement& placement, Point p);
// The 30-pixel square a highlighted cell is framed by.
Rect HighlightSquare(const PopUpPlacement& placement, int cell);
// The middle of a cell: where a key that names it puts the pointer.
Point CellCentre(const PopUpPlacement& placement, int cell);
// The grip under the cells that tears the group off.
bool InTearOffStrip(const PopUpPlacement& placement, Point p);

// The top button whose rectangle holds the point (palette coordinates), or -1.
int PopSelect(const std::vector<Rect>& buttons, Point local);
// Command alone of Command, Shift, Option and Control: the cell goes to the user's button bar.
bool IsRegisterKey(std::uint16_t modifiers);

// A window keeps a pop-up's right edge this far inside its own.
inline constexpr int kWindowEdgeMargin = 15;
// The pop-up's picture starts this far below its top button.
inline constexpr int kGapUnderButton = 4;

}  // namespace vorne::palettes
