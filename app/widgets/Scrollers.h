#pragma once
// Views that scroll one subview with a single scroll bar, horizontal or
// vertical, and move it live while the bar's thumb is dragged. Arrow and
// page steps of the horizontal scroller also count the user toolbar's
// scrolled units, when the scrolled view is that toolbar.
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Pane.h"

namespace vorne::widgets {

inline constexpr ui::ClassIDT kClassHorizontalScroller = FourCharCodeFromText("scrc");
inline constexpr ui::ClassIDT kClassVerticalScroller = FourCharCodeFromText("cVTs");

enum class ScrollAxis { kHorizontal, kVertical };

// Along one axis: the scroll unit, the frame and image lengths and the
// scroll position (the image's offset, in pixels).
struct ScrollExtent {
  long unit = 1;
  long frame = 0;
  long image = 0;
  long position = 0;
};

// What a scroller scrolls.
class ScrollableView {
 public:
  virtual ~ScrollableView() = default;
  virtual ScrollExtent Extent(ScrollAxis axis) const = 0;
  // Scrolls by `pixels` along the axis, kept within the image, and redraws.
  virtual void ScrollPinnedBy(ScrollAxis axis, long pixels) = 0;
};

// Offered by the user toolbar's view only: how many units it is scrolled.
class ToolbarStepCounter {
 public:
  virtual ~ToolbarStepCounter() = default;
  virtual void AddScrollSteps(long steps) = 0;
};

// The description's class data: the horizontal bar's left and right
// indents, the vertical bar's top and bottom indents (a negative first
// indent: no bar), and the pane number of the view to scroll.
class CScroller : public ui::LPane, public ui::LListener {
 public:
  CScroller(const ui::PaneDescription& description, ScrollAxis axis);

  ScrollAxis Axis() const { return m_Axis; }
  ui::LPane* Bar() const { return m_Bar; }
  // The scrolled view: the pane named by the description, when it is one.
  ScrollableView* ScrolledView();
  void InstallView(ScrollableView* view);

  // Sets the bar's maximum and value from the scrolled view.
  void AdjustScrollBars();
  // An arrow or page step (ui::kPartUpButton to ui::kPartPageDown); other parts do nothing.
  void Scroll(short part);
  // The bar's thumb stands at `value`: the view follows.
  void AdaptToNewThumbValue(long value);
  // Places a subpane to fill the scroller beside the bar on the axes asked.
  void ExpandSubPane(ui::LPane& pane, bool horizontally, bool vertically);
  // Call after the scroller's frame changed.
  void FrameChanged();

  void ListenToMessage(ui::MessageT message, void* param) override;
  void Activate() override;
  void Deactivate() override;

 private:
  void MakeScrollBar(short firstIndent, short secondIndent);
  Rect BarFrame() const;

  ScrollAxis m_Axis;
  ui::PaneIDT m_ScrollingViewId = 0;
  short m_FirstIndent = -1;
  short m_SecondIndent = 0;
  ui::LPane* m_Bar = nullptr;
  ScrollableView* m_View = nullptr;
  bool m_Adjusting = false;
};

class CHorizontalScroller : public CScroller {
 public:
  explicit CHorizontalScroller(const ui::PaneDescription& description)
      : CScroller(description, ScrollAxis::kHorizontal) {}
};

class CVerticalScroller : public CScroller {
 public:
  explicit CVerticalScroller(const ui::PaneDescription& description) : CScroller(description, ScrollAxis::kVertical) {}
};

}  // namespace vorne::widgets
