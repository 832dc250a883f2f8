// Plain letters and the menus, from the keyboard or the mouse: while a menu
// is open the letters are the menu's and leave the equation as it was;
// however a menu was opened and closed, the next letters typed go into the
// equation and open no menu (a menu's letter acts only with Alt held, or
// while its menu is open).
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

using namespace vorne;
using namespace vorne::desktoptest;

namespace {

// The letters of the equation's character runs, in order.
std::string TypedLetters(const std::string& content) {
  std::string letters;
  for (std::size_t at = content.find("\\C("); at != std::string::npos; at = content.find("\\C(", at)) {
    at += 3;
    for (; at < content.size() && content[at] != ')'; ++at)
      if (content[at] != '\\') letters += content[at];
  }
  return letters;
}

// The centre of a menu's title on the bar, on the screen.
QPoint MenuTitleOnScreen(CEqFrameWnd& window, const char* title) {
  QMenuBar* bar = ui::drive::MenuBarOf(window);
  if (!bar) return {};
  for (QAction* action : bar->actions())
    if (QString(action->text()).remove('&') == QLatin1String(title))
      return bar->mapToGlobal(bar->actionGeometry(action).center());
  return {};
}

void WaitForMenu() {
  WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 2000);
}

// Starts the program with one new document, clicks into its equation and
// runs `steps` on it; the document is marked unchanged afterwards so the
// program quits without asking to save it.
void InClickedIntoEquation(const std::function<void(CEqFrameWnd&, EquationViewPane&, QPoint equation)>& steps) {
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& window = *ActiveDocumentWindow();
        EquationViewPane& view = *window.View();
        const QPoint equation = ViewOnScreen(view).topLeft() + QPoint(40, 30);
        XClickAt(equation);
        Settle(200);
        steps(window, view, equation);
        view.Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
}

// An equation holding only an empty slot.
constexpr const char* kEmptyEquation = "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{}}";

// Every letter the taken menu letters include: the File, Edit, Colour,
// Help, ... menus have these.
constexpr const char* kTakenLetters = "ecfhiopsvw";

}  // namespace

TEST(DesktopOnX, PlainLettersTypeIntoTheEquationAfterAnyUseOfTheMenus) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-menu-letters");
  struct Opening {
    const char* name;
    bool clickIntoEquationAfter;
    std::function<void(CEqFrameWnd&, QPoint equation)> openAndClose;
  };
  const std::vector<Opening> openings = {
      {"mouse and Escape", true,
       [](CEqFrameWnd& window, QPoint) {
         XClickAt(MenuTitleOnScreen(window, "Edit"));
         WaitForMenu();
         XKey("Escape");
       }},
      {"mouse and Escape, typing at once", false,
       [](CEqFrameWnd& window, QPoint) {
         XClickAt(MenuTitleOnScreen(window, "Edit"));
         WaitForMenu();
         XKey("Escape");
       }},
      {"F10 and Escape", true,
       [](CEqFrameWnd&, QPoint) {
         XKey("F10");
         WaitForMenu();
         XKey("Escape");
       }},
      {"F10 and Escape, typing at once", false,
       [](CEqFrameWnd&, QPoint) {
         XKey("F10");
         WaitForMenu();
         XKey("Escape");
       }},
      {"Alt+E and Return", false,
       [](CEqFrameWnd&, QPoint) {
         XKey("alt+e");
         WaitForMenu();
         XKey("Return");
       }},
      {"mouse and a click outside", false,
       [](CEqFrameWnd& window, QPoint equation) {
         XClickAt(MenuTitleOnScreen(window, "Edit"));
         WaitForMenu();
         XClickAt(equation);
       }},
  };
  struct Outcome {
    std::string letters;
    std::string menuSeen;
  };
  std::vector<Outcome> outcomes;
  InClickedIntoEquation([&](CEqFrameWnd& window, EquationViewPane& view, QPoint equation) {
    for (const Opening& opening : openings) {
      view.SetEquationText(kEmptyEquation);
      opening.openAndClose(window, equation);
      Settle(300);
      if (opening.clickIntoEquationAfter) XClickAt(equation);
      Settle(200);
      Outcome outcome;
      for (const char* letter = kTakenLetters; *letter; ++letter) {
        XType(std::string(1, *letter));
        Settle(60);
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          outcome.menuSeen += QString(menu->title()).remove('&').toStdString() + " ";
          XKey("Escape");
          XKey("Escape");
          Settle(150);
        }
      }
      outcome.letters = TypedLetters(ContentOf(view));
      outcomes.push_back(outcome);
      GrabScreen(WidgetOf(window)->frameGeometry())
          .save(QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/x11-menu-letters-" +
                                       std::to_string(outcomes.size()) + ".png"));
    }
  });
  ASSERT_EQ(outcomes.size(), openings.size());
  for (std::size_t i = 0; i < openings.size(); ++i) {
    SCOPED_TRACE(openings[i].name);
    EXPECT_EQ(outcomes[i].menuSeen, "") << "no menu opens for a plain letter";
    // Every letter reached the equation, after whatever the menu's chosen
    // item (Return runs one) left in it.
    const std::string& letters = outcomes[i].letters;
    const std::string taken = kTakenLetters;
    EXPECT_TRUE(letters.size() >= taken.size() &&
                letters.compare(letters.size() - taken.size(), taken.size(), taken) == 0)
        << letters;
  }
}

TEST(DesktopOnX, LettersTypedWhileAMenuIsOpenAreTheMenusAndLeaveTheEquation) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-menu-open-letters");
  struct Opening {
    const char* name;
    std::function<void(CEqFrameWnd&, QPoint equation)> open;
  };
  const std::vector<Opening> openings = {
      {"a click on Edit", [](CEqFrameWnd& window, QPoint) { XClickAt(MenuTitleOnScreen(window, "Edit")); }},
      {"Alt+E", [](CEqFrameWnd&, QPoint) { XKey("alt+e"); }},
      {"Alt+V", [](CEqFrameWnd&, QPoint) { XKey("alt+v"); }},
      {"F10", [](CEqFrameWnd&, QPoint) { XKey("F10"); }},
      {"F10 and Right",
       [](CEqFrameWnd&, QPoint) {
         XKey("F10");
         WaitForMenu();
         XKey("Right");
       }},
  };
  struct Outcome {
    bool opened = false, stillOpen = false, modified = true;
    std::string before, after;
  };
  std::vector<Outcome> outcomes;
  InClickedIntoEquation([&](CEqFrameWnd& window, EquationViewPane& view, QPoint equation) {
    for (const Opening& opening : openings) {
      view.SetEquationText(kEmptyEquation);
      XType("mc");
      Settle(200);
      view.Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      Settle(200);
      Outcome outcome;
      outcome.before = ContentOf(view);
      opening.open(window, equation);
      WaitForMenu();
      outcome.opened = QApplication::activePopupWidget() != nullptr;
      // No item of any menu starts with these: each key is the menu's
      // and does nothing there.
      XType("zqz");
      Settle(300);
      outcome.stillOpen = QApplication::activePopupWidget() != nullptr;
      for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
        XKey("Escape");
        Settle(150);
      }
      Settle(200);
      outcome.after = ContentOf(view);
      outcome.modified = (view.Edit()->m_Status & kStatusModified) != 0 || WidgetOf(window)->isWindowModified();
      outcomes.push_back(outcome);
    }
  });
  ASSERT_EQ(outcomes.size(), openings.size());
  for (std::size_t i = 0; i < openings.size(); ++i) {
    SCOPED_TRACE(openings[i].name);
    EXPECT_TRUE(outcomes[i].opened);
    EXPECT_TRUE(outcomes[i].stillOpen) << "the letters leave the menu open";
    EXPECT_EQ(TypedLetters(outcomes[i].before), "mc") << outcomes[i].before;
    EXPECT_EQ(outcomes[i].after, outcomes[i].before);
    EXPECT_FALSE(outcomes[i].modified) << "the title gains no change mark";
  }
}
