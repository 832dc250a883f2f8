/*
 * Keeps a grid of cells with one selection flag each, stored row by row, and the first cell shown.
 * Keys come in through HandleKeyPress: Home, End and the page keys scroll and leave the selection
 * alone, while the arrows move or extend it and then bring the result into view. Scrolling is
 * clamped in ScrollCells, so callers may ask for more than the data holds. Drawing walks the
 * visible cells and hands each to ldef, which a derived list overrides. SetDataSize must come
 * before any selecting, since it clears the flags and returns to the first cell.
 */
#include "app/widgets/CLDEF.h"

#include "platform/ui/KeyCodes.h"

#include <algorithm>

namespace vorne::widgets {

namespace {

// Character codes of the navigation keys.
constexpr unsigned char kCharHome = 1, kCharEnd = 4, kCharPageUp = 11, kCharPageDown = 12;
constexpr unsigned char kCharLeft = 28, kCharRight = 29, kCharUp = 30, kCharDown = 31;
// Home and End scroll by this many cells: beyond any list, so to its ends.
constexpr int kScrollToEnd = 16000;

}  // namespace

CLDEF::CLDEF(const ui::PaneDescription& description) : LPane(description) {}

void CLDEF::SetDataSize(short rows, short columns) {
  m_Rows = std::max<short>(rows, 0);
  m_Columns = std::max<short>(columns, 0);
  m_Selected.assign(static_cast<std::size_t>(m_Rows) * static_cast<std::size_t>(m_Columns), false);
  m_TopLeft = {};
}

void CLDEF::SetCellSize(short width, short height) {
  // At least 1, because VisibleRows and VisibleColumns divide by these.
  m_CellWidth = std::max<short>(width, 1);
  m_CellHeight = std::max<short>(height, 1);
}

bool CLDEF::IsSelected(Cell cell) const { return InData(cell) && m_Selected[IndexOf(cell)]; }

// Cells outside the data are ignored. Nothing is redrawn here; the caller refreshes once its
// changes are complete.
void CLDEF::SetSelected(Cell cell, bool selected) {
  if (InData(cell)) m_Selected[IndexOf(cell)] = selected;
}

bool CLDEF::GetFirstSelectCell(Cell& cell) const {
  const auto at = std::find(m_Selected.begin(), m_Selected.end(), true);
  if (at == m_Selected.end()) return false;
  const auto index = static_cast<short>(at - m_Selected.begin());
  // Turns the flat index back into a cell: with 5 columns, index 13 is row 2, column 3. A flag was
  // found, so there is at least one column to divide by.
  cell = {static_cast<std::int16_t>(index / m_Columns), static_cast<std::int16_t>(index % m_Columns)};
  return true;
}

bool CLDEF::get_last_select_cell(Cell& cell) const {
  const auto at = std::find(m_Selected.rbegin(), m_Selected.rend(), true);
  if (at == m_Selected.rend()) return false;
  // Counts from the front again: with 10 flags and the last set one at index 7, rend() - at is 8,
  // less 1 gives 7.
  const auto index = static_cast<short>(m_Selected.rend() - at - 1);
  cell = {static_cast<std::int16_t>(index / m_Columns), static_cast<std::int16_t>(index % m_Columns)};
  return true;
}

// A cell outside the data leaves nothing selected.
void CLDEF::select_one_cell(Cell cell) {
  std::fill(m_Selected.begin(), m_Selected.end(), false);
  SetSelected(cell, true);
  Refresh();
}

void CLDEF::ClearSelection() {
  std::fill(m_Selected.begin(), m_Selected.end(), false);
  Refresh();
}

short CLDEF::VisibleRows() const {
  // Rows cut off by the frame do not count: 100 pixels with 16-pixel cells give 6. A frame lower
  // than one cell still gives 1.
  return static_cast<short>(std::max(1, (Frame().bottom - Frame().top) / m_CellHeight));
}
short CLDEF::VisibleColumns() const {
  return static_cast<short>(std::max(1, (Frame().right - Frame().left) / m_CellWidth));
}

Rect CLDEF::VisibleCells() const {
  return {m_TopLeft.v, m_TopLeft.h, static_cast<std::int16_t>(std::min<int>(m_TopLeft.v + VisibleRows(), m_Rows)),
          static_cast<std::int16_t>(std::min<int>(m_TopLeft.h + VisibleColumns(), m_Columns))};
}

void CLDEF::ScrollCells(int columns, int rows) {
  // The furthest first row that still fills the list: 20 rows with 6 visible give 14. Data that
  // fits entirely gives 0, so it cannot scroll.
  const int lastTop = std::max(0, m_Rows - VisibleRows());
  const int lastLeft = std::max(0, m_Columns - VisibleColumns());
  m_TopLeft.v = static_cast<std::int16_t>(std::clamp(m_TopLeft.v + rows, 0, lastTop));
  m_TopLeft.h = static_cast<std::int16_t>(std::clamp(m_TopLeft.h + columns, 0, lastLeft));
  Refresh();
}

void CLDEF::make_cell_visible(Cell cell) {
  const Rect shown = VisibleCells();
  // The smallest scroll that shows the cell, negative towards the start. With rows 5 to 10 shown
  // (first 5, end 11), row 12 gives 2, row 3 gives -2 and row 7 gives 0.
  auto step = [](int at, int first, int end) { return at > end - 1 ? at - (end - 1) : at < first ? at - first : 0; };
  // A cell beyond the data still counts as past the shown ones.
  const int lastV = m_TopLeft.v + VisibleRows(), lastH = m_TopLeft.h + VisibleColumns();
  const int dh = step(cell.h, shown.left, lastH), dv = step(cell.v, shown.top, lastV);
  if (dh != 0 || dv != 0) ScrollCells(dh, dv);
}

bool CLDEF::is_navigation_key(unsigned short character) {
  switch (character & 0xFF) {
    case kCharHome:
    case kCharEnd:
    case kCharPageUp:
    case kCharPageDown:
    case kCharLeft:
    case kCharRight:
    case kCharUp:
    case kCharDown: return true;
    default: return false;
  }
}

bool CLDEF::do_navigation_key(const ui::KeyPress& key) {
  const int pageRows = VisibleRows();
  switch (static_cast<unsigned char>(key.character)) {
    case kCharHome: ScrollCells(-kScrollToEnd, -kScrollToEnd); return true;
    case kCharEnd: ScrollCells(kScrollToEnd, kScrollToEnd); return true;
    // A page is one row less than what is visible, so with 6 rows the view moves 5 and one row
    // stays as context.
    case kCharPageUp: ScrollCells(0, 1 - pageRows); return true;
    case kCharPageDown: ScrollCells(0, pageRows - 1); return true;
    case kCharLeft:
    case kCharRight:
    case kCharUp:
    case kCharDown: return Arrow(key);
    default: return false;
  }
}

bool CLDEF::Arrow(const ui::KeyPress& key) {
  const auto c = static_cast<unsigned char>(key.character);
  const bool command = (key.modifiers & ui::kCmdKey) != 0;
  // Shift extends only where several cells may be selected.
  const bool extend = (key.modifiers & ui::kShiftKey) != 0 && !m_OnlyOne;
  Cell anchor;
  // Left and Up start from the first selected cell, Right and Down from the last, so a multiple
  // selection grows or moves from the end the arrow points to.
  const bool found = c == kCharLeft || c == kCharUp ? GetFirstSelectCell(anchor) : get_last_select_cell(anchor);
  // With nothing selected there is no starting point; the key still counts as handled.
  if (!found) return true;
  const bool alongRow = c == kCharLeft || c == kCharRight;
  const int dir = c == kCharLeft || c == kCharUp ? -1 : 1;
  Cell edge = anchor;
  if (alongRow)
    edge.h = static_cast<std::int16_t>(dir < 0 ? 0 : m_Columns - 1);
  else
    edge.v = static_cast<std::int16_t>(dir < 0 ? 0 : m_Rows - 1);
  const bool atEdge = alongRow ? anchor.h == edge.h : anchor.v == edge.v;
  Cell neighbour = anchor;
  // At the edge the neighbour stays the anchor itself, so an arrow never wraps to another row or
  // column.
  if (!atEdge) (alongRow ? neighbour.h : neighbour.v) += static_cast<std::int16_t>(dir);

  Cell result = neighbour;
  if (command && extend) {
    // Selects each cell up to the edge: from column 1 of 5, Right adds 2, 3 and 4. The neighbour
    // and the edge share the other coordinate and dir leads towards the edge, so the loop ends; at
    // the edge it runs once.
    for (Cell at = neighbour;; (alongRow ? at.h : at.v) += static_cast<std::int16_t>(dir)) {
      SetSelected(at, true);
      if (at.h == edge.h && at.v == edge.v) break;
    }
    ScrollCells(alongRow ? dir * kScrollToEnd : 0, alongRow ? 0 : dir * kScrollToEnd);
    result = edge;
    Refresh();
  } else if (command) {
    select_one_cell(edge);
    result = edge;
  } else if (extend) {
    SetSelected(neighbour, true);
    Refresh();
  } else {
    select_one_cell(neighbour);
  }
  // The down arrow keeps one row of look-ahead below the selection.
  if (c == kCharDown) ++result.v;
  // The look-ahead row may lie one past the data; ScrollCells clamps the scroll that follows.
  make_cell_visible(result);
  return true;
}

bool CLDEF::HandleKeyPress(const ui::KeyPress& key) {
  if (is_navigation_key(static_cast<unsigned char>(key.character))) return do_navigation_key(key);
  return LCommander::HandleKeyPress(key);
}

Rect CLDEF::CellRect(Cell cell) const {
  // Measured from the first visible cell: with row 5 on top and 16-pixel cells, row 7 spans 32 to
  // 48.
  const int top = (cell.v - m_TopLeft.v) * m_CellHeight, left = (cell.h - m_TopLeft.h) * m_CellWidth;
  return {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
          static_cast<std::int16_t>(top + m_CellHeight), static_cast<std::int16_t>(left + m_CellWidth)};
}

void CLDEF::DrawCells(Canvas& port) {
  const Rect shown = VisibleCells();
  for (std::int16_t v = shown.top; v < shown.bottom; ++v)
    for (std::int16_t h = shown.left; h < shown.right; ++h) {
      const Cell cell{v, h};
      ldef(port, kListDraw, IsSelected(cell), CellRect(cell), cell);
    }
}

void CLDEF::ldef(Canvas&, short, bool, const Rect&, Cell) {}

}  // namespace vorne::widgets
