/*
 * Holds the geometry, mouse editing, drawing and tree conversion of the matrix grid record.
 * Set_Gap_Rect fixes cell size, gap and origin for the counts, and the strips, hit tests and
 * drawing are all computed from those fields, so it must run before them. Strip i is the gap after
 * row or column i, the one after the last included, and line record i belongs to it. Clicks and
 * drags change the line records; MakeMatrixFromGrid and LoadGridFromMatrix carry them to and from
 * a matrix node.
 */
#include "app/dialogs/MatrixGrid.h"

#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PortTypes.h"

#include <algorithm>
#include <initializer_list>

namespace vorne::dialogs {

namespace {

// The drawing area is the picture inset by this much on every side.
constexpr short kPictureInset = 3;
constexpr short kDrawingSide = kMatrixPictureSide - 2 * kPictureInset;
// Gaps between cells, widest first: the widest that still leaves cells of
// at least two pixels is taken.
constexpr std::initializer_list<short> kGapChoices = {7, 5, 3};
// The comparison is strict, so a cell size of 2 is the first to pass.
constexpr short kSmallestCellBeyond = 1;
// Cells are never more than half as long again across as along the larger count.
constexpr float kMostCellStretch = 1.5F;

constexpr RGBColor kCellGrey{0xAA00, 0xAA00, 0xAA00};
constexpr RGBColor kGuideGrey{0xDD00, 0xDD00, 0xDD00};

short ColumnPitch(const MatrixGridRecord& g) { return static_cast<short>(g.cellWidth + g.columnGap); }
short RowPitch(const MatrixGridRecord& g) { return static_cast<short>(g.cellHeight + g.rowGap); }

// The gap after the last column is not counted, so the last column strip begins exactly at this
// edge.
short GridRight(const MatrixGridRecord& g) {
  return static_cast<short>(g.gridLeft + g.columns * g.cellWidth + (g.columns - 1) * g.columnGap);
}
short GridBottom(const MatrixGridRecord& g) {
  return static_cast<short>(g.gridTop + g.rows * g.cellHeight + (g.rows - 1) * g.rowGap);
}

// Ends within 0 to count - 1, in order; a line whose ends then cross is off.
void BringWithin(MatrixLineRecord& line, short count) {
  // For a count of 4, ends 5 and 2 become 2 and 3; ends 6 and 7 become 6 and 3, which cross, so
  // the line goes off.
  const short low = std::min(line.from, line.to);
  const short high = std::min(std::max(line.from, line.to), static_cast<short>(count - 1));
  line.from = low;
  line.to = high;
  if (line.from > line.to) line.on = false;
}

// QuickDraw containment: top and left edges inside, bottom and right outside.
bool Contains(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

// The cell a position names along one kind of strip, read from the edges of
// the strips across it: `lowEdge(k)` and `highEdge(k)` of strip k.
template <typename Low, typename High>
std::optional<short> CellByEdges(int count, int position, PointerRule rule, Low lowEdge, High highEdge) {
  // Take cells 10 wide with gaps of 5 from position 0, so strip 0 is 10 to 15 and strip 1 is 25 to
  // 30. Position 12 is cell 1 for a click, being past the low edge, but still cell 0 for a drag,
  // which must clear the high edge.
  const int firstLimit = rule == PointerRule::kClick ? lowEdge(0) : highEdge(0);
  if (position < firstLimit) return 0;
  const bool pastLast = rule == PointerRule::kClick ? position > highEdge(count) : position > lowEdge(count - 1);
  if (pastLast) return static_cast<short>(count - 1);
  // The ranges overlap across each strip and the smallest c wins, so a strip after the first goes
  // with the cell before it. With the same sizes and three cells, position 27 matches c = 0 and
  // names cell 1, while 33 matches c = 1 and names cell 2.
  for (int c = 0; c < count; ++c)
    if (lowEdge(c) < position && position <= highEdge(c + 1))
      // The strip right of (below) the last cell names that cell, not one past it.
      return static_cast<short>(std::min(c + 1, count - 1));
  return std::nullopt;
}

// The node gets the matrix as its parent here, but it is the caller that must store it in the
// matrix's line entry.
CEq* MakeLine(EQVARIABLE shape, CEq* matrix, std::int32_t colour) {
  CEq* line = eq_create_node(shape, 0);
  if (!line) return nullptr;
  line->m_Parent = matrix;
  line->m_Color = colour;
  return line;
}

// Entry `index` of the matrix's lines from a record, when the record is on
// and covers a cell; false when a line node cannot be made.
bool BuildLine(const MatrixLineRecord& record, short count, EQVARIABLE shape, CEq* matrix, EQ_MATRIX_LINE& entry) {
  // Works on a copy, because the record is const and putting the ends in order changes them. A
  // line that is off or lies wholly past the last cell is no failure: the result is true and the
  // entry stays untouched.
  MatrixLineRecord line = record;
  if (!line.on || std::min(line.from, line.to) >= count) return true;
  BringWithin(line, count);
  if (!line.on) return true;
  CEq* node = MakeLine(shape, matrix, line.colour);
  if (!node) return false;
  entry = {line.from, line.to, node};
  return true;
}

// `below` is the number of lines to read and `count` the number of cells each may cover: rows and
// columns for horizontal lines, the reverse for vertical ones. The node's colour is kept so that a
// matrix built again from the record has it too.
void LoadLines(std::array<MatrixLineRecord, kMatrixLineCount>& records, const EQ_MATRIX_LINE* entries, short below,
               short count) {
  for (short i = 0; i < below; ++i) {
    const EQ_MATRIX_LINE& entry = entries[i];
    if (!entry.m_Line) continue;
    MatrixLineRecord& line = records[static_cast<std::size_t>(i)];
    line.on = true;
    line.from = entry.m_From;
    line.to = entry.m_To;
    line.colour = entry.m_Line->m_Color;
    BringWithin(line, count);
  }
}

}  // namespace

bool IsMatrixCount(int count) { return count >= kMinMatrixCount && count <= kMaxMatrixCount; }

bool HasDrawableCounts(const MatrixGridRecord& grid) { return IsMatrixCount(grid.rows) && IsMatrixCount(grid.columns); }

// Counts out of range are refused before anything is written, so the record keeps its last valid
// layout.
bool Set_Gap_Rect(MatrixGridRecord& grid, short rows, short columns) {
  if (!IsMatrixCount(rows) || !IsMatrixCount(columns)) return false;
  const short larger = std::max(rows, columns);
  // The narrowest gap is the fallback if no choice passes. Were the drawing side 100, 16 rows
  // would leave cells of 0 with gap 7 and 1 with gap 5, both too small, and 3 with gap 3.
  short gap = *(kGapChoices.end() - 1);
  for (short choice : kGapChoices)
    if ((kDrawingSide - choice * (larger - 1)) / larger > kSmallestCellBeyond) {
      gap = choice;
      break;
    }
  const auto along = static_cast<short>((kDrawingSide - gap * (larger - 1)) / larger);
  // The larger count sets the base size and the cells grow in the other direction. With a base of
  // 10, 2 rows by 4 columns give a height of 15, the ratio 2 being capped at 1.5; 4 by 5 give 12.
  // The factor never exceeds the ratio of the counts, so the stretched cells still fit.
  short width = along, height = along;
  if (columns > rows)
    height =
        static_cast<short>(along * std::min(static_cast<float>(columns) / static_cast<float>(rows), kMostCellStretch));
  else if (rows > columns)
    width =
        static_cast<short>(along * std::min(static_cast<float>(rows) / static_cast<float>(columns), kMostCellStretch));
  grid.rows = rows;
  grid.columns = columns;
  grid.cellWidth = width;
  grid.cellHeight = height;
  grid.columnGap = grid.rowGap = gap;
  // Half of the space left over goes before the cells, which centres them; the strip after the
  // last cell is not part of the sum.
  grid.gridTop = static_cast<short>(kPictureInset + (kDrawingSide - rows * height - (rows - 1) * gap) / 2);
  grid.gridLeft = static_cast<short>(kPictureInset + (kDrawingSide - columns * width - (columns - 1) * gap) / 2);
  // RowStrip and ColumnStrip read the sizes and origin stored above, so this loop must come last.
  // Lines past the new counts are switched off, and raising a count again does not switch them
  // back on. The others are cut to the cells that remain.
  for (short i = 0; i < kMatrixLineCount; ++i) {
    MatrixLineRecord& row = grid.rowLines[static_cast<std::size_t>(i)];
    MatrixLineRecord& column = grid.columnLines[static_cast<std::size_t>(i)];
    row.strip = i <= rows ? RowStrip(grid, i) : Rect{};
    column.strip = i <= columns ? ColumnStrip(grid, i) : Rect{};
    if (i < rows)
      BringWithin(row, columns);
    else
      row.on = false;
    if (i < columns)
      BringWithin(column, rows);
    else
      column.on = false;
  }
  return true;
}

// The index may reach past the last row: strip rows - 1 starts at the grid's bottom edge, and
// CellByEdges asks for the strip one further on.
Rect RowStrip(const MatrixGridRecord& g, int i) {
  const auto top = static_cast<short>(g.gridTop + g.cellHeight + i * RowPitch(g));
  return {top, g.gridLeft, static_cast<short>(top + g.rowGap), GridRight(g)};
}

Rect ColumnStrip(const MatrixGridRecord& g, int j) {
  const auto left = static_cast<short>(g.gridLeft + g.cellWidth + j * ColumnPitch(g));
  return {g.gridTop, left, GridBottom(g), static_cast<short>(left + g.columnGap)};
}

std::optional<StripHit> StripAt(const MatrixGridRecord& grid, Point where) {
  if (!HasDrawableCounts(grid)) return std::nullopt;
  // Row strips and column strips cross between the cells; at a crossing the row strip is found
  // first and wins.
  for (int i = 0; i < grid.rows; ++i)
    if (Contains(RowStrip(grid, i), where)) return StripHit{true, i};
  for (int j = 0; j < grid.columns; ++j)
    if (Contains(ColumnStrip(grid, j), where)) return StripHit{false, j};
  return std::nullopt;
}

std::optional<short> CellAlong(const MatrixGridRecord& grid, bool rowLine, Point where, PointerRule rule) {
  if (!HasDrawableCounts(grid)) return std::nullopt;
  if (rowLine)
    return CellByEdges(
        grid.columns, where.h, rule, [&](int k) { return ColumnStrip(grid, k).left; },
        [&](int k) { return ColumnStrip(grid, k).right; });
  // Both edges are the strip's bottom here, so a gap belongs to the row above it, and click and
  // drag name the same cell.
  const auto bottom = [&](int k) { return RowStrip(grid, k).bottom; };
  return CellByEdges(grid.rows, where.v, rule, bottom, bottom);
}

MatrixLineRecord& LineOf(MatrixGridRecord& grid, const StripHit& line) {
  auto& records = line.rowLine ? grid.rowLines : grid.columnLines;
  return records[static_cast<std::size_t>(line.index)];
}

std::optional<StripHit> ClickGrid(MatrixGridRecord& grid, Point where) {
  if (where.h < 0 || where.v < 0 || where.h >= kMatrixPictureSide || where.v >= kMatrixPictureSide) return std::nullopt;
  const std::optional<StripHit> hit = StripAt(grid, where);
  if (!hit) return std::nullopt;
  MatrixLineRecord& line = LineOf(grid, *hit);
  // A click on a line that is on clears it and still returns the hit, so the caller has to look at
  // `on` to tell the two outcomes apart.
  if (line.on) {
    line.on = false;
    line.from = line.to = 0;
    return hit;
  }
  line.on = true;
  // A new line covers just the clicked cell. If no cell is named, the ends stay as they were.
  if (std::optional<short> cell = CellAlong(grid, hit->rowLine, where, PointerRule::kClick))
    line.from = line.to = *cell;
  return hit;
}

bool DragGrid(MatrixGridRecord& grid, const StripHit& hit, Point where) {
  MatrixLineRecord& line = LineOf(grid, hit);
  if (!line.on) return false;
  const std::optional<short> cell = CellAlong(grid, hit.rowLine, where, PointerRule::kDrag);
  // False means nothing changed, which spares the caller a redraw.
  if (!cell || *cell == line.to) return false;
  // Only `to` moves; `from` stays at the clicked cell. Dragging from cell 3 back to cell 1 leaves
  // 3 and 1 in that order, so drawing and building sort the ends themselves.
  line.to = *cell;
  return true;
}

void DrawMatrixCells(Canvas& canvas, const MatrixGridRecord& g) {
  canvas.EraseRect({0, 0, kMatrixPictureSide, kMatrixPictureSide});
  if (!HasDrawableCounts(g)) return;
  canvas.RGBForeColor(kCellGrey);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) {
      const auto left = static_cast<short>(g.gridLeft + c * ColumnPitch(g));
      const auto top = static_cast<short>(g.gridTop + r * RowPitch(g));
      canvas.PaintRect({top, left, static_cast<short>(top + g.cellHeight), static_cast<short>(left + g.cellWidth)});
    }
  canvas.RGBForeColor(kBlackColor);
}

void DrawMatrixLines(Canvas& canvas, const MatrixGridRecord& g) {
  if (!HasDrawableCounts(g)) return;
  RGBColor fore, back;
  canvas.GetForeColor(fore);
  canvas.GetBackColor(back);
  // Every strip is drawn, the ones after the last row and column too: a
  // line chosen there becomes a line of the matrix.
  for (int i = 0; i < g.rows; ++i) {
    // The strips are cleared across the whole picture, and all of them before any guide is drawn;
    // clearing a column strip later would cut the row guides where they cross.
    Rect wide = RowStrip(g, i);
    wide.left = 0;
    wide.right = kMatrixPictureSide;
    canvas.EraseRect(wide);
  }
  for (int j = 0; j < g.columns; ++j) {
    Rect tall = ColumnStrip(g, j);
    tall.top = 0;
    tall.bottom = kMatrixPictureSide;
    canvas.EraseRect(tall);
  }
  canvas.PenSize(1, 1);
  canvas.RGBForeColor(kGuideGrey);
  for (int i = 0; i < g.rows; ++i) {
    const Rect s = RowStrip(g, i);
    const auto mid = static_cast<short>((s.top + s.bottom) / 2);
    canvas.MoveTo(s.left, mid);
    canvas.LineTo(s.right, mid);
  }
  for (int j = 0; j < g.columns; ++j) {
    const Rect s = ColumnStrip(g, j);
    const auto mid = static_cast<short>((s.left + s.right) / 2);
    canvas.MoveTo(mid, s.top);
    canvas.LineTo(mid, s.bottom);
  }
  canvas.RGBForeColor(kBlackColor);
  // A line runs from one pixel before the middle of the gap ahead of its
  // first cell to one pixel before the middle of the gap after its last.
  for (int i = 0; i < g.rows; ++i) {
    const MatrixLineRecord& line = g.rowLines[static_cast<std::size_t>(i)];
    // The ends may be reversed after a drag, so they are sorted for drawing without changing the
    // record.
    const short lo = std::min(line.from, line.to), hi = std::max(line.from, line.to);
    if (!line.on || lo >= g.columns) continue;
    const Rect s = RowStrip(g, i);
    const auto mid = static_cast<short>((s.top + s.bottom) / 2);
    const int pitch = ColumnPitch(g), half = g.columnGap / 2;
    // With cells of 10, gaps of 5 and three columns, the pitch is 15 and half is 2: a line over
    // cells 1 to 2 runs from 12 to 42 past the strip's left edge. For cell 0 the offset would be
    // negative, so it is held at 0 and the line starts one pixel before the edge.
    canvas.MoveTo(static_cast<short>(s.left + std::max(0, lo * pitch - half) - 1), mid);
    canvas.LineTo(static_cast<short>(s.left + std::min(hi + 1, static_cast<int>(g.columns)) * pitch - 1 - half), mid);
  }
  for (int j = 0; j < g.columns; ++j) {
    const MatrixLineRecord& line = g.columnLines[static_cast<std::size_t>(j)];
    const short lo = std::min(line.from, line.to), hi = std::max(line.from, line.to);
    if (!line.on || lo >= g.rows) continue;
    const Rect s = ColumnStrip(g, j);
    const auto mid = static_cast<short>((s.left + s.right) / 2);
    const int pitch = RowPitch(g), half = g.rowGap / 2;
    canvas.MoveTo(mid, static_cast<short>(s.top + std::max(0, lo * pitch - half) - 1));
    // Capping hi + 1 at the row count stops a line whose end lies past the last row at that row.
    canvas.LineTo(mid, static_cast<short>(s.top + std::min(hi + 1, static_cast<int>(g.rows)) * pitch - 1 - half));
  }
  // Gives back the colours the canvas had on entry, since the guides and lines changed the
  // foreground.
  canvas.RGBForeColor(fore);
  canvas.RGBBackColor(back);
}

void DrawMatrixGrid(Canvas& canvas, const MatrixGridRecord& grid) {
  // Colours are set first because erasing paints with the background colour. Cells come before
  // lines: DrawMatrixCells erases the whole picture and would wipe out lines already drawn.
  canvas.RGBForeColor(kBlackColor);
  canvas.RGBBackColor(kWhiteColor);
  canvas.EraseRect({-1, -1, kMatrixPictureSide + 1, kMatrixPictureSide + 1});
  DrawMatrixCells(canvas, grid);
  DrawMatrixLines(canvas, grid);
}

CEq* MakeMatrixFromGrid(const MatrixGridRecord& grid) {
  if (!HasDrawableCounts(grid)) return nullptr;
  // The column count goes first here, the reverse of Set_Gap_Rect's order.
  CEq* matrix = eq_make_matrix(grid.columns, grid.rows, static_cast<EQALIGN_H>(grid.horizontalAlignment),
                               static_cast<EQALIGN_V>(grid.verticalAlignment));
  if (!matrix) return nullptr;
  EQ_MATRIX_INFO* data = matrix->GetMatrixInfo();
  data->m_Options[0] = grid.equalWidth ? kMatrixEqualColumnWidths : 0;
  data->m_Options[1] = grid.secondFlag ? 1 : 0;
  bool made = true;
  // `made` in the loop conditions stops the work at the first node that fails; the matrix is then
  // disposed of, so the caller gets a finished one or null.
  for (short i = 0; made && i < grid.rows; ++i)
    made = BuildLine(grid.rowLines[static_cast<std::size_t>(i)], grid.columns, EQVAR_hline, matrix, data->m_HLines[i]);
  for (short j = 0; made && j < grid.columns; ++j)
    made = BuildLine(grid.columnLines[static_cast<std::size_t>(j)], grid.rows, EQVAR_vline, matrix, data->m_VLines[j]);
  if (!made) {
    eq_dispose_all(matrix);
    return nullptr;
  }
  return matrix;
}

bool LoadGridFromMatrix(MatrixGridRecord& grid, CEq* matrix) {
  if (!matrix || matrix->m_Type != EQ_TEMPLATE || matrix->m_SubType != EQTEMP_matrix) return false;
  const EQ_MATRIX_INFO* data = matrix->GetMatrixInfo();
  // Every check comes before the first write, so a node that is refused leaves the record as it
  // was.
  if (!IsMatrixCount(data->m_Rows) || !IsMatrixCount(data->m_Cols)) return false;
  grid.verticalAlignment = data->m_AlignV;
  grid.horizontalAlignment = data->m_AlignH;
  // Only the equal-width bit of the first option is tested, while any nonzero second option counts
  // as set.
  grid.equalWidth = (data->m_Options[0] & kMatrixEqualColumnWidths) != 0;
  grid.secondFlag = data->m_Options[1] != 0;
  Set_Gap_Rect(grid, data->m_Rows, data->m_Cols);
  LoadLines(grid.rowLines, data->m_HLines, data->m_Rows, data->m_Cols);
  LoadLines(grid.columnLines, data->m_VLines, data->m_Cols, data->m_Rows);
  return true;
}

}  // namespace vorne::dialogs
