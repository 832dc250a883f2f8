#pragma once
// The editor's list box: cells of a grid drawn by the list itself (through
// ldef), one or several of them selected, and its own arrow, page, home and
// end keys. The colour list and the hot-key lists derive from it.
#include "platform/gfx/Canvas.h"
#include "platform/ui/Commander.h"
#include "platform/ui/Pane.h"

#include <vector>

namespace vorne::widgets {

// A cell: v the row, h the column, both from 0.
using Cell = Point;

// What ldef is asked to do.
enum ListMessage : short { kListInit = 0, kListDraw = 1, kListHilite = 2, kListClose = 3 };

class CLDEF : public ui::LPane, public ui::LCommander {
 public:
  explicit CLDEF(const ui::PaneDescription& description);

  // The data's size, in rows and columns; the selection is cleared.
  void SetDataSize(short rows, short columns);
  short Rows() const { return m_Rows; }
  short Columns() const { return m_Columns; }
  void SetCellSize(short width, short height);
  Point CellSize() const { return {m_CellHeight, m_CellWidth}; }
  // Only one cell may be selected (the hot-key lists), or several.
  void SetOnlyOne(bool onlyOne) { m_OnlyOne = onlyOne; }
  bool OnlyOne() const { return m_OnlyOne; }

  bool IsSelected(Cell cell) const;
  void SetSelected(Cell cell, bool selected);
  // The first selected cell in list order (along a row, then the next row).
  bool GetFirstSelectCell(Cell& cell) const;
  bool get_last_select_cell(Cell& cell) const;
  void select_one_cell(Cell cell);
  // No cell selected; the rows stay where they are shown.
  void ClearSelection();

  // The cells shown: top and left inclusive, bottom and right exclusive.
  Rect VisibleCells() const;
  // Scrolls by whole columns and rows, kept within the data.
  void ScrollCells(int columns, int rows);
  void make_cell_visible(Cell cell);

  static bool is_navigation_key(unsigned short character);
  // Arrows, pages, home and end; false for any other key.
  bool do_navigation_key(const ui::KeyPress& key);
  bool HandleKeyPress(const ui::KeyPress& key) override;

  // Draws every visible cell through ldef.
  void DrawCells(Canvas& port);
  bool DrawsOwnImage() const override { return true; }
  void DrawImage(CairoCanvas& image) override { DrawCells(image); }

 protected:
  // Draws one cell (kListDraw) or highlights it (kListHilite); nothing here.
  virtual void ldef(Canvas& port, short message, bool selected, const Rect& cellRect, Cell cell);
  Rect CellRect(Cell cell) const;

 private:
  bool InData(Cell cell) const { return cell.v >= 0 && cell.v < m_Rows && cell.h >= 0 && cell.h < m_Columns; }
  std::size_t IndexOf(Cell cell) const { return static_cast<std::size_t>(cell.v) * m_Columns + cell.h; }
  short VisibleRows() const;
  short VisibleColumns() const;
  bool Arrow(const ui::KeyPress& key);

  short m_Rows = 0;
  short m_Columns = 0;
  short m_CellWidth = 1;
  short m_CellHeight = 1;
  bool m_OnlyOne = false;
  std::vector<bool> m_Selected;
  Point m_TopLeft;  // the first visible cell
};

}  // namespace vorne::widgets
