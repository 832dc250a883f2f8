/*
 * Turns one palette group's picture into a floating window whose cells can be clicked or dragged.
 * SetPopType checks the picture and grid, sizes the window and puts one pane of cells in it; the
 * pane then uses a single list of rectangles for hit-testing, for its edges and for the drag
 * image. A click looks up the front regular window's strip at that moment and hands it the group
 * and cell, while a drag carries a button record instead. The pictures are borrowed, so they must
 * outlive the pane.
 */
#include "app/palettes/CTearOffWindow.h"

#include "app/application/DropRecords.h"
#include "app/palettes/CPopButtonList.h"
#include "app/palettes/PaletteGeometry.h"
#include "app/palettes/PaletteRows.h"
#include "app/palettes/TearOffWindows.h"
#include "editor/EditorMouse.h"
#include "platform/ui/Application.h"
#include "platform/ui/Drag.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"

#include <algorithm>
#include <cairo.h>
#include <cstdlib>

namespace vorne::palettes {

namespace {

// A press that moves this far on either axis drags its cell; less is a click.
constexpr int kTearOffDragThreshold = 3;
// The edges a cell gets: sunken while pressed, raised under the pointer.
constexpr double kLightGrey = 40192.0 / 65535.0;
// Alt's key code, and the range of key codes that count as held keys beside it.
constexpr std::uint16_t kAltKeyCode = 0x3A;
constexpr std::uint16_t kFirstModifyingKey = 32;
constexpr std::uint16_t kLastModifyingKey = 63;

enum class TearOffEdges { kPushed, kRaised };

void DrawEdges(cairo_t* cr, const Rect& r, TearOffEdges edges) {
  const double topLeft = edges == TearOffEdges::kPushed ? kLightGrey : 1.0;
  const double bottomRight = edges == TearOffEdges::kPushed ? 1.0 : kLightGrey;
  cairo_set_line_width(cr, 1);
  // Lines through pixel centres, end pixels included.
  const double l = r.left + 0.5, t = r.top + 0.5, rr = r.right - 0.5, b = r.bottom - 0.5;
  cairo_set_source_rgb(cr, topLeft, topLeft, topLeft);
  // Each path starts one pixel in from the corner where the other one ends, so the two colours
  // meet without overdrawing. For a cell with edges 1 and 31 this one runs from (1.5, 29.5) up to
  // (1.5, 1.5) and across to (30.5, 1.5).
  cairo_move_to(cr, l, b - 1);
  cairo_line_to(cr, l, t);
  cairo_line_to(cr, rr, t);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, bottomRight, bottomRight, bottomRight);
  cairo_move_to(cr, rr, t + 1);
  cairo_line_to(cr, rr, b);
  cairo_line_to(cr, l, b);
  cairo_stroke(cr);
}

}  // namespace

bool OnlyAltHeld() {
  KeyMap keys{};
  GetKeys(keys);
  // The key map holds one bit a key, lowest bit first: code 0x3A is 58, so Alt is bit 2 of byte 7.
  auto down = [&keys](std::uint16_t code) { return (keys[code / 8] >> (code % 8) & 1) != 0; };
  if (!down(kAltKeyCode)) return false;
  // Codes outside this range are not looked at, so another key held there does not spoil the
  // answer.
  for (std::uint16_t code = kFirstModifyingKey; code <= kLastModifyingKey; ++code)
    if (code != kAltKeyCode && down(code)) return false;
  return true;
}

TearOffCells::TearOffCells(const ui::PaneDescription& description, bool isTemplate, int group,
                           const CairoCanvas& picture, int columns, int rows)
    : LPane(description), m_IsTemplate(isTemplate), m_Group(group), m_Picture(picture) {
  // Filled row by row, so a cell's index is row * columns + column, the item number the strip
  // expects. The rectangles are one pitch wide, not one side, so neighbours do not overlap: cell 0
  // spans 1 to 31 and cell 1 spans 31 to 61.
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      m_Cells.push_back({static_cast<std::int16_t>(CellTop(row)), static_cast<std::int16_t>(CellLeft(column)),
                         static_cast<std::int16_t>(CellTop(row) + kCellPitch),
                         static_cast<std::int16_t>(CellLeft(column) + kCellPitch)});
}

int TearOffCells::CellAt(Point local) const {
  for (std::size_t i = 0; i < m_Cells.size(); ++i) {
    const Rect& c = m_Cells[i];
    // Left and top belong to the cell, right and bottom to its neighbour: h = 31 is column 1, not
    // column 0. The blank line before the first cell belongs to none.
    if (local.h >= c.left && local.h < c.right && local.v >= c.top && local.v < c.bottom) return static_cast<int>(i);
  }
  return -1;
}

void TearOffCells::DrawImage(CairoCanvas& image) {
  const int width = Frame().right - Frame().left;
  // Whole pixels a point, rounded down: an image 450 wide for a pane of 300 gives 1, one of 600
  // gives 2. A pane without width counts as scale 1 rather than dividing by zero.
  const int scale = width > 0 ? std::max(1, image.Width() / width) : 1;
  // The fine picture has two pixels a point.
  const bool fine = scale >= 2 && m_FinePicture && m_FinePicture->Valid();
  cairo_t* cr = cairo_create(image.Surface());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  // The halving applies to the picture alone. At scale 2 it cancels out and the fine pixels land
  // one to one; restoring brings back points, the unit the edges below are given in.
  cairo_save(cr);
  if (fine) cairo_scale(cr, 0.5, 0.5);
  cairo_set_source_surface(cr, fine ? m_FinePicture->Surface() : m_Picture.Surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  // The pressed cell wins over the one under the pointer, so one cell at a time has edges.
  if (m_PressedCell >= 0)
    DrawEdges(cr, m_Cells[static_cast<std::size_t>(m_PressedCell)], TearOffEdges::kPushed);
  else if (m_HoverCell >= 0)
    DrawEdges(cr, m_Cells[static_cast<std::size_t>(m_HoverCell)], TearOffEdges::kRaised);
  cairo_destroy(cr);
}

void TearOffCells::PointerMoved(Point local, std::uint16_t, std::uint32_t) {
  const int cell = CellAt(local);
  // Over the blank border the last cell stays raised; the highlight goes when the pointer leaves
  // the pane.
  if (cell < 0 || cell == m_HoverCell) return;
  m_HoverCell = cell;
  Refresh();
}

void TearOffCells::PointerLeft() {
  if (m_HoverCell < 0) return;
  m_HoverCell = -1;
  Refresh();
}

// Stays in a loop until the button comes up or the press becomes a drag. The cell is the one under
// the press, even if a smaller move ended over its neighbour. The pressed look is taken back
// before the cell is performed, and a drag does not perform it as well.
void TearOffCells::ClickSelf(const ui::PaneClick& click) {
  const int cell = CellAt(click.where);
  if (cell < 0) return;
  m_PressedCell = cell;
  Refresh();
  EditorMouse& mouse = ed_mouse();
  bool dragged = false;
  while (mouse.StillDown()) {
    const HPoint at = mouse.WhereInView();
    // Either axis is enough: from (10, 10), a move to (13, 10) drags, while (12, 12) is still a
    // click.
    if (std::abs(at.x - click.where.h) >= kTearOffDragThreshold ||
        std::abs(at.y - click.where.v) >= kTearOffDragThreshold) {
      DragCell(cell, click.modifiers);
      dragged = true;
      break;
    }
  }
  m_PressedCell = -1;
  Refresh();
  if (!dragged) Perform(cell, click.modifiers);
}

void TearOffCells::Perform(int cell, std::uint16_t modifiers) {
  // Tool windows act on the front equation; without one nothing happens.
  ui::LWindow* front = ui::UDesktop::FetchTopRegular();
  CPopButtonList* strip = front ? FindStrip(*front, m_IsTemplate) : nullptr;
  if (!strip) return;
  // Compared for equality, not tested as a bit, so the command key together with another modifier
  // takes the plain path.
  if (modifiers == ui::kCmdKey)
    strip->Do_Register(static_cast<short>(m_Group), static_cast<short>(cell));
  else
    strip->Do(static_cast<short>(m_Group), static_cast<short>(cell));
}

void TearOffCells::DragCell(int cell, std::uint16_t modifiers) {
  ButtonRecord record;
  // Template groups keep their number and symbol groups follow in the upper half of the engine's
  // numbering, so symbol group 0 becomes kEngineGroupCount / 2.
  record.group = m_IsTemplate ? m_Group : m_Group + kEngineGroupCount / 2;
  record.item = cell;
  record.kind = kButtonKindPalette;
  record.palette = m_IsTemplate ? 1 : 0;
  ui::DragItem item;
  item.AddFlavor(ui::kFlavorButton, ButtonRecordBytes(record));
  const Rect& square = m_Cells[static_cast<std::size_t>(cell)];
  // Cut from the scale-1 picture, whose pixels are the units of the cell rectangles; the fine
  // picture would need them doubled.
  item.SetImage(ui::DragImageOf(m_Picture, square));
  item.SetRect(square);
  item.SetStartModifiers(modifiers);
  ui::StartDrag(*this, item);
}

CTearOffWindow::CTearOffWindow(const ui::WindowDescription& description, ui::LCommander* super)
    : LWindow(description, super) {}

CTearOffWindow::~CTearOffWindow() {
  // AttemptClose has reported the window already and leaves m_Lists set, so WindowClosing must
  // accept a window that it no longer holds.
  if (m_Lists) m_Lists->WindowClosing(*this);
}

bool CTearOffWindow::SetPopType(bool isTemplate, int group, Point place, const CairoCanvas* picture,
                                const PaletteGroupPictures* grid) {
  // Tested before anything is changed, so a refusal leaves title, frame and panes as they were.
  if (!picture || !picture->Valid() || !grid || grid->columns <= 0 || grid->rows <= 0) return false;
  m_IsTemplate = isTemplate;
  m_Group = group;
  // Titled with its group's name, as its top button's tooltip names it.
  SetDescriptor(grid->name);
  // The window shows the cells, not the strip a pop-up is torn by.
  const int width = GridWidth(grid->columns), height = GridHeight(grid->rows);
  // Rect takes top, left, bottom, right. A grid of 4 columns and 2 rows gives a window 122 wide
  // and 62 high.
  SetFrame({place.v, place.h, static_cast<std::int16_t>(place.v + height), static_cast<std::int16_t>(place.h + width)});
  ui::PaneDescription d;
  d.id = 1;
  d.frame = {0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)};
  // The pane is handed over to the window; m_Cells merely points at it.
  m_Cells = static_cast<TearOffCells*>(
      AddSubPane(std::make_unique<TearOffCells>(d, isTemplate, group, *picture, grid->columns, grid->rows)));
  Show();
  return true;
}

void CTearOffWindow::AttemptClose() {
  // The keys are read and the list pointer is copied before DoClose, because the window may be
  // gone afterwards. Past that call no member may be touched.
  const bool all = OnlyAltHeld();
  TearOffWindows* lists = m_Lists;
  if (lists) lists->WindowClosing(*this);
  ui::LApplication::SetUpdateCommandStatus(true);
  DoClose();
  if (all && lists) lists->CloseAll();
}

bool CTearOffWindow::HandleKeyPress(const ui::KeyPress& key) {
  ui::LWindow* front = ui::UDesktop::FetchTopRegular();
  // Passing the key to this same window would call this method again without end.
  if (!front || front == this) return false;
  front->HandleKeyPress(key);
  return true;
}

}  // namespace vorne::palettes
