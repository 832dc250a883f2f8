#include "app/palettes/PopUpGeometry.h"

#include "app/palettes/PaletteGeometry.h"
#include "platform/ui/KeyCodes.h"

namespace vorne::palettes {

namespace {

std::int16_t AsShort(int value) { return static_cast<std::int16_t>(value); }

bool Inside(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

}  // namespace

PopUpPlacement PlacePopUp(const Rect& button, Point paletteOrigin, int windowWidth, int width, int height, int columns,
                          int rows, int items) {
  PopUpPlacement out;
  const int left = paletteOrigin.h + button.left;
  out.shift = left + width + kWindowEdgeMargin - windowWidth;
  if (out.shift < 0) out.shift = 0;
  const int top = paletteOrigin.v + button.bottom + kGapUnderButton;
  out.drawn = {AsShort(top), AsShort(left - out.shift), AsShort(top + height), AsShort(left - out.shift + width)};
  out.popUp = {AsShort(top - kGapUnderButton), out.drawn.left, AsShort(top - kGapUnderButton + height + 1),
               AsShort(out.drawn.right + 1)};
  out.columns = columns;
  out.rows = rows;
  out.items = items;
  return out;
}

bool InCells(const PopUpPlacement& placement, Point p) {
  const Rect& d = placement.drawn;
  const Rect cells{AsShort(d.top + kGridOrigin), AsShort(d.left + kGridOrigin),
                   AsShort(d.top + kGridOrigin + kCellPitch * placement.rows),
                   AsShort(d.left + kGridOrigin + kCellPitch * placement.columns)};
  return Inside(cells, p);
}

// The Part this follows counts rows from the pop-up's top, four pixels above
// the picture, so the top of each row chose the row above; cells are counted
// where they are drawn.
int CellAt(const PopUpPlacement& placement, Point p) {
  if (!InCells(placement, p)) return -1;
  const int row = (p.v - placement.drawn.top - kGridOrigin) / kCellPitch;
  const int column = (p.h - placement.drawn.left - kGridOrigin) / kCellPitch;
  const int cell = row * placement.columns + column;
  return cell < placement.items ? cell : -1;
}

Rect HighlightSquare(const PopUpPlacement& placement, int cell) {
  if (cell < 0 || placement.columns <= 0) return {};
  const int left = placement.drawn.left + kGridOrigin + kCellPitch * (cell % placement.columns);
  const int top = placement.drawn.top + kGridOrigin + kCellPitch * (cell / placement.columns);
  return {AsShort(top), AsShort(left), AsShort(top + kCellPitch), AsShort(left + kCellPitch)};
}

Point CellCentre(const PopUpPlacement& placement, int cell) {
  const Rect square = HighlightSquare(placement, cell);
  return {AsShort((square.top + square.bottom) / 2), AsShort((square.left + square.right) / 2)};
}

bool InTearOffStrip(const PopUpPlacement& placement, Point p) {
  const Rect& d = placement.drawn;
  return p.v >= d.bottom - kTearOffStripHeight && p.v < d.bottom && p.h > d.left && p.h < d.right;
}

int PopSelect(const std::vector<Rect>& buttons, Point local) {
  // Buttons lie left to right: halve the range by the middle button's edges.
  int low = 0, high = static_cast<int>(buttons.size());
  while (low < high) {
    const int middle = (low + high - 1) / 2;
    const Rect& b = buttons[middle];
    if (local.h < b.left)
      high = middle;
    else if (local.h >= b.right)
      low = middle + 1;
    else
      return local.v >= b.top && local.v < b.bottom ? middle : -1;
  }
  return -1;
}

bool IsRegisterKey(std::uint16_t modifiers) {
  constexpr std::uint16_t kChordKeys = ui::kCmdKey | ui::kShiftKey | ui::kOptionKey | ui::kControlKey;
  return (modifiers & kChordKeys) == ui::kCmdKey;
}

}  // namespace vorne::palettes
