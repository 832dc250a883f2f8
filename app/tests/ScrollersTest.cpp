// The scrollers: the bar's range and value from the scrolled view, arrow
// and page steps, the view following the thumb live, the user toolbar's
// step counter and scrollers without a bar.
#include "app/widgets/Scrollers.h"
#include "app/widgets/WidgetMessages.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/ScrollBarParts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorne::widgets {
namespace {

using namespace ui;

constexpr PaneIDT kScrolledID = 77;

// A view of a given image, scrolled along the horizontal axis.
class ImageView : public LPane, public ScrollableView {
 public:
  explicit ImageView(const PaneDescription& d) : LPane(d) {}
  ScrollExtent Extent(ScrollAxis) const override { return extent; }
  void ScrollPinnedBy(ScrollAxis, long pixels) override {
    const long last = std::max(0L, extent.image - extent.frame);
    extent.position =
        std::clamp(extent.position + pixels, std::min(0L, extent.position), std::max(last, extent.position));
    ++scrolls;
  }
  ScrollExtent extent;
  int scrolls = 0;
};

// The user toolbar's view: it counts the units it is scrolled by steps.
class ToolbarView : public ImageView, public ToolbarStepCounter {
 public:
  using ImageView::ImageView;
  void AddScrollSteps(long steps) override { counter += steps; }
  long counter = 0;
};

template <typename View>
struct Scrolled {
  std::unique_ptr<CScroller> scroller;
  View* view = nullptr;
};

template <typename View = ImageView>
Scrolled<View> Make(ScrollAxis axis, ScrollExtent extent, short firstIndent = 0) {
  PaneDescription d;
  d.classId = axis == ScrollAxis::kHorizontal ? kClassHorizontalScroller : kClassVerticalScroller;
  d.frame = {0, 0, 60, 200};
  d.classData = {firstIndent, 20, firstIndent, 0, kScrolledID};
  Scrolled<View> out;
  if (axis == ScrollAxis::kHorizontal)
    out.scroller = std::make_unique<CHorizontalScroller>(d);
  else
    out.scroller = std::make_unique<CVerticalScroller>(d);
  PaneDescription v;
  v.id = kScrolledID;
  v.frame = {1, 1, 43, 199};
  out.view = static_cast<View*>(out.scroller->AddSubPane(std::make_unique<View>(v)));
  out.view->extent = extent;
  out.scroller->AdjustScrollBars();
  return out;
}

TEST(Scrollers, TheBarCoversWhatLiesOutsideTheFrame) {
  const struct {
    const char* what;
    ScrollExtent extent;  // unit, frame, image, position
    std::int32_t max, value;
  } cases[] = {
      {"narrow image", {10, 100, 60, 0}, 0, 0},
      {"wide image at the start", {10, 100, 250, 0}, 15, 0},
      {"scrolled part way", {10, 100, 250, 35}, 15, 4},
      {"scrolled to the end", {10, 100, 250, 150}, 15, 15},
      {"negative position, overhang larger", {10, 100, 250, -20}, 17, 0},
      {"negative position, hidden part larger", {10, 100, 50, -80}, 8, 0},
  };
  for (const auto& c : cases)
    for (ScrollAxis axis : {ScrollAxis::kHorizontal, ScrollAxis::kVertical}) {
      auto s = Make(axis, c.extent);
      ASSERT_NE(s.scroller->Bar(), nullptr);
      EXPECT_EQ(s.scroller->Bar()->GetMaxValue(), c.max) << c.what;
      EXPECT_EQ(s.scroller->Bar()->GetValue(), c.value) << c.what;
    }
}

TEST(Scrollers, StepsMoveByUnitsAndPages) {
  const struct {
    ScrollExtent extent;
    std::int16_t part;
    long position;
  } cases[] = {
      {{10, 100, 400, 50}, kPartDownButton, 60},
      {{10, 100, 400, 50}, kPartUpButton, 40},
      {{10, 100, 400, 50}, kPartPageDown, 140},  // a page keeps one unit: 9 units
      {{10, 100, 400, 150}, kPartPageUp, 60},
      {{10, 15, 400, 50}, kPartPageDown, 60},  // a frame under two units pages by one
      {{10, 15, 400, 50}, kPartPageUp, 40},
      {{10, 100, 400, 50}, 129, 50},  // not a step
  };
  for (const auto& c : cases) {
    auto s = Make(ScrollAxis::kHorizontal, c.extent);
    std::int16_t part = c.part;
    s.scroller->Bar()->BroadcastMessage(kMessageScrollBarPart, &part);
    EXPECT_EQ(s.view->extent.position, c.position) << c.part;
  }
}

TEST(Scrollers, OnlyTheToolbarsArrowStepsCount) {
  auto toolbar = Make<ToolbarView>(ScrollAxis::kHorizontal, {34, 200, 1000, 0});
  std::int16_t arrow = kPartDownButton;
  toolbar.scroller->Bar()->BroadcastMessage(kMessageScrollBarPart, &arrow);
  EXPECT_EQ(toolbar.view->counter, 1);
  // A thumb drag moves the view live and counts nothing.
  toolbar.scroller->Bar()->SetValue(5);
  EXPECT_EQ(toolbar.view->extent.position, 5 * 34);
  toolbar.scroller->Bar()->SetValue(7);
  EXPECT_EQ(toolbar.view->extent.position, 7 * 34);
  EXPECT_EQ(toolbar.view->counter, 1);
  // The vertical scroller never counts.
  auto vertical = Make<ToolbarView>(ScrollAxis::kVertical, {34, 200, 1000, 0});
  vertical.scroller->Bar()->BroadcastMessage(kMessageScrollBarPart, &arrow);
  EXPECT_EQ(vertical.view->extent.position, 34);
  EXPECT_EQ(vertical.view->counter, 0);
}

TEST(Scrollers, ANegativeIndentGivesNoBarAndNoScrolling) {
  for (ScrollAxis axis : {ScrollAxis::kHorizontal, ScrollAxis::kVertical}) {
    auto s = Make(axis, {10, 100, 400, 0}, -1);
    EXPECT_EQ(s.scroller->Bar(), nullptr);
    EXPECT_EQ(s.scroller->SubPanes().size(), 1u) << "only the scrolled view";
    s.scroller->Scroll(kPartDownButton);
    EXPECT_EQ(s.view->scrolls, 0);
  }
}

TEST(Scrollers, BarsAndSubviewsSitWhereTheyBelong) {
  auto h = Make(ScrollAxis::kHorizontal, {10, 100, 400, 0});
  EXPECT_EQ(h.scroller->Bar()->GetPaneID(), -3);
  EXPECT_EQ(h.scroller->Bar()->Frame(), (Rect{44, 0, 54, 180}));
  h.scroller->ExpandSubPane(*h.view, true, true);
  EXPECT_EQ(h.view->Frame(), (Rect{1, 1, 44, 199}));
  auto v = Make(ScrollAxis::kVertical, {10, 100, 400, 0}, 5);
  EXPECT_EQ(v.scroller->Bar()->GetPaneID(), -4);
  EXPECT_EQ(v.scroller->Bar()->Frame(), (Rect{5, 188, 60, 200}));
  v.scroller->ExpandSubPane(*v.view, true, false);
  EXPECT_EQ(v.view->Frame(), (Rect{1, 1, 43, 184}));
  // Without a view the bar has no range.
  PaneDescription d;
  d.classId = kClassHorizontalScroller;
  d.frame = {0, 0, 60, 200};
  d.classData = {0, 0, 0, 0, 4242};
  CHorizontalScroller lonely(d);
  lonely.AdjustScrollBars();
  EXPECT_EQ(lonely.Bar()->GetMaxValue(), 0);
  lonely.Scroll(kPartDownButton);
  EXPECT_EQ(lonely.Bar()->GetValue(), 0);
}

TEST(Scrollers, WindowDescriptionsMakeThem) {
  URegistrar::RegisterStandardClasses();
  RegisterWidgetClasses();
  PaneDescription d;
  d.classId = kClassVerticalScroller;
  d.frame = {0, 0, 60, 200};
  d.classData = {0, 0, 0, 0, kScrolledID};
  std::unique_ptr<LPane> made = URegistrar::CreatePaneTree(d);
  EXPECT_NE(dynamic_cast<CVerticalScroller*>(made.get()), nullptr);
  URegistrar::Reset();
}

}  // namespace
}  // namespace vorne::widgets
