#pragma once
// The matrix dialog's grid record: the counts, the alignments and flags of the
// matrix to build, the geometry of its picture and the lines between rows
// and between columns, each of which may cover only part of the matrix. The
// rules that place the picture's cells and strips, that find the strip and
// cell under the mouse, that draw the grid and that turn the record into a
// matrix and back live here, apart from any window.
#include "model/CEq.h"
#include "model/EqTypes.h"
#include "platform/gfx/PortTypes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vorne {
class Canvas;
}

namespace vorne::dialogs {

// The counts the dialog offers are those the equation text keeps.
inline constexpr short kMinMatrixCount = 1;
inline constexpr short kMaxMatrixCount = kMatrixLineCount;
// The picture is a square of this side, in pixels.
inline constexpr short kMatrixPictureSide = 250;

struct MatrixLineRecord {
  bool on = false;
  // The first and last cell the line covers (columns for a row line, rows
  // for a column line); while the mouse drags, from may exceed to.
  short from = 0;
  short to = kMaxMatrixCount - 1;
  // Kept from the matrix the dialog was loaded from.
  std::int32_t colour = 0;
  // Where the line is clicked in the picture.
  Rect strip{};
};

struct MatrixGridRecord {
  short rows = 4;
  short columns = 4;
  std::int32_t verticalAlignment = 0;
  std::int32_t horizontalAlignment = 1;
  short cellWidth = 0;
  short cellHeight = 0;
  short columnGap = 0;
  short rowGap = 0;
  short gridLeft = 0;
  short gridTop = 0;
  bool equalWidth = false;
  bool secondFlag = false;
  // Record j: the line right of column j; record i: the line below row i.
  std::array<MatrixLineRecord, kMatrixLineCount> columnLines{};
  std::array<MatrixLineRecord, kMatrixLineCount> rowLines{};
};

bool IsMatrixCount(int count);
bool HasDrawableCounts(const MatrixGridRecord& grid);

// Places the picture's cells and strips for the counts and brings every line
// within them; lines outside the counts are switched off for good. Counts
// out of range leave the record as it is and answer false.
bool Set_Gap_Rect(MatrixGridRecord& grid, short rows, short columns);

// The strip of row line i or column line j, for any index from 0 to the
// count (the one at the count lies just beyond the last strip).
Rect RowStrip(const MatrixGridRecord& grid, int i);
Rect ColumnStrip(const MatrixGridRecord& grid, int j);

// A line of the picture under a point.
struct StripHit {
  bool rowLine = false;
  int index = 0;
};
std::optional<StripHit> StripAt(const MatrixGridRecord& grid, Point where);

// The cell along a strip that a point names: a column for a row line, a row
// for a column line; a click and a drag read the ends differently. None when
// the point names no cell (the line keeps its ends).
enum class PointerRule { kClick, kDrag };
std::optional<short> CellAlong(const MatrixGridRecord& grid, bool rowLine, Point where, PointerRule rule);

// What a mouse-down does to the record: switches a chosen line off (ends 0)
// or a new one on, over the cell under the point. Answers the line it
// changed, to follow the drag with.
std::optional<StripHit> ClickGrid(MatrixGridRecord& grid, Point where);
// The mouse moved with its button down after a click that chose a line:
// the line's last cell follows it. True when the end changed.
bool DragGrid(MatrixGridRecord& grid, const StripHit& line, Point where);

// The record's line of a hit.
MatrixLineRecord& LineOf(MatrixGridRecord& grid, const StripHit& line);

// The picture: the erased square, the grey cells, then the strips with their
// guide lines and the chosen lines in black. Nothing but the erased square
// for counts out of range.
void DrawMatrixGrid(Canvas& canvas, const MatrixGridRecord& grid);
void DrawMatrixCells(Canvas& canvas, const MatrixGridRecord& grid);
void DrawMatrixLines(Canvas& canvas, const MatrixGridRecord& grid);

// A new matrix template built from the record (the caller owns it), or null
// when it cannot be made.
CEq* MakeMatrixFromGrid(const MatrixGridRecord& grid);
// The record loaded from a matrix template: alignments, flags, counts and
// lines (their ends within the counts). False, and nothing changed, for a
// node that is not a matrix or whose counts are out of range.
bool LoadGridFromMatrix(MatrixGridRecord& grid, CEq* matrix);

}  // namespace vorne::dialogs
