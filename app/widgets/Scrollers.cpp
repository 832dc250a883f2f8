/*
 * Keeps scroll bars and one scrolled view in step, in both directions. Bar messages reach HearBar
 * through a listener per axis and become either a step or a jump to the thumb's value;
 * AdjustScrollBars goes the other way and derives the bars from the view's extent. Bars count in
 * scroll units while views count in pixels, so each crossing multiplies or divides by the unit. A
 * shared flag marks values the scroller sets itself, so that they are not taken for a dragged
 * thumb.
 */
#include "app/widgets/Scrollers.h"

#include "platform/ui/ScrollBarParts.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace vorne::widgets {

namespace {

// The bars' pane numbers.
constexpr ui::PaneIDT kHorizontalBarID = -3;
constexpr ui::PaneIDT kVerticalBarID = -4;
// The class data's fields.
enum ClassData { kLeftIndent, kRightIndent, kTopIndent, kBottomIndent, kScrollingViewId, kClassDataFields };

// Rounds up so that a partial unit still gets a step: 95 pixels at unit 10 give 10. The unit must
// be positive; callers replace others by 1.
long CeilingSteps(long pixels, long unit) { return (pixels + unit - 1) / unit; }

}  // namespace

// Each bar has a listener of its own, so that a step is taken along the axis
// of the bar that was clicked.
class CScroller::BarListener : public ui::LListener {
 public:
  BarListener(CScroller& owner, ScrollAxis axis) : m_Owner(owner), m_Axis(axis) {}
  void ListenToMessage(ui::MessageT message, void* param) override { m_Owner.HearBar(m_Axis, message, param); }

 private:
  CScroller& m_Owner;
  ScrollAxis m_Axis;
};

CScroller::CScroller(const ui::PaneDescription& description, Axes axes, const ScrollerGeometry& geometry)
    : LPane(description),
      m_Axis((axes & kVerticalBar) ? ScrollAxis::kVertical : ScrollAxis::kHorizontal),
      m_Geometry(geometry) {
  const std::vector<std::int32_t>& data = description.classData;
  // Class data that is too short leaves a scroller without bars and with view number 0.
  if (data.size() < kClassDataFields) return;
  m_ScrollingViewId = data[kScrollingViewId];
  if (axes & kHorizontalBar)
    MakeScrollBar(ScrollAxis::kHorizontal, static_cast<short>(data[kLeftIndent]),
                  static_cast<short>(data[kRightIndent]));
  if (axes & kVerticalBar)
    MakeScrollBar(ScrollAxis::kVertical, static_cast<short>(data[kTopIndent]), static_cast<short>(data[kBottomIndent]));
}

CScroller::~CScroller() = default;

// The frame is in the scroller's own coordinates, as top, left, bottom, right. With the dialog
// geometry, a 200 by 100 scroller and indents 5 and 7, the horizontal bar gets 84, 5, 94, 193.
Rect CScroller::BarFrame(ScrollAxis axis) const {
  const AxisBar& b = m_Bars[Index(axis)];
  const short width = static_cast<short>(Frame().right - Frame().left);
  const short height = static_cast<short>(Frame().bottom - Frame().top);
  if (axis == ScrollAxis::kHorizontal) {
    const short top = static_cast<short>(height - m_Geometry.horizontalBand);
    return {top, b.firstIndent, static_cast<short>(top + m_Geometry.horizontalHeight),
            static_cast<short>(width - b.secondIndent)};
  }
  return {b.firstIndent, static_cast<short>(width - m_Geometry.verticalWidth),
          static_cast<short>(height - b.secondIndent), width};
}

void CScroller::MakeScrollBar(ScrollAxis axis, short firstIndent, short secondIndent) {
  if (firstIndent < 0) return;
  AxisBar& b = m_Bars[Index(axis)];
  // The indents must be stored before BarFrame is called below, which reads them; FrameChanged
  // uses them again later.
  b.firstIndent = firstIndent;
  b.secondIndent = secondIndent;
  ui::PaneDescription bar;
  bar.classId = ui::kClassScrollBar;
  bar.id = axis == ScrollAxis::kHorizontal ? kHorizontalBarID : kVerticalBarID;
  bar.frame = BarFrame(axis);
  bar.valueMessage = bar.id;
  // Bars show only while the scroller is active; Activate and Deactivate keep this up afterwards.
  bar.visible = IsActive();
  // The pane tree owns the bar, and this pointer only refers to it. The listener belongs to the
  // scroller.
  b.bar = static_cast<ui::LScrollBar*>(AddSubPane(std::make_unique<ui::LScrollBar>(bar)));
  b.listener = std::make_unique<BarListener>(*this, axis);
  b.bar->AddListener(b.listener.get());
}

ScrollableView* CScroller::ScrolledView() {
  // The search is repeated until it finds a view, so the scrolled pane may be added after the
  // scroller is built. Once found, the view is cached and must outlive its use here.
  if (!m_View) m_View = dynamic_cast<ScrollableView*>(FindPaneByID(m_ScrollingViewId));
  return m_View;
}

void CScroller::InstallView(ScrollableView* view) {
  m_View = view;
  AdjustScrollBars();
}

void CScroller::AdjustScrollBars() {
  ScrollableView* view = ScrolledView();
  m_Adjusting = true;
  for (ScrollAxis axis : {ScrollAxis::kHorizontal, ScrollAxis::kVertical}) {
    ui::LScrollBar* bar = Bar(axis);
    if (!bar) continue;
    if (!view) {
      bar->SetMaxValue(0);
      bar->SetValue(0);
      continue;
    }
    const ScrollExtent e = view->Extent(axis);
    const long unit = e.unit > 0 ? e.unit : 1;
    // Image pixels still hidden past the far edge of the frame. With image 500, frame 200,
    // position 95 and unit 10 it is 205, so the range is 300, the maximum 30, the value 10 and the
    // page 20.
    const long overhang = e.image - e.position - e.frame;
    long range = std::labs(e.position);
    // A negative position means the image starts inside the frame. The range then covers the
    // larger of that gap and the overhang, and the value below stays 0.
    if (overhang > 0) range = e.position >= 0 ? e.position + overhang : std::max(std::labs(e.position), overhang);
    bar->SetMaxValue(static_cast<std::int32_t>(range > 0 ? CeilingSteps(range, unit) : 0));
    bar->SetValue(static_cast<std::int32_t>(e.position > 0 ? CeilingSteps(e.position, unit) : 0));
    bar->SetPageSize(static_cast<std::int32_t>(std::max(e.frame, 0L) / unit));
  }
  m_Adjusting = false;
}

void CScroller::Scroll(ScrollAxis axis, short part) {
  ScrollableView* view = ScrolledView();
  ui::LScrollBar* bar = Bar(axis);
  if (!view || !bar) return;
  const ScrollExtent e = view->Extent(axis);
  const long unit = e.unit > 0 ? e.unit : 1;
  const long page = e.frame / unit;
  long step = 0;
  switch (part) {
    case ui::kPartUpButton: step = -1; break;
    case ui::kPartDownButton: step = 1; break;
    // A page keeps one unit of what showed, unless the frame holds under two.
    case ui::kPartPageUp: step = page < 2 ? -1 : 1 - page; break;
    case ui::kPartPageDown: step = page < 2 ? 1 : page - 1; break;
    default: return;
  }
  // The bar moves first, under the flag, so that its value message does not scroll the view a
  // second time.
  m_Adjusting = true;
  bar->SetValue(static_cast<std::int32_t>(bar->GetValue() + step));
  m_Adjusting = false;
  // The view gets the full step in pixels and does its own pinning: a page down in a frame of 20
  // units of 10 pixels asks for 190.
  view->ScrollPinnedBy(axis, step * unit);
  if (axis == ScrollAxis::kHorizontal)
    if (auto* counter = dynamic_cast<ToolbarStepCounter*>(view)) counter->AddScrollSteps(step);
}

void CScroller::AdaptToNewThumbValue(ScrollAxis axis, long value) {
  ScrollableView* view = ScrolledView();
  if (!view) return;
  const ScrollExtent e = view->Extent(axis);
  // The view takes a distance, not a place, so the current position is subtracted: value 3 at unit
  // 10 from position 25 scrolls by 5.
  view->ScrollPinnedBy(axis, value * (e.unit > 0 ? e.unit : 1) - e.position);
}

void CScroller::HearBar(ScrollAxis axis, ui::MessageT message, void* param) {
  ui::LScrollBar* bar = Bar(axis);
  if (!bar || param == nullptr) return;
  if (message == ui::kMessageScrollBarPart) {
    // The parameter's type depends on the message: a 16-bit part code here, a 32-bit value below.
    Scroll(axis, *static_cast<std::int16_t*>(param));
  } else if (message == bar->GetValueMessage() && !m_Adjusting) {
    // The thumb was dragged (or the value set from outside): the view follows live.
    AdaptToNewThumbValue(axis, *static_cast<std::int32_t*>(param));
  }
}

void CScroller::ExpandSubPane(ui::LPane& pane, bool horizontally, bool vertically) {
  Rect f = pane.Frame();
  const short width = static_cast<short>(Frame().right - Frame().left);
  const short height = static_cast<short>(Frame().bottom - Frame().top);
  const short inset = m_Geometry.frameInset;
  const bool barBelow = Bar(ScrollAxis::kHorizontal) != nullptr;
  const bool barBeside = Bar(ScrollAxis::kVertical) != nullptr;
  if (horizontally) {
    f.left = inset;
    // Room is given up only for a bar that exists. In a dialog scroller 200 wide with a vertical
    // bar the pane runs from 1 to 184.
    f.right = static_cast<short>(inset + width - 2 * inset - (barBeside ? m_Geometry.barSideInset : 0));
  }
  if (vertically) {
    f.top = inset;
    f.bottom = static_cast<short>(inset + height - 2 * inset - (barBelow ? m_Geometry.barSideInset : 0));
  }
  pane.SetFrame(f);
}

void CScroller::FrameChanged() {
  for (ScrollAxis axis : {ScrollAxis::kHorizontal, ScrollAxis::kVertical})
    if (ui::LScrollBar* bar = Bar(axis)) bar->SetFrame(BarFrame(axis));
  // A new frame size can change how much of the view shows, so range and page are worked out again
  // after the bars are placed.
  AdjustScrollBars();
}

void CScroller::Activate() {
  LPane::Activate();
  for (const AxisBar& b : m_Bars)
    if (b.bar) b.bar->Show();
}

void CScroller::Deactivate() {
  for (const AxisBar& b : m_Bars)
    if (b.bar && b.bar->IsVisible()) b.bar->Hide();
  LPane::Deactivate();
}

}  // namespace vorne::widgets
