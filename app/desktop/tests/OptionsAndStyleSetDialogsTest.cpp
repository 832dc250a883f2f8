// The import and export options and the style-set window on the desktop
// (offscreen Qt), opened from their menus and driven as a person would:
// OK from the File menu stores the options and the style-set path file,
// and a style set saved, applied and cancelled leaves the equation as it was.
#include "DesktopTestSupport.h"

#include "app/application/CEqFrameWnd.h"
#include "app/dialogs/ImportExportOptionsPanes.h"
#include "app/dialogs/StyleSetDialogs.h"
#include "editor/CEqEdit.h"
#include "editor/StyleSetPathFile.h"
#include "model/CPref.h"
#include "model/qxf/QxfWriter.h"
#include "foundation/HString.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QImage>
#include <gtest/gtest.h>

#include <fstream>

using namespace vorne;
namespace drive = ui::drive;

namespace {

constexpr ui::CommandT kCmdImportExportOptions = 32124;
constexpr ui::CommandT kCmdStyleSets = 10112;

std::string SettingBlock(CEqEdit& equation) {
  HString settings;
  qxf::QxfWriter(equation).eq_save_setting(settings, qxf::kColorSaveAll);
  return std::string(settings.text() ? settings.text() : "", settings.length());
}

void SavePicture(const ui::LWindow& window, const char* name) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_BINARY_DIR) / "dialog-pictures";
  std::filesystem::create_directories(folder);
  drive::GrabWindow(window).save(QString::fromStdString((folder / name).string()));
}

}  // namespace

TEST(DesktopOptionsDialog, OKFromTheFileMenuStoresTheOptionsAndThePathFile) {
  desktoptest::TestHome home("options-dialog");
  CPref& prefs = CPref::GetDefault();
  bool shown = false;
  std::int32_t panel = 0;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        prefs.m_EpsUseRGB = 0;
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          shown = true;
          panel = drive::Value(*dialog.FindPaneByID(dialogs::iepane::kPanelSelector));
          for (std::int32_t p = 1; p <= 8; ++p) {
            dialog.FindPaneByID(dialogs::iepane::kPanelSelector)->SetValue(p);
            drive::ProcessEvents();
            SavePicture(dialog, ("options-panel-" + std::to_string(p) + ".png").c_str());
          }
          dialog.FindPaneByID(dialogs::iepane::kPanelSelector)->SetValue(3);
          drive::ProcessEvents();
          drive::Click(*dialog.FindPaneByID(dialogs::iepane::kEpsRgb));
          drive::PressOK(dialog);
        });
        theApp->ObeyMenuChoice(kCmdImportExportOptions);
      });
  EXPECT_TRUE(shown);
  EXPECT_EQ(panel, dialogs::kPanelClipboard);
  EXPECT_EQ(prefs.m_EpsUseRGB, 1);
  EXPECT_TRUE(std::filesystem::exists(StyleSetPathFilePath()));
}

TEST(DesktopStyleSetDialog, ASavedSetAppliedThenCancelledLeavesTheEquationAsItWas) {
  desktoptest::TestHome home("style-sets");
  std::string before, afterCancel;
  bool saved = false;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        CEqFrameWnd& window = *theApp->WindowList()[0];
        window.Select();
        CEqEdit* equation = window.EditableEquation();
        ASSERT_NE(equation, nullptr);
        before = SettingBlock(*equation);
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          drive::WhenDialogShows([&](ui::LWindow& name) {
            drive::SetFieldText(*name.FindPaneByID(dialogs::sspane::kName), "Wide");
            drive::PressOK(name);
          });
          drive::Click(*dialog.FindPaneByID(dialogs::sspane::kSave));
          ui::LPane& list = *dialog.FindPaneByID(dialogs::sspane::kList);
          saved = list.Items() == std::vector<std::string>{"Wide"};
          list.SetValue(1);
          drive::ProcessEvents();
          SavePicture(dialog, "style-sets.png");
          drive::Click(*dialog.FindPaneByID(dialogs::sspane::kApply));
          drive::PressCancel(dialog);
        });
        theApp->ObeyMenuChoice(kCmdStyleSets);
        afterCancel = SettingBlock(*equation);
      });
  EXPECT_TRUE(saved);
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(afterCancel, before);
}
