// The menu bar of a document window: every menu and item there, each key
// equivalent on its Linux keys, the items without a command of their own yet
// disabled, and the Window menu following the open windows.
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/MenuBarResource.h"
#include "editor/CEqEdit.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <set>

using namespace vorne;

// Runs the whole program and compares two sides of its menus: the program's own menu model and the
// Qt actions a window really shows. The run starts once a document window exists; its body mostly
// collects names, states and problems into locals, which are checked when the program has ended.
// Later tests flatten a window's menus into text lines, so that whole menu bars can be compared as
// lists of strings. Enabled states are read after UpdateMenus, since they depend on the current
// window and selection.
TEST(DesktopMenuBar, EveryMenuAndItemIsThereWithItsLinuxShortcut) {
  desktoptest::TestHome home("menus");
  QStringList titles;
  int checkedItems = 0;
  std::set<QString> shortcuts;
  std::vector<std::string> problems;
  bool newEnabled = false, quitEnabled = false, saveEnabled = true, cutEnabled = true;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd& window = *theApp->WindowList()[0];
        for (QAction* menu : ui::drive::MenuBarOf(window)->actions()) titles << menu->text();
        const ui::LMenuBar& bar = ui::TheMenuBar();
        for (const auto* list : {&bar.Menus(), &bar.Submenus()})
          for (const ui::LMenu& menu : *list)
            for (int i = 1; i <= menu.CountItems(); ++i) {
              const ui::MenuItem& item = *menu.Item(i);
              if (item.IsSeparator() || item.submenu != 0) continue;
              QAction* action = ui::drive::MenuAction(window, menu.CommandFromIndex(i));
              if (!action) {
                problems.push_back("missing: " + item.text);
                continue;
              }
              ++checkedItems;
              const QKeySequence expected(QString::fromStdString(ui::LinuxShortcutText(item.key)));
              if (action->shortcut() != expected) problems.push_back("shortcut of " + item.text);
              if (!expected.isEmpty() && !shortcuts.insert(expected.toString()).second)
                problems.push_back("shortcut used twice: " + expected.toString().toStdString());
            }
        ui::drive::ChooseMenuItem(window, 99999);  // opens nothing; the states below are asked for
        theApp->UpdateMenus();
        newEnabled = ui::drive::MenuAction(window, 2)->isEnabled();
        quitEnabled = ui::drive::MenuAction(window, 10)->isEnabled();
        saveEnabled = ui::drive::MenuAction(window, 5)->isEnabled();
        cutEnabled = ui::drive::MenuAction(window, 12)->isEnabled();
      });
  // Each title's access key is the first letter no title before it took.
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Style", "F&ont", "Fo&rmat", "S&ize", "&Colour",
                                 "&Position", "&Window", "&Help"}))
      << "the size menu stands before the colour menu, where a size unit swaps it";
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_GT(checkedItems, 200);
  // The Mac's Command-Shift-S, Command-Option-= and Command-Control-T on Linux keys.
  for (const char* expected : {"Ctrl+Shift+S", "Ctrl+Alt+=", "Ctrl+Meta+T", "Ctrl+Q", "Ctrl+,"})
    EXPECT_TRUE(shortcuts.count(QKeySequence(expected).toString())) << expected;
  EXPECT_TRUE(newEnabled);
  EXPECT_TRUE(quitEnabled);
  EXPECT_TRUE(saveEnabled) << "the front document saves";
  EXPECT_FALSE(cutEnabled) << "editing comes with the document window's commands";
}

// Follows the Window menu through opening, choosing and closing. Entries begin at
// kFirstWindowItem, and their commands count up from kWindowCommandBase + 1 in window order, so a
// command number belongs to a position and not to a fixed window.
TEST(DesktopMenuBar, NewWindowsJoinTheWindowMenuAndItsItemsBringThemForward) {
  desktoptest::TestHome home("windowmenu");
  std::vector<std::string> windowItems;
  bool firstInFrontAfterChoice = false, typedNewMadeWindow = false;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd& first = *theApp->WindowList()[0];
        // Command-N typed on Linux keys: Ctrl+N.
        ui::drive::TypeKey(first, 'n', ui::KeyCodeForCharacter('n'), ui::kCmdKey);
        typedNewMadeWindow = theApp->WindowList().size() == 2;
        // Without a second window the index below would be out of range; the failure is still
        // reported by the expectation after the run.
        if (!typedNewMadeWindow) return;
        CEqFrameWnd& second = *theApp->WindowList()[1];
        const ui::LMenu& menu = *ui::TheMenuBar().FetchMenu(kWindowMenuID);
        for (int i = kFirstWindowItem; i <= menu.CountItems(); ++i)
          windowItems.push_back(menu.Item(i)->text + " " + std::to_string(menu.Item(i)->command));
        EXPECT_EQ(ui::UDesktop::FetchTopRegular(), &second);
        EXPECT_TRUE(ui::drive::ChooseMenuItem(second, kWindowCommandBase + 1));
        // Compared at once and kept as a flag, because the first window is closed a few lines
        // further on.
        firstInFrontAfterChoice = ui::UDesktop::FetchTopRegular() == &first;
        // Closing the first renumbers the Window menu.
        first.AttemptClose();
        // A count equal to the index of the first window entry means exactly one window is still
        // listed.
        EXPECT_EQ(ui::TheMenuBar().FetchMenu(kWindowMenuID)->CountItems(), kFirstWindowItem);
        // The remaining window was second and had kWindowCommandBase + 2; it now takes the number
        // the closed one had.
        EXPECT_EQ(ui::TheMenuBar().FetchMenu(kWindowMenuID)->Item(kFirstWindowItem)->command, kWindowCommandBase + 1);
      });
  EXPECT_TRUE(typedNewMadeWindow);
  EXPECT_EQ(windowItems, (std::vector<std::string>{"Untitled 10001", "Untitled 2 10002"}));
  EXPECT_TRUE(firstInFrontAfterChoice);
}

namespace {

// Everything a user sees of a window's menus: titles, items in order, their
// shortcuts, enabled and checked states, separators and submenus.
void AppendMenuLines(const QMenu& menu, const std::string& indent, std::vector<std::string>& lines) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      lines.push_back(indent + "-");
      continue;
    }
    // A line reads like "  Copy As [] off": indent, text, shortcut in brackets, then the state.
    // The brackets are written even without a shortcut, so " [" marks the end of the text for the
    // searches below.
    std::string line = indent + action->text().toStdString() + " [" + action->shortcut().toString().toStdString() +
                       "]" + (action->isEnabled() ? " on" : " off") + (action->isChecked() ? " checked" : "");
    lines.push_back(line);
    // Each level adds two spaces, so an item of a top menu has two and an item of its submenu
    // four.
    if (action->menu()) AppendMenuLines(*action->menu(), indent + "  ", lines);
  }
}

// Reads the Qt actions of this one window, not the shared menu model, so a window whose menus were
// left behind shows up as different.
std::vector<std::string> SeenMenuLines(const ui::LWindow& window) {
  std::vector<std::string> lines;
  for (QAction* title : ui::drive::MenuBarOf(window)->actions()) {
    lines.push_back(title->text().toStdString());
    if (title->menu()) AppendMenuLines(*title->menu(), "  ", lines);
  }
  return lines;
}

}  // namespace

TEST(DesktopMenuBar, EveryWindowsMenusStayRightAsOtherWindowsOpenRenameAndClose) {
  desktoptest::TestHome home("menusync");
  std::vector<std::string> problems;
  std::size_t windowsSeen = 0;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        auto typeNew = [] {
          // The newest window is looked up on every call, because opening and closing windows
          // changes the list.
          CEqFrameWnd& front = *theApp->WindowList().back();
          ui::drive::TypeKey(front, 'n', ui::KeyCodeForCharacter('n'), ui::kCmdKey);
        };
        // Every window shows what the newest one, built from scratch, shows,
        // and its Window menu lists every window.
        auto check = [&](const std::string& when) {
          theApp->UpdateMenus();
          const auto& windows = theApp->WindowList();
          // The last window is the reference, which is why a new one is opened before every check:
          // its menus were built after the change being tested.
          const std::vector<std::string> fresh = SeenMenuLines(*windows.back());
          for (std::size_t k = 0; k < windows.size(); ++k) {
            const std::vector<std::string> seen = SeenMenuLines(*windows[k]);
            if (seen != fresh) problems.push_back(when + ": window " + std::to_string(k) + " differs");
            for (const CEqFrameWnd* other : windows) {
              // The " [" after the name keeps "Untitled" from being found in the line of "Untitled
              // 2".
              const std::string listed = "  " + other->GetDescriptor() + " [";
              if (std::none_of(seen.begin(), seen.end(),
                               [&](const std::string& line) { return line.starts_with(listed); }))
                problems.push_back(when + ": window " + std::to_string(k) + " lacks " + other->GetDescriptor());
            }
          }
          windowsSeen = windows.size();
        };
        for (int i = 0; i < 3; ++i) typeNew();
        check("opened");
        // As a document names its window when saved under a new name.
        CEqFrameWnd* renamed = theApp->WindowList()[1];
        renamed->SetDescriptor("Renamed Equation");
        // Changing the descriptor names the window; this call is what tells the application to
        // carry the new name into the menus.
        theApp->RenameMenu(renamed);
        typeNew();
        check("renamed");
        theApp->WindowList()[2]->AttemptClose();
        typeNew();
        check("closed");
      });
  EXPECT_TRUE(problems.empty()) << problems.front();
  // One window at the start and three more make four, the one after renaming makes five, and
  // closing one and opening another leaves five.
  EXPECT_EQ(windowsSeen, 5u);
}

TEST(DesktopMenuBar, ASubmenuWhoseItemsAreAllDisabledIsDisabledItself) {
  desktoptest::TestHome home("submenus");
  // The Copy As submenu and its LaTeX submenu, seen before and after a selection.
  std::vector<std::string> before, after;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        CEqFrameWnd& window = *theApp->WindowList()[0];
        auto submenuLines = [&] {
          theApp->UpdateMenus();
          std::vector<std::string> lines;
          // The indents pick the levels: two spaces for Copy As in its menu, four for LaTeX inside
          // it.
          for (const std::string& line : SeenMenuLines(window))
            if (line.starts_with("  Copy As [") || line.starts_with("    LaTeX [")) lines.push_back(line);
          return lines;
        };
        // An empty equation would leave Select All nothing to select, so a letter is typed first;
        // the first reading is then taken with content but no selection.
        ui::drive::TypeKey(window, 'a', ui::KeyCodeForCharacter('a'), 0);
        before = submenuLines();
        ui::drive::ChooseMenuItem(window, 16);  // Select All
        after = submenuLines();
        // The typed letter is thrown away: quitting asks nothing.
        window.View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_EQ(before, (std::vector<std::string>{"  Copy As [] off", "    LaTeX [] off"})) << "nothing selected";
  EXPECT_EQ(after, (std::vector<std::string>{"  Copy As [] on", "    LaTeX [] on"}));
}
