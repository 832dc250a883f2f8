// The preference window on the desktop (offscreen Qt): Edit > Preferences
// opens it on the front equation, each panel is shown and compared with its
// golden picture (VORNE_UPDATE_GOLDEN=1 rewrites them), and Cancel leaves
// the equation as it was.
#include "DesktopTestSupport.h"
#include "GoldenPictures.h"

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

QImage SavePicture(const ui::LWindow& window, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_BINARY_DIR) / "dialog-pictures";
  std::filesystem::create_directories(folder);
  QImage picture = drive::GrabWindow(window);
  picture.save(QString::fromStdString((folder / name).string()));
  return picture;
}

}  // namespace

TEST(DesktopPreferenceWindow, EveryPanelShowsAndCancelLeavesTheEquation) {
  desktoptest::TestHome home("preference-window");
  bool shown = false;
  bool same = false;
  std::vector<std::pair<std::string, QImage>> shots;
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
            const std::string name = "preferences-tab-" + std::to_string(tab) + ".png";
            shots.emplace_back(name, SavePicture(dialog, name));
          }
          drive::PressCancel(dialog);
        });
        theApp->ObeyMenuChoice(kCmdPreferences);
        same = EquationLook::Of(*edit) == before;
      });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(same);
  for (const auto& [name, picture] : shots) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(desktoptest::DifferenceFromGolden(picture, "dialog-" + name), 0)
        << "see " << VORNE_BINARY_DIR << "/dialog-pictures/" << name;
  }
}
