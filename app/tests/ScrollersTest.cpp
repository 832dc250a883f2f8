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

// Written both into the scroller's class data and into the scrolled pane's ID; the scroller finds
// its view by this match.
constexpr PaneIDT kScrolledID = 77;

// A view of a given image, scrolled along the horizontal axis.
class ImageView : public LPane, public ScrollableView {
 public:
  explicit ImageView(const PaneDescription& d) : LPane(d) {}
  ScrollExtent Extent(ScrollAxis) const override { return extent; }
  // Pins the position between 0 and the last full frame, but widens the range to a position
  // already outside it, which may come back yet not go further out. With image 250 and frame 100
  // the last position is 150: 145 + 10 gives 150. From -20, a step of -10 stays at -20 and one of
  // +10 gives -10.
  void ScrollPinnedBy(ScrollAxis, long pixels) override {
    const long last = std::max(0L, extent.image - extent.frame);
    extent.position =
        std::clamp(extent.position + pixels, std::min(0L, extent.position), std::max(last, extent.position));
    // Counts calls, even those that move nothing, so a test can tell that the scroller never
    // asked.
    ++scrolls;
  }
  ScrollExtent extent;
  int scrolls = 0;
};

// The user toolbar's view: it counts the units it is scrolled by steps.
class ToolbarView : public ImageView, public ToolbarStepCounter {
 public:
  using ImageView::ImageView;
  // Kept apart from the position, so a test sees whether a move was reported as steps or only as
  // pixels.
  void AddScrollSteps(long steps) override { counter += steps; }
  long counter = 0;
};

// The scroller owns the view; the plain pointer is good only as long as the scroller lives.
template <typename View>
struct Scrolled {
  std::unique_ptr<CScroller> scroller;
  View* view = nullptr;
};

// Builds a scroller of either axis, 200 wide and 60 high, with one scrolled view in it.
// firstIndent goes to the first indent of both axes, so one value, -1 for example, works for
// whichever scroller is made.
template <typename View = ImageView>
Scrolled<View> Make(ScrollAxis axis, ScrollExtent extent, short firstIndent = 0) {
  PaneDescription d;
  d.classId = axis == ScrollAxis::kHorizontal ? kClassHorizontalScroller : kClassVerticalScroller;
  d.frame = {0, 0, 60, 200};
  // Two indents for the horizontal bar, two for the vertical one, then the ID of the scrolled
  // view. The 20 shortens the horizontal bar at its right end.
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
  // The view joins the scroller with an empty extent, so the bar must be adjusted again once the
  // real one is set.
  out.view->extent = extent;
  out.scroller->AdjustScrollBars();
  return out;
}

// The range is what lies outside the frame, in units: (250 - 100) / 10 = 15, and position 35
// rounds up to value 4. A negative position adds to it: (150 + 20) / 10 = 17, at value 0. With
// image 50 at -80, the 80 hidden pixels alone give 8.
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

// A frame of 100 shows 10 units and a page moves 9 of them: 50 + 90 = 140 downwards, 150 - 90 = 60
// upwards.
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
    // The message carries a pointer to a part code that may be written to, hence a copy of the
    // constant table entry.
    std::int16_t part = c.part;
    // Sends what a press on the bar would send, so the step runs through the scroller's own
    // message handling without a mouse.
    s.scroller->Bar()->BroadcastMessage(kMessageScrollBarPart, &part);
    EXPECT_EQ(s.view->extent.position, c.position) << c.part;
  }
}

// The unit is 34, so one arrow step moves 34 pixels and adds 1 to the counter, while bar values
// translate to position as value times 34.
TEST(Scrollers, OnlyTheToolbarsArrowStepsCount) {
  auto toolbar = Make<ToolbarView>(ScrollAxis::kHorizontal, {34, 200, 1000, 0});
  std::int16_t arrow = kPartDownButton;
  toolbar.scroller->Bar()->BroadcastMessage(kMessageScrollBarPart, &arrow);
  EXPECT_EQ(toolbar.view->counter, 1);
  // A thumb drag moves the view live and counts nothing.
  toolbar.scroller->Bar()->SetValue(5);
  EXPECT_EQ(toolbar.view->extent.position, 5 * 34);
  // A second value shows that the view is set to the place the thumb names, not moved by that much
  // more: 7 * 34, not 12 * 34.
  toolbar.scroller->Bar()->SetValue(7);
  EXPECT_EQ(toolbar.view->extent.position, 7 * 34);
  EXPECT_EQ(toolbar.view->counter, 1);
  // The vertical scroller never counts.
  auto vertical = Make<ToolbarView>(ScrollAxis::kVertical, {34, 200, 1000, 0});
  vertical.scroller->Bar()->BroadcastMessage(kMessageScrollBarPart, &arrow);
  EXPECT_EQ(vertical.view->extent.position, 34);
  EXPECT_EQ(vertical.view->counter, 0);
}

// Adjusting the bars inside Make and scrolling by hand must both get along without a bar.
TEST(Scrollers, ANegativeIndentGivesNoBarAndNoScrolling) {
  for (ScrollAxis axis : {ScrollAxis::kHorizontal, ScrollAxis::kVertical}) {
    auto s = Make(axis, {10, 100, 400, 0}, -1);
    EXPECT_EQ(s.scroller->Bar(), nullptr);
    EXPECT_EQ(s.scroller->SubPanes().size(), 1u) << "only the scrolled view";
    s.scroller->Scroll(kPartDownButton);
    EXPECT_EQ(s.view->scrolls, 0);
  }
}

// Rectangles are top, left, bottom, right, in the scroller's own coordinates. The horizontal bar
// ends at 200 - 20 = 180; the vertical one starts at its top indent of 5.
TEST(Scrollers, BarsAndSubviewsSitWhereTheyBelong) {
  auto h = Make(ScrollAxis::kHorizontal, {10, 100, 400, 0});
  EXPECT_EQ(h.scroller->Bar()->GetPaneID(), -3);
  EXPECT_EQ(h.scroller->Bar()->Frame(), (Rect{44, 0, 54, 180}));
  h.scroller->ExpandSubPane(*h.view, true, true);
  // The bottom grows from 43 to 44, which is the bar's top edge, so view and bar meet without
  // overlapping.
  EXPECT_EQ(h.view->Frame(), (Rect{1, 1, 44, 199}));
  auto v = Make(ScrollAxis::kVertical, {10, 100, 400, 0}, 5);
  EXPECT_EQ(v.scroller->Bar()->GetPaneID(), -4);
  EXPECT_EQ(v.scroller->Bar()->Frame(), (Rect{5, 188, 60, 200}));
  // Only the width may change here: the right edge moves in from 199 to 184 to clear the bar at
  // 188, and the bottom stays at 43.
  v.scroller->ExpandSubPane(*v.view, true, false);
  EXPECT_EQ(v.view->Frame(), (Rect{1, 1, 43, 184}));
  // Without a view the bar has no range.
  PaneDescription d;
  d.classId = kClassHorizontalScroller;
  d.frame = {0, 0, 60, 200};
  // No pane with this ID is ever added, so the scroller has a bar but nothing to ask for an
  // extent.
  d.classData = {0, 0, 0, 0, 4242};
  CHorizontalScroller lonely(d);
  lonely.AdjustScrollBars();
  EXPECT_EQ(lonely.Bar()->GetMaxValue(), 0);
  lonely.Scroll(kPartDownButton);
  EXPECT_EQ(lonely.Bar()->GetValue(), 0);
}

// A view scrolled along both axes, each with its own extent.
class PlaneView : public LPane, public ScrollableView {
 public:
  explicit PlaneView(const PaneDescription& d) : LPane(d) {}
  ScrollExtent Extent(ScrollAxis axis) const override { return extents[Index(axis)]; }
  // Pins strictly between 0 and the last full frame, with no allowance for a position that starts
  // outside, and touches only the extent of the given axis.
  void ScrollPinnedBy(ScrollAxis axis, long pixels) override {
    ScrollExtent& e = extents[Index(axis)];
    e.position = std::clamp(e.position + pixels, 0L, std::max(0L, e.image - e.frame));
  }
  static std::size_t Index(ScrollAxis axis) { return axis == ScrollAxis::kHorizontal ? 0 : 1; }
  ScrollExtent extents[2];
};

struct Active {
  std::unique_ptr<CActiveScroller> scroller;
  PlaneView* view = nullptr;
};

// Builds an active scroller 500 wide and 300 high with its view in place. The indents of 15 keep
// each bar out of the corner where the two would cross, and the view's 485 by 285 is what the bars
// leave free.
Active MakeActive(ScrollExtent across, ScrollExtent down) {
  PaneDescription d;
  d.classId = kClassActiveScroller;
  d.frame = {30, 0, 330, 500};
  d.classData = {0, 15, 0, 15, kScrolledID};
  Active out;
  out.scroller = std::make_unique<CActiveScroller>(d);
  PaneDescription v;
  v.id = kScrolledID;
  v.frame = {0, 0, 285, 485};
  out.view = static_cast<PlaneView*>(out.scroller->AddSubPane(std::make_unique<PlaneView>(v)));
  out.view->extents[0] = across;
  out.view->extents[1] = down;
  out.scroller->AdjustScrollBars();
  return out;
}

TEST(Scrollers, TheActiveScrollerHasABarAlongEachEdgeAndTheViewBesideThem) {
  auto a = MakeActive({16, 485, 2000, 0}, {16, 285, 100, 0});
  ASSERT_NE(a.scroller->Bar(ScrollAxis::kHorizontal), nullptr);
  ASSERT_NE(a.scroller->Bar(ScrollAxis::kVertical), nullptr);
  // The scroller's own top of 30 does not appear: its height of 300 puts the bar at 285 to 300.
  EXPECT_EQ(a.scroller->Bar(ScrollAxis::kHorizontal)->Frame(), (Rect{285, 0, 300, 485}));
  EXPECT_EQ(a.scroller->Bar(ScrollAxis::kVertical)->Frame(), (Rect{0, 485, 285, 500}));
  a.scroller->ExpandSubPane(*a.view, true, true);
  EXPECT_EQ(a.view->Frame(), (Rect{0, 0, 285, 485}));
  // The wide image scrolls across; the short one does not scroll down.
  EXPECT_EQ(a.scroller->Bar(ScrollAxis::kHorizontal)->GetMaxValue(), 95);  // (2000 - 485) / 16, rounded up
  // An image of 100 fits into the 285 pixels of the frame, so this bar has nothing to scroll.
  EXPECT_EQ(a.scroller->Bar(ScrollAxis::kVertical)->GetMaxValue(), 0);
  // A page is what the frame shows, in units: the thumb's share of the bar.
  EXPECT_EQ(a.scroller->Bar(ScrollAxis::kHorizontal)->PageSize(), 485 / 16);
  EXPECT_EQ(a.scroller->Bar(ScrollAxis::kVertical)->PageSize(), 285 / 16);
  // A grown frame moves the bars to the new edges.
  a.scroller->SetFrame({30, 0, 430, 700});
  // Setting the frame is followed by this call, which lays the bars out again: 400 high gives 385
  // to 400, 700 wide gives 685 to 700.
  a.scroller->FrameChanged();
  EXPECT_EQ(a.scroller->Bar(ScrollAxis::kHorizontal)->Frame(), (Rect{385, 0, 400, 685}));
  EXPECT_EQ(a.scroller->Bar(ScrollAxis::kVertical)->Frame(), (Rect{0, 685, 385, 700}));
}

// Both images are larger than the frame here, so either axis could move; the position of the other
// axis must still be 0 after each action.
TEST(Scrollers, EachBarOfTheActiveScrollerMovesItsOwnAxis) {
  const struct {
    ScrollAxis bar;
    std::int16_t part;  // 0: the thumb is dragged to value 7
    long across, down;  // the positions afterwards
  } cases[] = {
      {ScrollAxis::kHorizontal, kPartDownButton, 16, 0},
      {ScrollAxis::kHorizontal, kPartPageDown, 16 * 29, 0},  // a page of 30 units keeps one
      {ScrollAxis::kVertical, kPartDownButton, 0, 16},
      {ScrollAxis::kVertical, kPartPageDown, 0, 16 * 16},  // a page of 17 units keeps one
      {ScrollAxis::kHorizontal, 0, 7 * 16, 0},
      {ScrollAxis::kVertical, 0, 0, 7 * 16},
  };
  for (const auto& c : cases) {
    auto a = MakeActive({16, 485, 2000, 0}, {16, 285, 3000, 0});
    LScrollBar* bar = a.scroller->Bar(c.bar);
    if (c.part == 0) {
      // Stands for a thumb drag: the value is in units, so 7 puts the view at 7 * 16 = 112 pixels.
      bar->SetValue(7);
    } else {
      std::int16_t part = c.part;
      bar->BroadcastMessage(kMessageScrollBarPart, &part);
    }
    EXPECT_EQ(a.view->extents[0].position, c.across) << c.part;
    EXPECT_EQ(a.view->extents[1].position, c.down) << c.part;
  }
}

// Goes through the registrar, as a window description does, and checks the class that comes out.
// The zero indents are not negative, so the active scroller gets both bars.
TEST(Scrollers, WindowDescriptionsMakeThem) {
  URegistrar::RegisterStandardClasses();
  RegisterWidgetClasses();
  PaneDescription d;
  d.classId = kClassVerticalScroller;
  d.frame = {0, 0, 60, 200};
  d.classData = {0, 0, 0, 0, kScrolledID};
  std::unique_ptr<LPane> made = URegistrar::CreatePaneTree(d);
  EXPECT_NE(dynamic_cast<CVerticalScroller*>(made.get()), nullptr);
  d.classId = kClassActiveScroller;
  // The assignment destroys the vertical scroller made before, so no pointer to it may be used
  // from here on.
  made = URegistrar::CreatePaneTree(d);
  auto* active = dynamic_cast<CActiveScroller*>(made.get());
  ASSERT_NE(active, nullptr);
  EXPECT_NE(active->Bar(ScrollAxis::kHorizontal), nullptr);
  EXPECT_NE(active->Bar(ScrollAxis::kVertical), nullptr);
  // The registered classes are shared by the whole process and are cleared for the tests that
  // follow.
  URegistrar::Reset();
}

}  // namespace
}  // namespace vorne::widgets
