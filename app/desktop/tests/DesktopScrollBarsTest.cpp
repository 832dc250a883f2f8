// The document window's scroll bars as Qt shows them: an example zoomed to
// 1600 % gets both bars, their ranges and thumbs those of the view; a page step
// on a bar moves the view; a window made larger needs less scrolling; the
// mouse wheel scrolls and zooms.
#include "DesktopTestSupport.h"
#include "DocumentScrollBars.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/WindowCommandNumbers.h"
#include "app/view/ViewRatePresets.h"
#include "platform/ui/WindowResizing.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace vorne;
using widgets::ScrollAxis;

namespace {

// Saves a screenshot in the build folder, so that "paged" becomes desktop-scroll-paged.png there.
// The pictures are for looking at; no expectation below compares them.
void Keep(const QImage& image, const std::string& name) {
  image.save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/desktop-scroll-" + name + ".png"));
}

}  // namespace

// Everything is measured while the program's loop runs and judged after it has quit. Inside the
// callback an ASSERT leaves only the lambda, and RunProgram still posts quit.
TEST(DesktopScrollBars, AnEquationLargerThanTheWindowGetsBarsThatMoveTheView) {
  desktoptest::TestHome home("scroll-bars");
  const std::string example = std::string(VORNE_SOURCE_DIR) + "/examples/02-quadratic-formula.qxf";
  // The starting values make the checks fail if the callback stops early: a maximum left at -1 is
  // not greater than 0, and two equal offsets are not a move.
  struct Seen {
    int acrossMax = -1, downMax = -1, acrossPage = 0, acrossValue = -1;
    bool acrossShown = false, downShown = false;
    long offsetBefore = 0, offsetAfterPage = 0, offsetPerValue = 0;
    int maxBeforeResize = 0, maxAfterResize = 0;
    QImage zoomed, paged, resized;
  } seen;
  desktoptest::RunProgram(
      {ui::kAEOpenDocuments, {example}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd& window = *theApp->WindowList()[0];
        EquationViewPane& view = *window.View();
        for (const ViewRatePreset& preset : kViewRatePresets)
          if (preset.rate == 1600) {
            // The zoom goes through the menu command that belongs to the 1600 preset, so the
            // command's route to the view is tested along with the bars.
            ASSERT_TRUE(ui::drive::ChooseMenuItem(window, preset.command));
          }
        // Pending events are handled first, so that the bars are read after the zoom has taken
        // effect.
        ui::drive::ProcessEvents();
        QScrollBar* across = desktoptest::QtScrollBar(window, ScrollAxis::kHorizontal);
        QScrollBar* down = desktoptest::QtScrollBar(window, ScrollAxis::kVertical);
        ASSERT_NE(across, nullptr);
        ASSERT_NE(down, nullptr);
        seen.acrossShown = across->isVisible();
        seen.downShown = down->isVisible();
        seen.acrossMax = across->maximum();
        seen.downMax = down->maximum();
        seen.acrossPage = across->pageStep();
        seen.acrossValue = across->value();
        seen.zoomed = ui::drive::GrabWindow(window);
        // A page step, as a press after the thumb makes it, pages the view on.
        seen.offsetBefore = view.OffsetX();
        // The value has to be read before the page step, as the ratio below needs the distance the
        // bar itself moved.
        const int valueBefore = across->value();
        // Qt adds one pageStep to the value and stops at the maximum, so the bar may move by less
        // than a full page.
        across->triggerAction(QAbstractSlider::SliderPageStepAdd);
        ui::drive::ProcessEvents();
        seen.offsetAfterPage = view.OffsetX();
        // View offset moved for each step of the bar: a bar going from 0 to 10 must shift the view
        // by 10 * kEquationScrollUnit. A bar that stood still gives 0 instead of a division by
        // zero.
        seen.offsetPerValue = across->value() > valueBefore
                                  ? (seen.offsetAfterPage - seen.offsetBefore) / (across->value() - valueBefore)
                                  : 0;
        seen.paged = ui::drive::GrabWindow(window);
        // A larger window needs less scrolling.
        seen.maxBeforeResize = across->maximum();
        // The size is changed on the Qt widget behind the window, so the program learns of it
        // through Qt's resize handling.
        auto* widget = static_cast<QWidget*>(window.Peer());
        widget->resize(widget->width() + 300, widget->height() + 100);
        ui::drive::ProcessEvents();
        seen.maxAfterResize = across->maximum();
        seen.resized = ui::drive::GrabWindow(window);
        // Only the modified bit is cleared, the other status bits stay. The document then does not
        // count as changed when RunProgram posts quit right after this callback.
        view.Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  Keep(seen.zoomed, "1600-percent");
  Keep(seen.paged, "paged");
  Keep(seen.resized, "resized");
  EXPECT_TRUE(seen.acrossShown);
  EXPECT_TRUE(seen.downShown);
  EXPECT_GT(seen.acrossMax, 0) << "at 1600 % the formula is wider than the window";
  EXPECT_GT(seen.downMax, 0) << "and taller";
  EXPECT_GT(seen.acrossPage, 1) << "the thumb's share is the part in view";
  EXPECT_GT(seen.offsetAfterPage, seen.offsetBefore) << "the page press moved the view";
  EXPECT_EQ(seen.offsetPerValue, kEquationScrollUnit);
  EXPECT_LT(seen.maxAfterResize, seen.maxBeforeResize) << "300 pixels wider: less to scroll";
}

// The wheel over the equation scrolls it down and up, with Shift sideways,
// and with Alt it zooms the view instead.
TEST(DesktopScrollBars, TheWheelScrollsTheEquationAndWithAltZooms) {
  desktoptest::TestHome home("wheel");
  const std::string example = std::string(VORNE_SOURCE_DIR) + "/examples/02-quadratic-formula.qxf";
  struct Seen {
    long down0 = 0, down1 = 0, down2 = 0, across0 = 0, across1 = 0;
    short rate0 = 0, rate1 = 0;
  } seen;
  desktoptest::RunProgram(
      {ui::kAEOpenDocuments, {example}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd& window = *theApp->WindowList()[0];
        EquationViewPane& view = *window.View();
        for (const ViewRatePreset& preset : kViewRatePresets)
          if (preset.rate == 1600) {
            ASSERT_TRUE(ui::drive::ChooseMenuItem(window, preset.command));
          }
        ui::drive::ProcessEvents();
        QWidget* widget = ui::PaneWidget(view);
        ASSERT_NE(widget, nullptr);
        // Sends one wheel turn to the middle of the equation pane. The delta is vertical whatever
        // the modifier, so moving sideways or zooming is the view's own reading of Shift and Alt.
        // 120 is one notch of an ordinary wheel in Qt's units.
        auto turn = [&](int delta, Qt::KeyboardModifiers modifiers) {
          const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
          QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                            Qt::NoScrollPhase, false);
          QApplication::sendEvent(widget, &wheel);
          ui::drive::ProcessEvents();
        };
        seen.down0 = view.OffsetY();
        turn(-120, Qt::NoModifier);
        seen.down1 = view.OffsetY();
        turn(120, Qt::NoModifier);
        seen.down2 = view.OffsetY();
        // Taken after the vertical turns, so that only the Shift turn can account for a difference
        // from across1.
        seen.across0 = view.OffsetX();
        turn(-120, Qt::ShiftModifier);
        seen.across1 = view.OffsetX();
        seen.rate0 = view.ViewRate();
        turn(-120, Qt::AltModifier);
        seen.rate1 = view.ViewRate();
        view.Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_GT(seen.down1, seen.down0) << "turned towards the user: further down";
  // One notch back undoes one notch forward exactly, with no remainder left in the offset.
  EXPECT_EQ(seen.down2, seen.down0) << "and back";
  EXPECT_GT(seen.across1, seen.across0) << "with Shift: sideways";
  EXPECT_LT(seen.rate1, seen.rate0) << "with Alt: zoomed out";
}
