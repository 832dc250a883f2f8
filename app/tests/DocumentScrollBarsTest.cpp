// The document window's scroll bars: they appear for an equation larger than
// the window and follow the caret as a row is typed and the caret goes back;
// an image shorter than the frame still adjusts them when the view scrolls;
// clicks and thumb drags on them move the view; resizing the window and
// zooming in keep them in step.
#include "app/application/WindowCommandNumbers.h"
#include "app/tests/DocumentWindowTestSupport.h"
#include "app/view/ViewRatePresets.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/ScrollBarParts.h"

#include <cstdlib>

namespace vorne::test {
namespace {

using widgets::ScrollAxis;

constexpr ScrollAxis kAcross = ScrollAxis::kHorizontal;
constexpr ScrollAxis kDown = ScrollAxis::kVertical;

// (x/y)/(x/y) = a row of letters: at 800 % taller and wider than the pane.
const std::string kStackAndRow =
    "\\B{\\T(6){\\B{\\T(6){\\B{\\C(x)}\\B{\\C(y)}\\V(23)}}\\B{\\T(6){\\B{\\C(x)}\\B{\\C(y)}\\V(23)}}\\V(23)}"
    "\\C(=abcdefghijklmnop)}";

class DocumentScrollBarsTest : public DocumentWindowTest {
 public:
  ui::LScrollBar& Bar(ScrollAxis axis) {
    widgets::CScroller* scroller = Window().Scroller();
    EXPECT_NE(scroller, nullptr);
    return *scroller->Bar(axis);
  }
  widgets::ScrollExtent Extent(ScrollAxis axis) { return View().Extent(axis); }
  long FrameWidth() { return View().Frame().right - View().Frame().left; }
  long FrameHeight() { return View().Frame().bottom - View().Frame().top; }
  // What the bar shows agrees with where the view stands and what the image is.
  void ExpectBarFollowsView(ScrollAxis axis) {
    const widgets::ScrollExtent e = Extent(axis);
    const long hidden = std::max(0L, e.image - e.frame);
    const long range = std::max(hidden, std::labs(e.position));
    EXPECT_EQ(Bar(axis).GetMaxValue(), (range + e.unit - 1) / e.unit);
    EXPECT_EQ(Bar(axis).GetValue(), e.position > 0 ? (e.position + e.unit - 1) / e.unit : 0);
    EXPECT_EQ(Bar(axis).PageSize(), e.frame / e.unit);
  }
  // The caret lies inside what the pane shows.
  void ExpectCaretInView() {
    const HRect& box = Edit().m_CaretFrame;
    const long x = box.left + Edit().m_CaretX;
    EXPECT_GE(x, View().OffsetX());
    EXPECT_LE(x, View().OffsetX() + FrameWidth());
    // A caret taller than the pane shows in part.
    EXPECT_LT(box.top + Edit().m_CaretBounds.top, View().OffsetY() + FrameHeight());
    EXPECT_GT(box.top + Edit().m_CaretBounds.bottom, View().OffsetY());
  }
  void PressKey(std::uint16_t keyCode) {
    ui::KeyPress key;
    key.keyCode = keyCode;
    Window().HandleKeyPress(key);
  }
  // Types a row until the equation is `overhang` pixels wider than the pane.
  void TypeLongRow(long overhang) {
    for (int k = 0; k < 400 && View().ImageWidth() < FrameWidth() + overhang; ++k) Type("x+");
    ASSERT_GE(View().ImageWidth(), FrameWidth() + overhang);
  }
  void Zoom(short rate) {
    for (const ViewRatePreset& preset : kViewRatePresets)
      if (preset.rate == rate) {
        ASSERT_TRUE(Window().ObeyCommand(preset.command, nullptr));
      }
    ASSERT_EQ(View().ViewRate(), rate);
  }
};

TEST_F(DocumentScrollBarsTest, TheViewSitsInTheScrollerBesideItsTwoBars) {
  widgets::CScroller* scroller = Window().Scroller();
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(View().GetSuperView(), scroller);
  EXPECT_EQ(View().Scroller(), scroller);
  const Rect& s = scroller->Frame();
  const Rect& v = View().Frame();
  EXPECT_EQ(v.right, s.right - s.left - Bar(kDown).Frame().right + Bar(kDown).Frame().left);
  EXPECT_EQ(v.bottom, s.bottom - s.top - Bar(kAcross).Frame().bottom + Bar(kAcross).Frame().top);
  EXPECT_EQ(Bar(kDown).Frame().left, v.right) << "the vertical bar along the view's right edge";
  EXPECT_EQ(Bar(kAcross).Frame().top, v.bottom) << "the horizontal bar along its bottom edge";
  // An empty equation fits: neither bar has anywhere to go.
  EXPECT_EQ(Bar(kAcross).GetMaxValue(), 0);
  EXPECT_EQ(Bar(kDown).GetMaxValue(), 0);
}

TEST_F(DocumentScrollBarsTest, ALongRowGetsAHorizontalBarThatFollowsTheCaret) {
  TypeLongRow(300);
  ExpectCaretInView();
  ExpectBarFollowsView(kAcross);
  EXPECT_GT(Bar(kAcross).GetMaxValue(), 0);
  EXPECT_EQ(Bar(kAcross).GetValue(), Bar(kAcross).GetMaxValue()) << "scrolled to the caret at the row's end";
  EXPECT_EQ(Bar(kDown).GetMaxValue(), 0) << "one row is not taller than the pane";
  // Back to the row's start: the view and its bar follow the caret there.
  PressKey(ui::kKeyCodeHome);
  ExpectCaretInView();
  ExpectBarFollowsView(kAcross);
  EXPECT_EQ(Bar(kAcross).GetValue(), 0) << "the margin before the row shows";
  // And to its end again.
  PressKey(ui::kKeyCodeEnd);
  ExpectCaretInView();
  ExpectBarFollowsView(kAcross);
  EXPECT_EQ(Bar(kAcross).GetValue(), Bar(kAcross).GetMaxValue()) << "the margin after the row shows";
}

TEST_F(DocumentScrollBarsTest, ClicksAndThumbDragsOnABarMoveTheView) {
  TypeLongRow(600);
  PressKey(ui::kKeyCodeHome);
  const long start = View().OffsetX();
  const long page = FrameWidth() / kEquationScrollUnit;
  const struct {
    const char* what;
    std::int16_t part;  // 0: the thumb is dragged to value 3
    long moved;         // from the row's start, in pixels
  } cases[] = {
      {"right arrow", ui::kPartDownButton, kEquationScrollUnit},
      {"page right keeps one unit of what showed", ui::kPartPageDown, (page - 1) * kEquationScrollUnit},
      {"thumb", 0, 3 * kEquationScrollUnit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    View().ScrollPinnedBy(kAcross, start - View().OffsetX());
    ASSERT_EQ(View().OffsetX(), start);
    if (c.part == 0) {
      Bar(kAcross).SetValue(3);
    } else {
      std::int16_t part = c.part;
      Bar(kAcross).BroadcastMessage(ui::kMessageScrollBarPart, &part);
    }
    EXPECT_EQ(View().OffsetX() - start, c.moved);
    EXPECT_EQ(View().OffsetY(), Edit().m_Root->m_Frame.top - kEquationViewMargin) << "the other axis stays";
    ExpectBarFollowsView(kAcross);
  }
  // Left of the start nothing moves; past the end the view stops at the image's edge.
  View().ScrollPinnedBy(kAcross, start - View().OffsetX());
  std::int16_t left = ui::kPartUpButton;
  Bar(kAcross).BroadcastMessage(ui::kMessageScrollBarPart, &left);
  EXPECT_EQ(View().OffsetX(), start);
  Bar(kAcross).SetValue(Bar(kAcross).GetMaxValue());
  const widgets::ScrollExtent e = Extent(kAcross);
  EXPECT_EQ(e.position, e.image - e.frame);
}

TEST_F(DocumentScrollBarsTest, ScrollingAShortImageAdjustsTheBarsAndATallOneLeavesThemToTheScroller) {
  // One line: its image is shorter than the pane. A scroll that leaves it
  // out of place (the mouse's drag does this) gives the vertical bar a range
  // that brings it back.
  Open("\\B{\\C(ab)}");
  ASSERT_LT(View().ImageHeight(), FrameHeight());
  View().ScrollImageBy(0, 40);
  ExpectBarFollowsView(kDown);
  EXPECT_EQ(Bar(kDown).GetMaxValue(), (40 + kEquationScrollUnit - 1) / kEquationScrollUnit);
  Bar(kDown).SetValue(0);
  EXPECT_EQ(View().OffsetY(), Edit().m_Root->m_Frame.top - kEquationViewMargin) << "the thumb brought it back";

  // A stack taller than the pane: the view's own scroll leaves the bars as
  // the scroller set them.
  Open(kStackAndRow);
  Zoom(800);
  ASSERT_GT(View().ImageHeight(), FrameHeight());
  const std::int32_t before = Bar(kDown).GetValue();
  View().ScrollImageBy(0, 2 * kEquationScrollUnit);
  EXPECT_EQ(Bar(kDown).GetValue(), before);
}

TEST_F(DocumentScrollBarsTest, ZoomingTo800PercentGivesBothBarsARangeAndKeepsTheCaretInView) {
  Open(kStackAndRow);
  Zoom(800);
  ASSERT_GT(View().ImageWidth(), FrameWidth());
  ASSERT_GT(View().ImageHeight(), FrameHeight());
  ExpectCaretInView();
  for (ScrollAxis axis : {kAcross, kDown}) {
    ExpectBarFollowsView(axis);
    EXPECT_GT(Bar(axis).GetMaxValue(), 0);
  }
  // Back at 100 % it fits again: the view goes back to show all of it.
  Zoom(100);
  ExpectCaretInView();
  for (ScrollAxis axis : {kAcross, kDown}) {
    ExpectBarFollowsView(axis);
    EXPECT_EQ(Bar(axis).GetMaxValue(), 0);
    EXPECT_EQ(Extent(axis).position, 0);
  }
}

TEST_F(DocumentScrollBarsTest, ResizingTheWindowMovesTheBarsAndChangesWhatTheyCover) {
  TypeLongRow(200);
  const Rect window = Window().Frame();
  const long width = FrameWidth(), height = FrameHeight();
  const struct {
    const char* what;
    int dw, dh;
  } cases[] = {{"wider and taller", 400, 150}, {"narrower", -200, 0}, {"as it was", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ResizeWindow(Window(), window.right - window.left + c.dw, window.bottom - window.top + c.dh);
    EXPECT_EQ(Window().Frame().top, window.top) << "the top-left stays";
    EXPECT_EQ(Window().Frame().left, window.left);
    EXPECT_EQ(FrameWidth(), width + c.dw);
    EXPECT_EQ(FrameHeight(), height + c.dh);
    EXPECT_EQ(Bar(kDown).Frame().left, View().Frame().right);
    EXPECT_EQ(Bar(kAcross).Frame().top, View().Frame().bottom);
    EXPECT_EQ(Bar(kAcross).Frame().right, View().Frame().right);
    ExpectBarFollowsView(kAcross);
    ExpectBarFollowsView(kDown);
  }
  // Wide enough for the whole row: nothing is left to scroll to.
  ui::ResizeWindow(Window(), window.right - window.left + View().ImageWidth(), window.bottom - window.top);
  PressKey(ui::kKeyCodeHome);
  EXPECT_EQ(Bar(kAcross).GetMaxValue(), 0);
  // Never smaller than the least size.
  ui::ResizeWindow(Window(), 1, 1);
  const Point least = Window().LeastContentSize();
  EXPECT_EQ(Window().Frame().right - Window().Frame().left, least.h);
  EXPECT_EQ(Window().Frame().bottom - Window().Frame().top, least.v);
  EXPECT_GT(FrameWidth(), 0);
  EXPECT_GT(FrameHeight(), 0);
}

}  // namespace
}  // namespace vorne::test
