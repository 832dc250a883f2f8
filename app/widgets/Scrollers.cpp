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
// The horizontal bar lies in the scroller's bottom 16 pixels, 10 high; the
// vertical one in its right 12 pixels.
constexpr short kHorizontalBarBand = 16;
constexpr short kHorizontalBarHeight = 10;
constexpr short kVerticalBarWidth = 12;
// A subpane keeps 1 pixel of the scroller's frame on each side, and 15 more
// beside the bar.
constexpr short kFrameInset = 1;
constexpr short kBarSideInset = 15;
// The class data's fields.
enum ClassData { kLeftIndent, kRightIndent, kTopIndent, kBottomIndent, kScrollingViewId, kClassDataFields };

long CeilingSteps(long pixels, long unit) { return (pixels + unit - 1) / unit; }

}  // namespace

CScroller::CScroller(const ui::PaneDescription& description, ScrollAxis axis) : LPane(description), m_Axis(axis) {
  const std::vector<std::int32_t>& data = description.classData;
  if (data.size() >= kClassDataFields) {
    m_ScrollingViewId = data[kScrollingViewId];
    const bool across = axis == ScrollAxis::kHorizontal;
    MakeScrollBar(static_cast<short>(data[across ? kLeftIndent : kTopIndent]),
                  static_cast<short>(across ? data[kRightIndent] : 0));
  }
}

Rect CScroller::BarFrame() const {
  const short width = static_cast<short>(Frame().right - Frame().left);
  const short height = static_cast<short>(Frame().bottom - Frame().top);
  if (m_Axis == ScrollAxis::kHorizontal) {
    const short top = static_cast<short>(height - kHorizontalBarBand);
    return {top, m_FirstIndent, static_cast<short>(top + kHorizontalBarHeight),
            static_cast<short>(width - m_SecondIndent)};
  }
  return {m_FirstIndent, static_cast<short>(width - kVerticalBarWidth), height, width};
}

void CScroller::MakeScrollBar(short firstIndent, short secondIndent) {
  if (firstIndent < 0) return;
  m_FirstIndent = firstIndent;
  m_SecondIndent = secondIndent;
  ui::PaneDescription bar;
  bar.classId = ui::kClassScrollBar;
  bar.id = m_Axis == ScrollAxis::kHorizontal ? kHorizontalBarID : kVerticalBarID;
  bar.frame = BarFrame();
  bar.valueMessage = bar.id;
  bar.visible = IsActive();
  m_Bar = AddSubPane(std::make_unique<ui::LPane>(bar));
  m_Bar->AddListener(this);
}

ScrollableView* CScroller::ScrolledView() {
  if (!m_View) m_View = dynamic_cast<ScrollableView*>(FindPaneByID(m_ScrollingViewId));
  return m_View;
}

void CScroller::InstallView(ScrollableView* view) {
  m_View = view;
  AdjustScrollBars();
}

void CScroller::AdjustScrollBars() {
  if (!m_Bar) return;
  ScrollableView* view = ScrolledView();
  m_Adjusting = true;
  if (!view) {
    m_Bar->SetMaxValue(0);
    m_Bar->SetValue(0);
    m_Adjusting = false;
    return;
  }
  const ScrollExtent e = view->Extent(m_Axis);
  const long unit = e.unit > 0 ? e.unit : 1;
  const long overhang = e.image - e.position - e.frame;
  long range = std::labs(e.position);
  if (overhang > 0) range = e.position >= 0 ? e.position + overhang : std::max(std::labs(e.position), overhang);
  m_Bar->SetMaxValue(static_cast<std::int32_t>(range > 0 ? CeilingSteps(range, unit) : 0));
  m_Bar->SetValue(static_cast<std::int32_t>(e.position > 0 ? CeilingSteps(e.position, unit) : 0));
  m_Adjusting = false;
}

void CScroller::Scroll(short part) {
  ScrollableView* view = ScrolledView();
  if (!view || !m_Bar) return;
  const ScrollExtent e = view->Extent(m_Axis);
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
  m_Adjusting = true;
  m_Bar->SetValue(static_cast<std::int32_t>(m_Bar->GetValue() + step));
  m_Adjusting = false;
  view->ScrollPinnedBy(m_Axis, step * unit);
  if (m_Axis == ScrollAxis::kHorizontal)
    if (auto* counter = dynamic_cast<ToolbarStepCounter*>(view)) counter->AddScrollSteps(step);
}

void CScroller::AdaptToNewThumbValue(long value) {
  ScrollableView* view = ScrolledView();
  if (!view) return;
  const ScrollExtent e = view->Extent(m_Axis);
  view->ScrollPinnedBy(m_Axis, value * (e.unit > 0 ? e.unit : 1) - e.position);
}

void CScroller::ListenToMessage(ui::MessageT message, void* param) {
  if (!m_Bar || param == nullptr) return;
  if (message == ui::kMessageScrollBarPart) {
    Scroll(*static_cast<std::int16_t*>(param));
  } else if (message == m_Bar->GetValueMessage() && !m_Adjusting) {
    // The thumb was dragged (or the value set from outside): the view follows live.
    AdaptToNewThumbValue(*static_cast<std::int32_t*>(param));
  }
}

void CScroller::ExpandSubPane(ui::LPane& pane, bool horizontally, bool vertically) {
  Rect f = pane.Frame();
  const short width = static_cast<short>(Frame().right - Frame().left);
  const short height = static_cast<short>(Frame().bottom - Frame().top);
  const bool barBelow = m_Bar && m_Axis == ScrollAxis::kHorizontal;
  const bool barBeside = m_Bar && m_Axis == ScrollAxis::kVertical;
  if (horizontally) {
    f.left = kFrameInset;
    f.right = static_cast<short>(kFrameInset + width - 2 * kFrameInset - (barBeside ? kBarSideInset : 0));
  }
  if (vertically) {
    f.top = kFrameInset;
    f.bottom = static_cast<short>(kFrameInset + height - 2 * kFrameInset - (barBelow ? kBarSideInset : 0));
  }
  pane.SetFrame(f);
}

void CScroller::FrameChanged() {
  if (m_Bar) m_Bar->SetFrame(BarFrame());
  AdjustScrollBars();
}

void CScroller::Activate() {
  LPane::Activate();
  if (m_Bar) m_Bar->Show();
}

void CScroller::Deactivate() {
  if (m_Bar && m_Bar->IsVisible()) m_Bar->Hide();
  LPane::Deactivate();
}

}  // namespace vorne::widgets
