// The preference window on the desktop (offscreen Qt): Edit > Preferences
// opens it on the front equation, each panel is shown and compared with its
// golden picture (VORNE_UPDATE_GOLDEN=1 rewrites them), and Cancel leaves
// the equation as it was; Apply and Cancel leave the undo steps that name
// the tables they changed.
#include "DesktopTestSupport.h"
#include "GoldenPictures.h"

#include "app/application/CEqFrameWnd.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/application/WindowCommandNumbers.h"
#include "editor/CAction.h"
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

// Apply gives the equation the edited tables as one style-set step; Cancel
// then redefines back the spacing it changed, a step of its own, and Undo
// takes that step back.
TEST(DesktopPreferenceWindow, ApplyAndCancelLeaveStepsNamedForTheirTables) {
  desktoptest::TestHome home("preference-window-steps");
  std::vector<int> kinds;
  HUnit applied{}, restored{}, undone{};
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        CEqFrameWnd& window = *theApp->WindowList().front();
        CEqEdit* edit = window.EditableEquation();
        if (!edit) return;
        CEqPref::sPrefWinTab = 1;
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          drive::SetFieldText(*dialog.FindPaneByID(1000), "33");
          drive::Click(*dialog.FindPaneByID(dialogs::prefpane::kApply));
          drive::ProcessEvents();
          applied = edit->m_EqDefineSpaceTbl[0];
          drive::PressCancel(dialog);
        });
        theApp->ObeyMenuChoice(kCmdPreferences);
        restored = edit->m_EqDefineSpaceTbl[0];
        for (std::int32_t i = 0; i < edit->m_ActionMgr.m_UndoCount; ++i) {
          CAction* action = nullptr;
          if (edit->m_ActionMgr.m_UndoList.Get(static_cast<std::uint32_t>(i), &action) && action)
            kinds.push_back(action->m_Type);
        }
        EXPECT_TRUE(drive::ChooseMenuItem(window, kCmdUndoEdit));
        undone = edit->m_EqDefineSpaceTbl[0];
        // The run ends without a question about the changed untitled equation.
        edit->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_EQ(kinds, (std::vector<int>{kActionDefineStyleSet, kActionDefineSpacing}));
  // The spacing entries are packed: their values are copied out before gtest binds a reference to them.
  EXPECT_EQ(static_cast<float>(applied.m_Value), 33);
  EXPECT_NE(static_cast<float>(restored.m_Value), 33);
  EXPECT_EQ(static_cast<float>(undone.m_Value), 33) << "Undo takes back the redefinition Cancel made";
}
