// The document window's scroll bars used as a person uses them on a real X
// display: a long typed row gets a horizontal bar that follows the caret to
// either end, a press on the bar's arrow moves the view, a window made wider
// by the window manager needs less scrolling, a zoom to 800 % lengthens the
// bar's range and one to 3200 % gives both bars a range. Each state is kept
// as a screenshot.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "DocumentScrollBars.h"
#include "app/view/ViewRatePresets.h"
#include "platform/ui/qt/QtTestDriver.h"

using namespace vorne;
using namespace vorne::desktoptest;
using widgets::ScrollAxis;

namespace {

// The window as the X server shows it, once the program's drawing reached it.
void Keep(QWidget& window, const std::string& name) {
  Settle(400);
  GrabScreen(window.frameGeometry())
      .save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/x11-scroll-" + name + ".png"));
}

}  // namespace

TEST(DesktopOnX, ScrollBarsFollowTypingClicksResizingAndZooming) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-scroll");
  struct Seen {
    bool typedToEnd = false, backAtStart = false, stepped = false, lessAfterWider = false;
    bool furtherAt800 = false, bothAt3200 = false;
    bool caretShownAtEnd = false;
    int maxBefore = 0, maxAfter = 0;
    long arrowStep = 0;
  } seen;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& window = *ActiveDocumentWindow();
        EquationViewPane& view = *window.View();
        QWidget& widget = *WidgetOf(window);
        QScrollBar* across = QtScrollBar(window, ScrollAxis::kHorizontal);
        QScrollBar* down = QtScrollBar(window, ScrollAxis::kVertical);
        ASSERT_NE(across, nullptr);
        ASSERT_NE(down, nullptr);
        Keep(widget, "empty");

        // A row far wider than the window: the bar's thumb ends at the right.
        XType("a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q+r+s+t+u+v+w+x+y+z");
        seen.typedToEnd =
            WaitUntil([&] { return across->maximum() > 0 && across->value() == across->maximum(); }, 10000);
        const HRect& box = view.Edit()->m_CaretFrame;
        const long caretX = box.left + view.Edit()->m_CaretX - view.OffsetX();
        seen.caretShownAtEnd = caretX >= 0 && caretX <= view.Frame().right - view.Frame().left;
        Keep(widget, "typed");

        // Home takes the caret, the view and the thumb back to the start.
        XKey("Home");
        seen.backAtStart = WaitUntil([&] { return across->value() == 0; });
        Keep(widget, "home");

        // A press on the bar's right arrow moves the view on by a unit.
        const long before = view.OffsetX();
        XClickAt(across->mapToGlobal(QPoint(across->width() - across->height() / 2, across->height() / 2)));
        seen.stepped =
            WaitUntil([&] { return view.OffsetX() == before + kEquationScrollUnit && across->value() == 1; });
        seen.arrowStep = view.OffsetX() - before;
        Keep(widget, "stepped");

        // The window manager makes the window 300 pixels wider.
        const int maxBefore = across->maximum();
        RunTool({"xdotool", "windowsize", std::to_string(widget.winId()), std::to_string(widget.width() + 300),
                 std::to_string(widget.height())});
        seen.lessAfterWider = WaitUntil([&] { return across->maximum() < maxBefore; });
        seen.maxBefore = maxBefore;
        seen.maxAfter = across->maximum();
        Keep(widget, "wider");

        // 800 %: the row reaches further; 3200 %: it is taller than the window too.
        auto zoom = [&](short rate) {
          for (const ViewRatePreset& preset : kViewRatePresets)
            if (preset.rate == rate) ui::drive::ChooseMenuItem(window, preset.command);
        };
        zoom(800);
        seen.furtherAt800 = WaitUntil([&] { return across->maximum() > seen.maxAfter; });
        Keep(widget, "800-percent");
        zoom(3200);
        seen.bothAt3200 = WaitUntil([&] { return across->maximum() > 0 && down->maximum() > 0; });
        Keep(widget, "3200-percent");
        view.Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_TRUE(seen.typedToEnd) << "the thumb follows the caret to the row's end";
  EXPECT_TRUE(seen.caretShownAtEnd);
  EXPECT_TRUE(seen.backAtStart);
  EXPECT_TRUE(seen.stepped) << "the arrow moved the view by " << seen.arrowStep;
  EXPECT_TRUE(seen.lessAfterWider) << seen.maxBefore << " before, " << seen.maxAfter << " after";
  EXPECT_TRUE(seen.furtherAt800);
  EXPECT_TRUE(seen.bothAt3200);
}
