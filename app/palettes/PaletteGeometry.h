#pragma once
// The measures every palette picture and the strip that shows it share, at
// scale 1 (a scale-2 picture doubles each of them).
namespace vorne::palettes {

// Cells are 31 pixels square and share their border lines, so they repeat every 30.
inline constexpr int kCellPitch = 30;
inline constexpr int kCellSide = kCellPitch + 1;
// Row 0 and column 0 of a picture are left blank: cell (0, 0) starts at (1, 1).
inline constexpr int kGridOrigin = 1;
// The grip under the cells that a drag tears the group off by.
inline constexpr int kTearOffStripHeight = 11;
// A grid of `columns` cells is as wide as its last cell's right line plus the blank column.
constexpr int GridWidth(int columns) { return kGridOrigin + kCellPitch * columns + 1; }
constexpr int GridHeight(int rows) { return kGridOrigin + kCellPitch * rows + 1; }
constexpr int PictureWidth(int columns) { return GridWidth(columns); }
constexpr int PictureHeight(int rows) { return GridHeight(rows) + kTearOffStripHeight; }
// Left and top of cell (row, column) in its picture.
constexpr int CellLeft(int column) { return kGridOrigin + kCellPitch * column; }
constexpr int CellTop(int row) { return kGridOrigin + kCellPitch * row; }

// The three ways the strip, the pop-up and a torn-off window count a picture's
// cells; they agree only up to these sizes, so no group may be larger.
inline constexpr int kMaxColumns = 31;
inline constexpr int kMaxRows = 26;
constexpr int ButtonColumnsOfWidth(int width) { return (width - 2) / 31 + 1; }
constexpr int PopUpColumnsOfWidth(int width) { return (width + 1) / 30; }
constexpr int ReferenceRowsOfHeight(int cellAreaHeight) { return cellAreaHeight / 29 < 1 ? 1 : cellAreaHeight / 29; }

// A top button's icon fills the button: 30 pixels square.
inline constexpr int kIconSide = 30;

// The key badges: 36 glyphs (1-9, 0, a-z) in 10-pixel squares, 9 apart so
// that neighbours share a line, and the shift mark drawn left of a badge.
inline constexpr int kBadgeCount = 36;
inline constexpr int kBadgeSide = 10;
inline constexpr int kBadgePitch = 9;
inline constexpr int kBadgeStripWidth = kBadgePitch * (kBadgeCount - 1) + kBadgeSide;
inline constexpr int kShiftMarkWidth = 11;
inline constexpr int kShiftMarkHeight = 9;
inline constexpr char kBadgeKeys[] = "1234567890abcdefghijklmnopqrstuvwxyz";

// Every picture is made at these scales; a fractional screen scale reduces the scale-2 one.
inline constexpr int kPictureScales[] = {1, 2};

}  // namespace vorne::palettes

namespace vorne::palettes {

// The square a user button is cut from: item `item` of a picture `width`
// pixels wide, counted as the button images count columns.
struct CellSquare {
  int left = 0, top = 0, right = 0, bottom = 0;
};
constexpr CellSquare ButtonSquareOfItem(int width, int item) {
  const int columns = ButtonColumnsOfWidth(width);
  const int row = item / columns, column = item % columns;
  return {CellLeft(column), CellTop(row), CellLeft(column) + kCellSide, CellTop(row) + kCellSide};
}

}  // namespace vorne::palettes
