#pragma once
// Views that scroll one subview with scroll bars and move it live while a
// bar's thumb is dragged: with a single bar, horizontal or vertical, or with
// both (the active scroller around a document window's equation). Arrow and
// page steps of the horizontal scroller also count the user toolbar's
// scrolled units, when the scrolled view is that toolbar.
#include "platform/ui/Broadcaster.h"
#include "platform/ui/Pane.h"
#include "platform/ui/ScrollBar.h"

#include <array>
#include <memory>

namespace vorne::widgets {

inline constexpr ui::ClassIDT kClassHorizontalScroller = FourCharCodeFromText("scrc");
inline constexpr ui::ClassIDT kClassVerticalScroller = FourCharCodeFromText("cVTs");
inline constexpr ui::ClassIDT kClassActiveScroller = FourCharCodeFromText("ascr");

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

// Where a scroller puts its bars and its subview, in pixels.
struct ScrollerGeometry {
  short horizontalBand;    // the horizontal bar lies in this band at the bottom,
  short horizontalHeight;  // this high from the band's top
  short verticalWidth;     // the vertical bar's width at the right edge
  short frameInset;        // a subpane keeps this much of the frame on each side,
  short barSideInset;      // and this much more beside a bar
};

// The description's class data: the horizontal bar's left and right
// indents, the vertical bar's top and bottom indents (a negative first
// indent: no bar), and the pane number of the view to scroll. A scroller
// makes the bars of the axes it is made for, as the indents allow.
class CScroller : public ui::LPane {
 public:
  enum Axes { kHorizontalBar = 1, kVerticalBar = 2, kBothBars = 3 };
  CScroller(const ui::PaneDescription& description, Axes axes, const ScrollerGeometry& geometry);
  ~CScroller() override;

  // The axis of a one-bar scroller; the vertical one for a scroller with both.
  ScrollAxis Axis() const { return m_Axis; }
  ui::LScrollBar* Bar() const { return Bar(m_Axis); }
  // The bar along an axis; null when there is none.
  ui::LScrollBar* Bar(ScrollAxis axis) const { return m_Bars[Index(axis)].bar; }
  // The scrolled view: the pane named by the description, when it is one.
  ScrollableView* ScrolledView();
  void InstallView(ScrollableView* view);

  // Sets each bar's maximum, value and page from the scrolled view.
  void AdjustScrollBars();
  // An arrow or page step (ui::kPartUpButton to ui::kPartPageDown); other parts do nothing.
  void Scroll(short part) { Scroll(m_Axis, part); }
  void Scroll(ScrollAxis axis, short part);
  // The bar's thumb stands at `value`: the view follows.
  void AdaptToNewThumbValue(long value) { AdaptToNewThumbValue(m_Axis, value); }
  void AdaptToNewThumbValue(ScrollAxis axis, long value);
  // Places a subpane to fill the scroller beside the bars on the axes asked.
  void ExpandSubPane(ui::LPane& pane, bool horizontally, bool vertically);
  // Call after the scroller's frame changed.
  void FrameChanged();

  void Activate() override;
  void Deactivate() override;

 private:
  class BarListener;
  struct AxisBar {
    ui::LScrollBar* bar = nullptr;
    short firstIndent = -1;
    short secondIndent = 0;
    std::unique_ptr<BarListener> listener;
  };
  static std::size_t Index(ScrollAxis axis) { return axis == ScrollAxis::kHorizontal ? 0 : 1; }
  void MakeScrollBar(ScrollAxis axis, short firstIndent, short secondIndent);
  Rect BarFrame(ScrollAxis axis) const;
  void HearBar(ScrollAxis axis, ui::MessageT message, void* param);

  ScrollAxis m_Axis;
  ScrollerGeometry m_Geometry;
  ui::PaneIDT m_ScrollingViewId = 0;
  std::array<AxisBar, 2> m_Bars;
  ScrollableView* m_View = nullptr;
  bool m_Adjusting = false;
};

// The dialogs' scrollers: a bar in the bottom 16 pixels, 10 high, or one 12
// wide at the right; the subview keeps a 1-pixel frame.
inline constexpr ScrollerGeometry kDialogScrollerGeometry{16, 10, 12, 1, 15};

class CHorizontalScroller : public CScroller {
 public:
  explicit CHorizontalScroller(const ui::PaneDescription& description)
      : CScroller(description, kHorizontalBar, kDialogScrollerGeometry) {}
};

class CVerticalScroller : public CScroller {
 public:
  explicit CVerticalScroller(const ui::PaneDescription& description)
      : CScroller(description, kVerticalBar, kDialogScrollerGeometry) {}
};

// A document window's scroller: the desktop's bars, 15 pixels thick, along
// the bottom and the right edge, the subview filling the rest.
inline constexpr ScrollerGeometry kWindowScrollerGeometry{15, 15, 15, 0, 15};

class CActiveScroller : public CScroller {
 public:
  explicit CActiveScroller(const ui::PaneDescription& description)
      : CScroller(description, kBothBars, kWindowScrollerGeometry) {}
};

}  // namespace vorne::widgets
