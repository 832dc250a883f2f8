/*
 * Draws a strip of top buttons and turns pointer, key and timer events into pop-ups, tear-offs,
 * insertions and new button bar entries. The strip and its pop-up call each other: events go to
 * m_PopUp, which comes back through the host methods to place a group, choose a cell, tear a group
 * off or report a change. Strip events arrive in strip coordinates and surface events in window
 * coordinates, so only the former pass through ToWindow. Palette groups count from 0 in both
 * strips, and EngineGroup converts them before pictures, hot keys or the equation's symbols are
 * looked up. Pop_Initial must have built the button rectangles before a hit test, a placement or a
 * drawing can find a button.
 */
#include "app/palettes/CPopButtonList.h"
#include "app/palettes/TearOffWindows.h"

#include "app/application/CEqFrameWnd.h"
#include "app/palettes/PaletteGeometry.h"
#include "app/palettes/PaletteItemInsertion.h"
#include "editor/CEqEdit.h"
#include "editor/HotKeys.h"
#include "foundation/UtilAlerts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/UiBackEnd.h"
#include "platform/ui/Window.h"

#include <cairo.h>

namespace vorne::palettes {

namespace {

// 16-bit grey levels of the frames, as fractions for cairo.
constexpr double kWhiteLevel = 1.0;
// Dividing by 65535, the largest 16-bit value, gives cairo's 0 to 1 scale: 40192 becomes about
// 0.613, and 34048 below about 0.520.
constexpr double kLightGreyLevel = 40192.0 / 65535.0;
constexpr double kMidGreyLevel = 34048.0 / 65535.0;

void Paint(CairoCanvas& dst, const CairoCanvas& src, int x, int y) {
  cairo_t* cr = cairo_create(dst.Surface());
  cairo_set_source_surface(cr, src.Surface(), x, y);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(dst.Surface());
}

// A part of `src` (left, top, width, height) painted at (x, y).
void PaintPart(CairoCanvas& dst, const CairoCanvas& src, int left, int top, int width, int height, int x, int y) {
  cairo_t* cr = cairo_create(dst.Surface());
  // The clip keeps the rest of `src` out, since cairo_paint would otherwise fill the whole surface
  // from it.
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  // The source is shifted so that its (left, top) lands on (x, y): with left 20 and x 100 its
  // origin lies at 80, and column 20 falls on 100.
  cairo_set_source_surface(cr, src.Surface(), x - left, y - top);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(dst.Surface());
}

// One-pixel lines along the inside of a rectangle's edges: top and left, then bottom and right.
void Edges(CairoCanvas& dst, const Rect& r, double topLeft, double bottomRight) {
  cairo_t* cr = cairo_create(dst.Surface());
  // Half-pixel coordinates put a line of width 1 exactly over one row or column of pixels; whole
  // coordinates would straddle two.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgb(cr, topLeft, topLeft, topLeft);
  cairo_move_to(cr, r.left + 0.5, r.bottom - 0.5);
  cairo_line_to(cr, r.left + 0.5, r.top + 0.5);
  cairo_line_to(cr, r.right - 0.5, r.top + 0.5);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, bottomRight, bottomRight, bottomRight);
  // This stroke starts one pixel below the top edge and ends one pixel short of the left one, so
  // the two colours do not overlap at the shared corners.
  cairo_move_to(cr, r.right - 0.5, r.top + 1.5);
  cairo_line_to(cr, r.right - 0.5, r.bottom - 0.5);
  cairo_line_to(cr, r.left + 1.5, r.bottom - 0.5);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(dst.Surface());
}

// The sums are int, and brace initialisation refuses to narrow them, hence the casts; a result
// must fit in 16 bits.
Rect Outset(const Rect& r, int by) {
  return {static_cast<std::int16_t>(r.top - by), static_cast<std::int16_t>(r.left - by),
          static_cast<std::int16_t>(r.bottom + by), static_cast<std::int16_t>(r.right + by)};
}

Rect Offset(const Rect& r, int dh, int dv) {
  return {static_cast<std::int16_t>(r.top + dv), static_cast<std::int16_t>(r.left + dh),
          static_cast<std::int16_t>(r.bottom + dv), static_cast<std::int16_t>(r.right + dh)};
}

// The 10-pixel badge of key glyph `glyph` with its top-left at (x, y), and the shift mark left of it.
void PaintBadge(CairoCanvas& dst, const PalettePictureSet& pictures, int glyph, bool shifted, int x, int y) {
  const CairoCanvas* strip = pictures.BadgeStrip();
  // A missing strip or a glyph outside the badge range draws nothing at all, not even the shift
  // mark.
  if (!strip || glyph < 0 || glyph >= kBadgeCount) return;
  PaintPart(dst, *strip, kBadgePitch * glyph, 0, kBadgeSide, kBadgeSide, x, y);
  if (shifted)
    if (const CairoCanvas* mark = pictures.ShiftMark()) Paint(dst, *mark, x - kShiftMarkWidth - 1, y + 1);
}

}  // namespace

// Whether pop-ups may open is asked of the back end once, here; SetPopUpSurface can change the
// answer later. m_PopUp receives the strip as its host and calls back into it, so the strip must
// stay where it is in memory.
CPopButtonList::CPopButtonList(const ui::PaneDescription& description, bool isTemplate)
    : ui::LPane(description),
      m_IsTemplate(isTemplate),
      m_PopUp(*this, ui::GetDblTime()),
      m_PopUpSurface(ui::CurrentUiBackEnd().ShowsPopUpSurfaces()) {
  m_Pictures = &PalettePictureSet::Program();
  // Without ready pictures the strip gets no buttons. SetPictures does not rebuild them, so a set
  // supplied later needs its own call of Pop_Initial.
  Pop_Initial(m_Pictures->Ready() ? kGroupsPerPalette : 0);
}

// The back end was handed this strip as the surface's client, so the surface is taken down before
// the strip goes away.
CPopButtonList::~CPopButtonList() { ui::CurrentUiBackEnd().HidePopUpSurface(*this); }

// Replaces any earlier buttons. They are centred in the frame's height at the time of the call, so
// a later resize does not move them. At height 38 the top is (38 - 30) / 2 = 4, button 0 spans 4
// to 34 across and button 1 spans 38 to 68.
void CPopButtonList::Pop_Initial(unsigned count) {
  m_ButtonCount = count;
  m_ButtonRects.clear();
  const int height = Frame().bottom - Frame().top;
  const int top = (height - kTopButtonSide) / 2;
  for (unsigned i = 0; i < count; ++i) {
    const int left = kFirstTopButtonLeft + kTopButtonPitch * static_cast<int>(i);
    m_ButtonRects.push_back({static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                             static_cast<std::int16_t>(top + kTopButtonSide),
                             static_cast<std::int16_t>(left + kTopButtonSide)});
  }
}

// Adds up the frame offsets from the strip through its super-views. The walk stops before the
// window, whose own frame position must not count in window coordinates.
Point CPopButtonList::WindowOrigin() const {
  Point origin{0, 0};
  const ui::LWindow* window = const_cast<CPopButtonList*>(this)->GetWindow();
  for (const ui::LPane* pane = this; pane && pane != window; pane = pane->GetSuperView()) {
    origin.v = static_cast<std::int16_t>(origin.v + pane->Frame().top);
    origin.h = static_cast<std::int16_t>(origin.h + pane->Frame().left);
  }
  return origin;
}

Point CPopButtonList::ToWindow(Point local) {
  const Point origin = WindowOrigin();
  return {static_cast<std::int16_t>(local.v + origin.v), static_cast<std::int16_t>(local.h + origin.h)};
}

// Tells the pop-up where a group's cells go, in window coordinates. An unknown group or a missing
// picture gives nothing, so there is no placement to open with.
std::optional<PopUpPlacement> CPopButtonList::PlaceGroup(int group) {
  if (group < 0 || group >= static_cast<int>(m_ButtonRects.size()) || !m_Pictures) return std::nullopt;
  const CairoCanvas* picture = m_Pictures->SubPicture(EngineGroup(group));
  if (!picture) return std::nullopt;
  const PaletteGroupPictures& g = m_Pictures->Manifest().groups[EngineGroup(group)];
  ui::LWindow* window = GetWindow();
  // With no window to limit it, the width is taken as 16384.
  const int windowWidth = window ? window->Frame().right - window->Frame().left : 1 << 14;
  return PlacePopUp(m_ButtonRects[group], WindowOrigin(), windowWidth, picture->Width(), picture->Height(), g.columns,
                    g.rows, g.items);
}

// The inverse of ToWindow: the strip's origin is taken off before the hit test, because the button
// rectangles are in strip coordinates.
int CPopButtonList::TopButtonAt(Point window) {
  const Point origin = WindowOrigin();
  return Pop_Select({static_cast<std::int16_t>(window.v - origin.v), static_cast<std::int16_t>(window.h - origin.h)});
}

void CPopButtonList::ClickSelf(const ui::PaneClick& click) {
  // Badge mode belongs to the keyboard: the pointer waits until it ends.
  if (m_TipsShown) return;
  const int group = Pop_Select(click.where);
  if (group < 0) return;
  // Tearing off comes before the surface test, so it works even where no pop-up can open. The
  // empty rectangle tells TearOff that this was a click and not a drag.
  if (click.modifiers & (ui::kCmdKey | ui::kControlKey)) {
    TearOff(group, {});
    return;
  }
  if (!m_PopUpSurface) return;
  m_TipGroup = kTipGroupTracking;
  m_PopUp.Open(group, click.when, true, false);
}

void CPopButtonList::DoPopButtonKey(Point local) {
  const int group = Pop_Select(local);
  if (group < 0 || !m_PopUpSurface) return;
  // The group opened by key loses its own badge, while the other buttons keep theirs as long as
  // badge mode lasts.
  m_TipGroup = group;
  m_PopUp.Open(group, 0, false, true);
}

void CPopButtonList::PointerMoved(Point local, std::uint16_t modifiers, std::uint32_t when) {
  // An open pop-up takes the pointer's movements, and the hover index stays as it was until the
  // pop-up closes.
  if (m_PopUp.IsOpen()) {
    m_PopUp.PointerMoved(ToWindow(local), when);
    return;
  }
  if (m_TipsShown) return;
  const int hover = Pop_Select(local);
  // Repaints only when the pointer reaches another button or leaves them, not on each movement.
  if (hover != m_HoverIndex) {
    m_HoverIndex = hover;
    Refresh();
  }
}

void CPopButtonList::PointerReleased(Point local, std::uint16_t modifiers, std::uint32_t when) {
  m_PopUp.ButtonReleased(ToWindow(local), modifiers, when);
}

void CPopButtonList::PopUpPressed(Point local, std::uint16_t modifiers, std::uint32_t when) {
  m_PopUp.ButtonPressed(ToWindow(local), modifiers, when);
}

void CPopButtonList::PointerLeft() {
  if (m_HoverIndex < 0) return;
  m_HoverIndex = -1;
  Refresh();
}

bool CPopButtonList::KeyWhileOpen(const ui::KeyPress& key) { return m_PopUp.KeyPressed(key); }

void CPopButtonList::ModifiersChanged(std::uint16_t modifiers) { m_PopUp.ModifiersChanged(modifiers); }

void CPopButtonList::TimePassed(std::uint32_t when) { m_PopUp.TimePassed(when); }

void CPopButtonList::Deactivate() {
  // A Control release that went to another program must not leave the strip deaf.
  m_PopUp.Dismiss();
  m_TipsShown = false;
  m_HoverIndex = -1;
  ui::LPane::Deactivate();
}

void CPopButtonList::PopUpdateForToolTips(bool show, bool cells) {
  // For `cells` only a repaint is needed: DrawPopUp asks the pop-up itself whether cell badges
  // show, and m_TipsShown concerns the top buttons alone.
  if (!cells) m_TipsShown = show;
  Refresh();
}

// The pop-up's report that its state changed. The strip is repainted in either case, because the
// pressed look of a top button depends on which group is open.
void CPopButtonList::PopUpChanged() {
  Refresh();
  ui::UiBackEnd& backEnd = ui::CurrentUiBackEnd();
  if (!m_PopUp.IsOpen()) {
    // The value 100 matches none of the 18 buttons, so in badge mode no button is left without its
    // badge.
    m_TipGroup = kTipGroupClosed;
    backEnd.HidePopUpSurface(*this);
    return;
  }
  // A back end that shows surfaces but cannot show this one (a hidden
  // window): the pop-up closes rather than take keys unseen.
  if (backEnd.ShowsPopUpSurfaces() && !backEnd.ShowPopUpSurface(*this, *this, m_PopUp.Placement().popUp))
    m_PopUp.Dismiss();
}

void CPopButtonList::SurfacePointerMoved(Point window, std::uint16_t modifiers, std::uint32_t when) {
  // Surface points are window points already; passing them through ToWindow would add the strip's
  // origin twice.
  m_PopUp.PointerMoved(window, when);
}

void CPopButtonList::SurfacePointerPressed(Point window, std::uint16_t modifiers, std::uint32_t when) {
  m_PopUp.ButtonPressed(window, modifiers, when);
}

void CPopButtonList::SurfacePointerReleased(Point window, std::uint16_t modifiers, std::uint32_t when) {
  m_PopUp.ButtonReleased(window, modifiers, when);
}

std::string CPopButtonList::SurfaceTipAt(Point window) const {
  if (!m_PopUp.IsOpen()) return {};
  // A cell wins over a top button; only a point outside the cells is tried against the strip.
  const int cell = CellAt(m_PopUp.Placement(), window);
  if (cell >= 0) return CellTip(cell);
  const Point origin = WindowOrigin();
  return TopButtonTip(
      Pop_Select({static_cast<std::int16_t>(window.v - origin.v), static_cast<std::int16_t>(window.h - origin.h)}));
}

std::string CPopButtonList::TopButtonTip(int button) const {
  if (!m_Pictures || !m_Pictures->Ready() || button < 0 || button >= static_cast<int>(m_ButtonCount)) return {};
  return m_Pictures->Manifest().groups[EngineGroup(button)].name;
}

// The cell's name, followed by the shortcut of the first user button made from it that has a
// modifier key. Buttons without modifiers are passed over, so a later entry for the same cell can
// still supply the shortcut.
std::string CPopButtonList::CellTip(int cell) const {
  if (!m_PopUp.IsOpen() || !m_Pictures || !m_Pictures->Ready()) return {};
  const PaletteGroupPictures& g = m_Pictures->Manifest().groups[EngineGroup(m_PopUp.Group())];
  if (cell < 0 || cell >= g.items) return {};
  std::string tip = g.cells[cell].name;
  const CHotKey& buttons = CEqEdit::m_EqButtonHotKey;
  for (long i = 0; i < buttons.Count(); ++i) {
    const UserItemEntry& entry = *buttons.Get(i);
    if (entry.group != EngineGroup(m_PopUp.Group()) || entry.item != cell || entry.key.modifiers == 0) continue;
    // An entry may hold only a key code; its character is then derived from that.
    const char key = entry.key.character ? entry.key.character : ui::CharacterForKeyCode(entry.key.keyCode);
    const std::string shortcut = ui::LinuxShortcutText({key, entry.key.modifiers});
    if (!shortcut.empty()) tip += " (" + shortcut + ")";
    break;
  }
  return tip;
}

// Null when the strip is not in an equation window; callers must test the result before use.
CEqEdit* CPopButtonList::WindowEquation() {
  auto* window = dynamic_cast<CEqFrameWnd*>(GetWindow());
  return window ? window->EditableEquation() : nullptr;
}

bool CPopButtonList::Do(short group, short item) {
  CEqEdit* ed = WindowEquation();
  if (!ed) {
    SysBeep();
    return false;
  }
  return InsertPaletteItem(
      *ed,
      [&] {
        // Templates take the palette's group number as it is, while symbols take the engine's:
        // symbol group 2 is passed as 20.
        return m_IsTemplate ? ed->ETemplate(group, item) : ed->ESymbol(static_cast<short>(EngineGroup(group)), item);
      },
      [&] {
        if (auto* window = dynamic_cast<CEqFrameWnd*>(GetWindow())) window->RefreshEquation();
      });
}

// The checks run before anything is stored, so a refusal leaves the bar unchanged. A full bar or
// an unsuitable cell beeps and a duplicate gives an alert, but a missing equation or picture
// returns false silently.
bool CPopButtonList::Do_Register(short group, short item) {
  if (!WindowEquation()) return false;
  const int engineGroup = EngineGroup(group);
  if (CEqEdit::m_EqButtonHotKey.Count() >= kMaxUserItems || !CellCanBeButton(engineGroup, item)) {
    SysBeep();
    return false;
  }
  // Every way onto the bar (a pop-up, a tear-off window) refuses a cell that is there already.
  if (CEqEdit::m_EqButtonHotKey.searchWithTopAndSubIndex(engineGroup, item)) {
    NoteAlertToUser(kAlreadyOnBarList, kAlreadyOnBarItem);
    return false;
  }
  std::string picture = m_Pictures ? m_Pictures->ButtonPicture(engineGroup, item) : std::string();
  if (picture.empty()) return false;
  UserItemEntry entry;
  entry.picture = std::move(picture);
  // The engine's number is stored, because the duplicate search and CellTip compare against it; a
  // palette number would confuse symbol group 0 with template group 0.
  entry.group = static_cast<short>(engineGroup);
  entry.item = item;
  CEqEdit::m_EqButtonHotKey.Append(std::move(entry));
  return true;
}

// The pop-up's choice ends here: with the register key the cell goes to the button bar and the
// equation is not touched, otherwise it is inserted.
void CPopButtonList::Choose(int group, int cell, std::uint16_t modifiers) {
  if (IsRegisterKey(modifiers)) {
    Register(group, cell);
    return;
  }
  Do(static_cast<short>(group), static_cast<short>(cell));
}

void CPopButtonList::Register(int group, int cell) { Do_Register(static_cast<short>(group), static_cast<short>(cell)); }

void CPopButtonList::TearOff(int group, const Rect& where) {
  // The request is recorded first, so it counts even when there is no window or no tear-off list
  // to take it.
  ++m_Events.tearOffs;
  m_Events.lastTornGroup = EngineGroup(group);
  TearOffWindows* lists = TearOffWindows::Current();
  ui::LWindow* window = GetWindow();
  if (!lists || !window) return;
  // A drag by the strip leaves the group where it was let go; a click opens
  // it under its top button. Both are window points until here.
  Point place{where.top, where.left};
  // No height means a click. In a strip at the window's origin, group 1 has its bottom at 34 and
  // its left at 38; with the window at top 100, left 200 on screen, the group opens at top 134,
  // left 238.
  if (where.bottom <= where.top && group >= 0 && group < static_cast<int>(m_ButtonRects.size())) {
    const Rect& button = m_ButtonRects[static_cast<std::size_t>(group)];
    place = ToWindow({button.bottom, button.left});
  }
  const Rect& bounds = window->GlobalBounds();
  lists->TearOff(m_IsTemplate, group,
                 {static_cast<std::int16_t>(bounds.top + place.v), static_cast<std::int16_t>(bounds.left + place.h)});
}

void CPopButtonList::DrawImage(CairoCanvas& image) {
  if (!m_Pictures) return;
  const int open = m_PopUp.IsOpen() ? m_PopUp.Group() : -1;
  for (int i = 0; i < static_cast<int>(m_ButtonRects.size()); ++i) {
    const CairoCanvas* icon = m_Pictures->TopIcon(EngineGroup(i));
    // A button without an icon is skipped whole, frame and badge included.
    if (!icon) continue;
    const Rect& b = m_ButtonRects[i];
    const bool pressed = i == open;
    // The icon of the open group moves one pixel right and down, which goes with the sunken edges
    // below.
    Paint(image, *icon, b.left + (pressed ? 1 : 0), b.top + (pressed ? 1 : 0));
    // An open group's button is framed black; every other one mid grey.
    const Rect frame = Outset(b, 1);
    // The frame lies one pixel outside the button. Neighbouring buttons are 4 pixels apart, so
    // their frames do not touch.
    Edges(image, frame, pressed ? 0.0 : kMidGreyLevel, pressed ? 0.0 : kMidGreyLevel);
    if (!IsActive()) continue;  // an inactive strip: the frame and the icon only
    if (pressed)
      Edges(image, b, kLightGreyLevel, kWhiteLevel);
    else if (i == m_HoverIndex && !m_TipsShown)
      Edges(image, Offset(b, 0, 0), kWhiteLevel, kLightGreyLevel);
    // The engine's group number picks the glyph, so templates use badges 0 to 17 and symbols 18 to
    // 35.
    if (m_TipsShown && i != m_TipGroup)
      PaintBadge(image, *m_Pictures, EngineGroup(i), false, b.right - kBadgeSide, b.bottom - kBadgeSide + 1);
  }
}

// Expects an image the size of the pop-up's rectangle. The placement is in window coordinates, so
// each rectangle is shifted by the pop-up's corner before it is drawn.
void CPopButtonList::DrawPopUp(CairoCanvas& image) const {
  if (!m_PopUp.IsOpen() || !m_Pictures) return;
  const PopUpPlacement& p = m_PopUp.Placement();
  const CairoCanvas* picture = m_Pictures->SubPicture(EngineGroup(m_PopUp.Group()));
  if (!picture) return;
  // The image starts at the pop-up's top-left; the picture below the gap.
  const int dh = -p.popUp.left, dv = -p.popUp.top;
  Paint(image, *picture, p.drawn.left + dh, p.drawn.top + dv);
  Edges(image, Offset(p.drawn, dh, dv), kMidGreyLevel, kMidGreyLevel);
  if (m_PopUp.HighlightedCell() >= 0)
    Edges(image, Offset(HighlightSquare(p, m_PopUp.HighlightedCell()), dh, dv), kLightGreyLevel, kWhiteLevel);
  if (!m_PopUp.CellBadgesShown()) return;
  // Keys reach the first 72 cells: 36 plain, 36 with Shift.
  constexpr int kKeyedCells = 2 * kBadgeCount;
  // Cell 4 shows glyph 4 alone; cell 40 shows 40 % 36 = 4 again, this time with the shift mark.
  // Cells from 72 on get no badge.
  for (int cell = 0; cell < p.items && cell < kKeyedCells; ++cell) {
    const Rect square = Offset(HighlightSquare(p, cell), dh, dv);
    PaintBadge(image, *m_Pictures, cell % kBadgeCount, cell >= kBadgeCount, square.right - kBadgeSide,
               square.bottom - kBadgeSide);
  }
}

// Takes the engine's group number, not the palette's. The range test comes first because the group
// indexes the table of item counts; out-of-range numbers are refused like the listed cells.
bool CellCanBeButton(int engineGroup, int item) {
  struct Cell {
    int group, item;
  };
  // clang-format off
  static constexpr Cell kRefused[] = {
      {1, 8}, {1, 9}, {3, 0}, {15, 41},                  // templates whose handler does nothing
      {2, 8}, {14, 1},                                    // templates that make sense only in place
      {18, 25}, {18, 26}, {18, 27}, {19, 31},             // empty symbol cells
      {33, 26}, {33, 27}, {34, 26}, {34, 27}, {35, 26}, {35, 27},
  };
  // clang-format on
  if (engineGroup < 0 || engineGroup >= kPaletteGroupCount || item < 0 || item >= kPaletteGroupItems[engineGroup])
    return false;
  for (const Cell& c : kRefused)
    if (c.group == engineGroup && c.item == item) return false;
  return true;
}

}  // namespace vorne::palettes
