/*
 * Keeps an equation drawn in the pane's own Cairo picture and holds scrolling, image size, caret
 * and frame in step with it. Content enters through InstallEquation, as an empty box from MakeView
 * or as a loaded tree from SetEquationText; DrawSelf then renders into m_Port, and DrawImage
 * copies that picture to the target. An equation coordinate is a pane coordinate plus m_ScrollX or
 * m_ScrollY. The selection regions are in pane coordinates, so they are shifted when the image
 * scrolls and dropped or emptied when the picture is replaced. Scroll bar movement arrives in
 * ScrollPinnedBy, while the view's own scrolling comes back through m_ScrollChanged.
 */
#include "app/application/EquationViewPane.h"

#include "model/CEqPref.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "model/NodeBudget.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/Limits.h"
#include "platform/gfx/PortTypes.h"
#include "platform/ui/Window.h"

#include <cairo.h>
#include <cstdlib>
#include <algorithm>
#include <new>

namespace vorne {

namespace {

// The largest picture side the pane draws, as the drawing coordinates allow.
constexpr std::int32_t kMaxPaneSide = 32767;

// Keeps a side within 1 to 32767, so a collapsed frame still gets a picture (0 or -5 gives 1) and
// the casts to 16-bit rectangle fields cannot overflow.
int Side(std::int32_t v) { return static_cast<int>(std::clamp<std::int32_t>(v, 1, kMaxPaneSide)); }

int WidthOf(const CairoCanvas& c) { return c.Valid() ? cairo_image_surface_get_width(c.Surface()) : 0; }
int HeightOf(const CairoCanvas& c) { return c.Valid() ? cairo_image_surface_get_height(c.Surface()) : 0; }

}  // namespace

// The function-local static is made on the first call and is the one object every caller gets, so
// changes made through the reference are seen by all panes.
ViewClickMemory& SharedViewClicks() {
  static ViewClickMemory memory;
  return memory;
}

// The picture must exist before MakeView, which hands its raw pointer to the view and draws the
// first equation into it.
EquationViewPane::EquationViewPane(const ui::PaneDescription& description) : LPane(description) {
  const Rect& f = Frame();
  m_Port = std::make_unique<CairoCanvas>(Side(f.right - f.left), Side(f.bottom - f.top));
  m_Port->EraseRect(
      Rect{0, 0, static_cast<std::int16_t>(Side(f.bottom - f.top)), static_cast<std::int16_t>(Side(f.right - f.left))});
  MakeView();
}

EquationViewPane::~EquationViewPane() {
  StopIdling();
  if (m_Edit) m_Edit->ed_set_key_commands(nullptr);
  // The view holds a raw pointer to the equation, so it goes first.
  m_View.reset();
  m_Edit.reset();
}

void EquationViewPane::MakeView() {
  m_Edit.reset(new (std::nothrow) CEqEdit());
  if (!m_Edit) return;  // without an equation every operation does nothing
  CEqEdit* edit = m_Edit.get();
  m_View = std::make_unique<CEqView>(m_Port.get(), edit);
  m_KeyCommands = std::make_unique<PaneKeyCommands>(edit, this);
  edit->ed_set_key_commands(m_KeyCommands.get());
  m_Dirty = false;
  // Both rates are set before the content goes in and its frame is read for the image size.
  const short rate = ViewRateOfPreference(CEqPref::sViewRateStatus);
  edit->m_ViewRate = rate;
  edit->m_CalcViewRate = rate;
  InstallEquation(eq_create_node(EQBOX_NORMAL));
}

// Needs the equation, the view and the picture in place. The root's frame becomes the image size,
// and any earlier scrolling is forgotten: with a frame starting at x = 0, m_ScrollX becomes -16,
// so the equation starts 16 pixels into the pane.
void EquationViewPane::InstallEquation(CEq* root) {
  m_Edit->ed_hide_caret();
  m_Edit->SetContent(root, 1);
  m_Edit->ed_hide_caret();
  const HRect& f = m_Edit->m_Root->m_Frame;
  ResizeImageTo(std::labs(f.right - f.left), std::labs(f.bottom - f.top));
  // The equation's frame stands a margin in from the pane's top-left: ink
  // reaching out of the frame (an italic's overhang) stays in view.
  m_View->m_ScrollX = m_View->m_DrawnScrollX = f.left - kEquationViewMargin;
  m_View->m_ScrollY = m_View->m_DrawnScrollY = f.top - kEquationViewMargin;
  m_Edit->m_WorkRect = HRect{0, 0, 0, 0};
  m_View->eq_set_work_rect(static_cast<unsigned>(WidthOf(*m_Port)), static_cast<unsigned>(HeightOf(*m_Port)));
  DrawSelf();
}

// The checks run from cheap to costly, and styles and content are installed only once a whole tree
// within the node limit has been loaded.
bool EquationViewPane::SetEquationText(const std::string& text, std::string* error) {
  if (!m_Edit) {
    if (error) *error = "the window has no equation";
    return false;
  }
  if (text.size() > limits::kMaxEquationTextBytes) {
    if (error) *error = "the equation text is too large";
    return false;
  }
  qxf::QxfReport report;
  qxf::QxfLoaded loaded;
  {
    // The budget counts only while this scope lives, so it covers the load and nothing after it.
    // It is tested before the null root, so a load that ran over reports the limit and not an
    // invalid text.
    NodeBudgetScope budget(limits::kMaxEquationNodes);
    loaded = qxf::eq_load(*m_Edit, text.c_str(), EQSIZE_FULL, &report);
    if (budget.Exceeded()) {
      // A tree that was built but refused has not been installed, so it must be disposed of here.
      if (loaded.root) eq_dispose_all(loaded.root);
      if (error) *error = "the equation has more than " + std::to_string(limits::kMaxEquationNodes) + " nodes";
      return false;
    }
  }
  if (!loaded.root) {
    if (error)
      *error = report.Count(qxf::QxfAlertKind::NewerFormatVersion) ? "the equation text is of a newer format"
                                                                   : "not a valid equation text";
    return false;
  }
  qxf::eq_load_style_copy(*m_Edit, loaded.staged);
  const short rate = m_Edit->m_ViewRate;
  m_Edit->m_CalcViewRate = rate;
  InstallEquation(loaded.root);
  return true;
}

std::string EquationViewPane::EquationText() {
  if (!m_Edit) return {};
  HString out;
  qxf::QxfWriter(*m_Edit).eq_save_all(out);
  return out.is_empty() ? std::string() : std::string(out.text(), out.length());
}

short EquationViewPane::ViewRate() const { return m_Edit ? m_Edit->m_ViewRate : 0; }

void EquationViewPane::ResizeImageTo(std::int32_t width, std::int32_t height) {
  if (width == m_ImageWidth && height == m_ImageHeight) return;
  // Stored before the scroll bars are adjusted, because Extent computes from these two fields.
  m_ImageWidth = width;
  m_ImageHeight = height;
  if (m_Scroller) m_Scroller->AdjustScrollBars();
}

void EquationViewPane::SetScroller(widgets::CScroller* scroller) {
  m_Scroller = scroller;
  // Set even when the scroller is null, so the view is still kept on the image. The pane owns the
  // view, so the captured pointer lasts as long as the callback can be used.
  if (m_View) m_View->m_ScrollChanged = [this] { ViewScrolledItself(); };
  if (scroller) scroller->InstallView(this);
}

void EquationViewPane::ViewScrolledItself() {
  // With a selection on, the offset stays where the view put it; the scroll bars are adjusted
  // either way.
  if (m_Edit && m_View && !m_Edit->m_BlockOn)
    for (widgets::ScrollAxis axis : {widgets::ScrollAxis::kHorizontal, widgets::ScrollAxis::kVertical})
      KeepViewOnImage(axis);
  if (m_Scroller) m_Scroller->AdjustScrollBars();
}

// With an image of 500 and a frame of 300, 200 pixels are hidden: position 10 goes to 0, 190 and
// 230 go to 200, and 100 stays. A negative position is left alone. Only the offset changes here;
// drawing is left to the caller.
void EquationViewPane::KeepViewOnImage(widgets::ScrollAxis axis) {
  const widgets::ScrollExtent e = Extent(axis);
  const long hidden = std::max(0L, e.image - e.frame);
  long to = e.position;
  if (e.position > 0 && e.position <= kEquationViewMargin)
    to = 0;
  else if (e.position > 0 && e.position >= hidden - kEquationViewMargin)
    to = hidden;  // also back from beyond the end (the image shrank), to 0 when it all fits
  if (to == e.position) return;
  // Only while the caret stays in view.
  const bool across = axis == widgets::ScrollAxis::kHorizontal;
  const HRect& box = m_Edit->m_CaretFrame;
  const HRect& caret = m_Edit->m_CaretBounds;
  // Across, the caret is a single x, so first and last are equal; down, it spans its top to its
  // bottom.
  const long first = across ? box.left + m_Edit->m_CaretX : box.top + caret.top;
  const long last = across ? first : box.top + caret.bottom;
  std::int32_t& offset = across ? m_View->m_ScrollX : m_View->m_ScrollY;
  // The equation coordinate the pane's edge would have after the move; the caret must lie between
  // it and one frame further on.
  const long moved = offset + (to - e.position);
  if (first < moved || last > moved + e.frame) return;
  offset = static_cast<std::int32_t>(moved);
}

// Without an equation only the unit is filled in. A root starting at 0 with an offset of -16 gives
// position 0, and an image 200 wide is reported as 232, a margin on each side.
widgets::ScrollExtent EquationViewPane::Extent(widgets::ScrollAxis axis) const {
  widgets::ScrollExtent e;
  e.unit = kEquationScrollUnit;
  if (!m_Edit || !m_View || !m_Edit->m_Root) return e;
  const bool across = axis == widgets::ScrollAxis::kHorizontal;
  const HRect& root = m_Edit->m_Root->m_Frame;
  const Rect& f = Frame();
  // Scrolled to 0, the pane shows the equation's frame a margin in from its
  // top-left, as a new window does.
  const long start = (across ? root.left : root.top) - kEquationViewMargin;
  e.frame = across ? f.right - f.left : f.bottom - f.top;
  e.image = static_cast<long>(across ? m_ImageWidth : m_ImageHeight) + 2L * kEquationViewMargin;
  e.position = (across ? m_View->m_ScrollX : m_View->m_ScrollY) - start;
  return e;
}

void EquationViewPane::ScrollPinnedBy(widgets::ScrollAxis axis, long pixels) {
  const widgets::ScrollExtent e = Extent(axis);
  // With 200 hidden, position 150 plus 100 stops at 200. From 230, beyond the end, plus 10 does
  // not move, while minus 50 gives 180.
  const long last = std::max(0L, e.image - e.frame);
  // Within the image; a view already outside it (the image shrank) may only come back.
  const long target = std::clamp(e.position + pixels, std::min(0L, e.position), std::max(last, e.position));
  if (target == e.position) return;
  if (axis == widgets::ScrollAxis::kHorizontal)
    ScrollImageBy(target - e.position, 0);
  else
    ScrollImageBy(0, target - e.position);
}

void EquationViewPane::SuperActivate() {
  if (!m_Edit) return;
  // Set before drawing, since DrawSelf passes it to the view and shows the caret only in an active
  // pane.
  m_PaneActive = true;
  DrawSelf();
  if (CEqPref::sShowCursor) m_Edit->m_CaretOn = 1;
  StartIdling();
}

void EquationViewPane::SuperDeactivate() {
  if (!m_Edit) return;
  // Idling stops first, so that no blink brings the caret back after it is hidden.
  StopIdling();
  m_PaneActive = false;
  m_Edit->ed_hide_caret();
  DrawSelf();
}

void EquationViewPane::SpendTime() {
  if (!m_Edit) return;
  // Compared after the call, so idle time that leaves the caret as it was causes no repaint.
  const std::uint8_t before = m_Edit->m_CaretDrawn;
  m_Edit->ed_caret();
  if (m_Edit->m_CaretDrawn != before) Refresh();
}

// Does not limit the amount itself; ScrollPinnedBy does that beforehand. The regions move against
// the scroll: a dx of 10 shifts them 10 pixels left, along with the ink they cover.
void EquationViewPane::ScrollImageBy(long dx, long dy) {
  if (!m_Edit || !m_View) return;
  m_View->m_ScrollX += static_cast<std::int32_t>(dx);
  m_View->m_ScrollY += static_cast<std::int32_t>(dy);
  if (m_Edit->m_BlockOn && m_Edit->m_BlockRgn)
    vorne::OffsetRgn(m_Edit->m_BlockRgn, static_cast<short>(-dx), static_cast<short>(-dy));
  if (m_View->m_DragRgn) vorne::OffsetRgn(m_View->m_DragRgn, static_cast<short>(-dx), static_cast<short>(-dy));
  m_Edit->ed_hide_caret();
  m_View->eq_draw_equation(m_PaneActive);
  m_Edit->ed_show_caret();
  if (m_Scroller && m_ImageHeight < Frame().bottom - Frame().top) m_Scroller->AdjustScrollBars();
  Refresh();
}

void EquationViewPane::ResizeFrameBy(short dw, short dh) {
  if (!m_Edit || !m_View) return;
  const HRect& work = m_Edit->m_WorkRect;
  // Taken before the frame and the work area change, as work refers to the live rectangle.
  const long width = std::labs(work.right - work.left) + dw, height = std::labs(work.bottom - work.top) + dh;
  Rect f = Frame();
  f.right = static_cast<std::int16_t>(f.right + dw);
  f.bottom = static_cast<std::int16_t>(f.bottom + dh);
  SetFrame(f);
  FitPortToFrame(Side(f.right - f.left), Side(f.bottom - f.top));
  // At least 1, because a negative size would turn into a huge unsigned one.
  m_View->eq_set_work_rect(static_cast<unsigned>(std::max(width, 1L)), static_cast<unsigned>(std::max(height, 1L)));
  // Called by hand, since the new frame may leave the view off the image; the offset is corrected
  // before the redraw uses it.
  if (m_View->m_ScrollChanged) m_View->m_ScrollChanged();
  DrawSelf();
}

void EquationViewPane::SavePlace(std::vector<std::uint8_t>& stream) const {
  for (std::int32_t v : {m_ImageWidth, m_ImageHeight}) {
    const auto u = static_cast<std::uint32_t>(v);
    // A width of 300 is written as the bytes 0, 0, 1, 44.
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<std::uint8_t>(u >> shift));
  }
}

bool EquationViewPane::RestorePlace(const std::vector<std::uint8_t>& stream, std::size_t offset) {
  constexpr std::size_t kPlaceBytes = 8;
  // The offset is tested first so that the unsigned subtraction cannot wrap round.
  if (offset > stream.size() || stream.size() - offset < kPlaceBytes) return false;
  std::int32_t v[2];
  for (int k = 0; k < 2; ++k) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u = u << 8 | stream[offset + static_cast<std::size_t>(k * 4 + b)];
    v[k] = static_cast<std::int32_t>(u);
  }
  // Applied only after both numbers are read, so a stream that is too short changes nothing.
  ResizeImageTo(v[0], v[1]);
  return true;
}

void EquationViewPane::SetDirty(bool dirty) {
  m_Dirty = dirty;
  if (ui::LWindow* window = GetWindow()) window->SetModified(dirty);
}

void EquationViewPane::DrawSelf() {
  if (!m_Edit || !m_View) return;
  // The caret is drawn over the picture: it goes before the redraw covers it.
  m_Edit->ed_hide_caret();
  try {
    m_View->eq_draw_equation(m_PaneActive);
  } catch (...) {
    // An update never fails: whatever was drawn stays, the caret comes back.
  }
  // An inactive pane is redrawn without its caret.
  if (m_PaneActive) m_Edit->ed_show_caret();
  Refresh();
}

void EquationViewPane::FitPortToFrame(int width, int height) {
  if (m_Port && WidthOf(*m_Port) == width && HeightOf(*m_Port) == height) return;
  auto port = std::make_unique<CairoCanvas>(width, height);
  // The old picture is kept when the new one could not be made.
  if (!port->Valid()) return;
  port->EraseRect(Rect{0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)});
  // The view is pointed at the new picture before the assignment below destroys the old one.
  if (m_View) m_View->SetPane(port.get());
  m_Port = std::move(port);
  // Nothing drawn is in the new picture.
  if (m_Edit && m_Edit->m_Root) CEqn::eq_set_all_flag(m_Edit->m_Root, EQF_DRAWN, 0);
  if (m_View) {
    vorne::DisposeRgn(m_View->m_DragRgn);
    m_View->m_DragRgn = nullptr;
  }
  if (m_Edit && m_Edit->m_BlockRgn) vorne::SetEmptyRgn(m_Edit->m_BlockRgn);
  // The fresh picture shows neither selection nor caret, so the marks must say so.
  if (m_Edit) m_Edit->m_BlockDrawn = m_Edit->m_CaretDrawn = 0;
}

// The target's size decides: when it differs, the picture is rebuilt and the equation redrawn
// before the copy.
void EquationViewPane::DrawImage(CairoCanvas& target) {
  if (!m_Port) return;
  if (WidthOf(target) != WidthOf(*m_Port) || HeightOf(target) != HeightOf(*m_Port)) {
    FitPortToFrame(WidthOf(target), HeightOf(target));
    if (m_View && m_Edit) {
      m_Edit->m_WorkRect = HRect{0, 0, 0, 0};
      m_View->eq_set_work_rect(static_cast<unsigned>(WidthOf(target)), static_cast<unsigned>(HeightOf(target)));
      if (m_Edit->m_BlockOn) m_Edit->ed_show_caret();
      DrawSelf();
    }
  }
  // Measured after the fitting, which may have replaced m_Port. The same rectangle serves both
  // sides, so the copy is never scaled.
  const Rect all{0, 0, static_cast<std::int16_t>(HeightOf(*m_Port)), static_cast<std::int16_t>(WidthOf(*m_Port))};
  Canvas::CopyBits(*m_Port, target, all, all, srcCopy);
}

}  // namespace vorne
