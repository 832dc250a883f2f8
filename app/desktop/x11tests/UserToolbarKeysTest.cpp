// The user toolbar's keys on a real X display with a window manager: Super
// (the Control key's stand-in) with Shift and a digit runs that button, and
// while Super alone is held the buttons show their labels. The window
// manager sees the same keys first; what it leaves to the program is what a
// user gets.
#include "X11TestSupport.h"

#include "DesktopTestSupport.h"
#include "app/application/CEqApp.h"
#include "app/toolwindows/LUserToolbar.h"
#include "editor/CEqEdit.h"
#include "model/CEqPref.h"
#include "platform/ui/qt/QtPanes.h"

#include <QWidget>

using namespace vorne;
using namespace vorne::desktoptest;

TEST(DesktopOnX, SuperShiftAndADigitRunsAUserButtonAndSuperShowsTheLabels) {
  VORNE_REQUIRE_X_SERVER();
  TestHome home("x-usertoolbar");
  struct Seen {
    bool bar = false;
    std::string before, afterKey;
    bool labels = false, labelsGone = false;
  } seen;
  RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return ActiveDocumentWindow() != nullptr; },
      [&] {
        CEqFrameWnd& window = *ActiveDocumentWindow();
        auto* toolbar = theApp ? dynamic_cast<toolwindows::LUserToolbar*>(theApp->UserToolbar()) : nullptr;
        seen.bar = toolbar != nullptr;
        if (!toolbar) return;
        CEqPref::sTolviShortcutKeyON = 1;
        toolwindows::CUserItemToolbarBase& buttons = *toolbar->Buttons();
        for (int i = 0; i < 3; ++i) buttons.RegisterButton(1, i, buttons.ButtonCount());
        toolbar->Show();
        XActivate(*WidgetOf(window));
        Settle();
        seen.before = ContentOf(*window.View());
        XKey("super+shift+3");
        WaitUntil([&] { return ContentOf(*window.View()) != seen.before; }, 2000);
        seen.afterKey = ContentOf(*window.View());
        RunTool({"xdotool", "keydown", "super"});
        seen.labels = WaitUntil([&] { return buttons.LabelsShown(); }, 2000);
        Settle(500);
        ui::PaneWidget(buttons)->grab().save(
            QString::fromStdString(std::string(VORNE_BINARY_DIR) + "/x11-usertoolbar-labels.png"));
        RunTool({"xdotool", "keyup", "super"});
        seen.labelsGone = WaitUntil([&] { return !buttons.LabelsShown(); }, 2000);
        window.View()->Edit()->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
        CEqEdit::m_EqButtonHotKey.Clear();
      });
  ASSERT_TRUE(seen.bar);
  EXPECT_NE(seen.afterKey, seen.before) << "Super+Shift+3 runs the third button";
  EXPECT_TRUE(seen.labels) << "Super held shows the labels";
  EXPECT_TRUE(seen.labelsGone) << "released, they go";
}
