// The menu bar of a document window: every menu and item there, each key
// equivalent on its Linux keys, the items without a command of their own yet
// disabled, and the Window menu following the open windows.
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/application/MenuBarResource.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <set>

using namespace vorne;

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
  EXPECT_EQ(titles, (QStringList{"File", "Edit", "View", "Style", "Font", "Format", "Size", "Colour", "Position",
                                 "Window", "Help"}))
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
        if (!typedNewMadeWindow) return;
        CEqFrameWnd& second = *theApp->WindowList()[1];
        const ui::LMenu& menu = *ui::TheMenuBar().FetchMenu(kWindowMenuID);
        for (int i = kFirstWindowItem; i <= menu.CountItems(); ++i)
          windowItems.push_back(menu.Item(i)->text + " " + std::to_string(menu.Item(i)->command));
        EXPECT_EQ(ui::UDesktop::FetchTopRegular(), &second);
        EXPECT_TRUE(ui::drive::ChooseMenuItem(second, kWindowCommandBase + 1));
        firstInFrontAfterChoice = ui::UDesktop::FetchTopRegular() == &first;
        // Closing the first renumbers the Window menu.
        first.AttemptClose();
        EXPECT_EQ(ui::TheMenuBar().FetchMenu(kWindowMenuID)->CountItems(), kFirstWindowItem);
        EXPECT_EQ(ui::TheMenuBar().FetchMenu(kWindowMenuID)->Item(kFirstWindowItem)->command, kWindowCommandBase + 1);
      });
  EXPECT_TRUE(typedNewMadeWindow);
  EXPECT_EQ(windowItems, (std::vector<std::string>{"Untitled 10001", "Untitled 2 10002"}));
  EXPECT_TRUE(firstInFrontAfterChoice);
}
