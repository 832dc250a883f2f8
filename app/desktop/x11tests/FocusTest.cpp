// The keyboard on a real X display: the equation is the window's keyboard
// target at start-up and in every new window, Tab moves between a
// template's slots, and the zoom pop-up takes no keys after it was used.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/application/WindowCommandNumbers.h"
#include "model/CEqPref.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

using namespace vorne;
using namespace vorne::desktoptest;

namespace {

// Changes are thrown away so that the program quits without asking.
void DiscardChanges() {
  for (CEqFrameWnd* window : theApp->WindowList())
    if (window->View() && window->View()->Edit())
      window->View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
}

QComboBox* ZoomPopUp(CEqFrameWnd& window) {
  ui::LPane* pane = window.FindPaneByID(kViewRatePopupID);
  return pane ? qobject_cast<QComboBox*>(ui::PaneWidget(*pane)) : nullptr;
}

}  // namespace

TEST(DesktopOnX, TheFirstKeysAndThoseOfANewWindowGoIntoTheEquation) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-focus");
  std::string first, second;
  std::size_t windows = 0;
  short rateBefore = 0, rateAfterDigit = 0;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd* start = ActiveDocumentWindow();
        rateBefore = start->View()->ViewRate();
        XType("x1");
        first = ContentOf(*start->View());
        rateAfterDigit = start->View()->ViewRate();
        XKey("ctrl+n");
        WaitUntil([&] { return ActiveDocumentWindow() && ActiveDocumentWindow() != start; });
        windows = theApp->WindowList().size();
        if (CEqFrameWnd* made = ActiveDocumentWindow(); made && made != start) {
          XType("y");
          second = ContentOf(*made->View());
        }
        DiscardChanges();
      });
  EXPECT_NE(first.find("\\C(x)\\C(1)"), std::string::npos) << first;
  EXPECT_EQ(rateAfterDigit, rateBefore) << "a digit typed is no zoom";
  EXPECT_EQ(windows, 2u) << "Ctrl+N reached the program";
  EXPECT_NE(second.find("\\C(y)"), std::string::npos) << second;
}

TEST(DesktopOnX, TabMovesBetweenTheSlotsOfAFraction) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-tab");
  std::string content;
  bool sameWindowActive = false;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd* window = ActiveDocumentWindow();
        XKey("ctrl+f");
        XType("1");
        XKey("Tab");
        XType("2");
        XKey("shift+Tab");
        XType("3");
        content = ContentOf(*window->View());
        sameWindowActive = ActiveDocumentWindow() == window;
        DiscardChanges();
      });
  EXPECT_TRUE(sameWindowActive);
  // The numerator (the second slot) first, Tab to the denominator, and
  // Shift+Tab back one stop, to the denominator's start: no key was lost.
  EXPECT_NE(content.find("{\\C(1)}\\V(23)"), std::string::npos) << content;
  EXPECT_NE(content.find("{\\C(32)}"), std::string::npos) << content;
}

TEST(DesktopOnX, AfterChoosingAZoomWithTheMouseTypedDigitsGoIntoTheEquation) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-zoom");
  std::string content;
  short rateChosen = 0, rateAfter = 0;
  bool popUpHasFocus = true;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd* window = ActiveDocumentWindow();
        QComboBox* zoom = ZoomPopUp(*window);
        ASSERT_NE(zoom, nullptr);
        XClickAt(zoom->mapToGlobal(zoom->rect().center()));
        ASSERT_TRUE(WaitUntil([&] { return zoom->view() && zoom->view()->isVisible(); }));
        QAbstractItemView* list = zoom->view();
        const QModelIndex item = list->model()->index(2, 0);  // 200%
        XClickAt(list->viewport()->mapToGlobal(list->visualRect(item).center()));
        WaitUntil([&] { return !list->isVisible(); });
        rateChosen = window->View()->ViewRate();
        popUpHasFocus = zoom->hasFocus();
        XType("a2");
        content = ContentOf(*window->View());
        rateAfter = window->View()->ViewRate();
        DiscardChanges();
      });
  EXPECT_EQ(rateChosen, 200);
  EXPECT_FALSE(popUpHasFocus);
  EXPECT_EQ(rateAfter, 200) << "the digit went to the pop-up";
  EXPECT_NE(content.find("\\C(a)\\C(2)"), std::string::npos) << content;
}
