// The preference window on the desktop (offscreen Qt): Edit > Preferences
// opens it on the front equation, each panel is shown and kept as a picture,
// and Cancel leaves the equation as it was.
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/dialogs/PreferencePanes.h"
#include "editor/CEqEdit.h"
#include "editor/EquationLook.h"
#include "model/CEqPref.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

using namespace vorne;
namespace drive = ui::drive;

namespace {

constexpr ui::CommandT kCmdPreferences = 10111;

void SavePicture(const ui::LWindow& window, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_BINARY_DIR) / "dialog-pictures";
  std::filesystem::create_directories(folder);
  drive::GrabWindow(window).save(QString::fromStdString((folder / name).string()));
}

}  // namespace

TEST(DesktopPreferenceWindow, EveryPanelShowsAndCancelLeavesTheEquation) {
  desktoptest::TestHome home("preference-window");
  bool shown = false;
  bool same = false;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        CEqEdit* edit = theApp->WindowList().front()->EditableEquation();
        ASSERT_NE(edit, nullptr);
        const EquationLook before = EquationLook::Of(*edit);
        CEqPref::sPrefWinTab = 1;
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          shown = true;
          for (std::int32_t tab = 1; tab <= 5; ++tab) {
            dialog.FindPaneByID(dialogs::prefpane::kTabs)->SetValue(tab);
            drive::ProcessEvents();
            SavePicture(dialog, "preferences-tab-" + std::to_string(tab) + ".png");
          }
          drive::PressCancel(dialog);
        });
        theApp->ObeyMenuChoice(kCmdPreferences);
        same = EquationLook::Of(*edit) == before;
      });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(same);
}
