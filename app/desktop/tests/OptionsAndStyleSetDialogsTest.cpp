// The import and export options and the style-set window on the desktop
// (offscreen Qt), opened from their menus and driven as a person would:
// OK from the File menu stores the options and the style-set path file,
// and a style set saved, applied and cancelled leaves the equation as it was.
#include "DesktopTestSupport.h"
#include "GoldenPictures.h"

#include "app/application/CEqFrameWnd.h"
#include "app/dialogs/ImportExportOptionsPanes.h"
#include "app/dialogs/StyleSetDialogs.h"
#include "editor/CEqEdit.h"
#include "editor/CStyleSet.h"
#include "editor/StyleSetPathFile.h"
#include "model/CPref.h"
#include "model/qxf/QxfWriter.h"
#include "foundation/HString.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/qt/QtTestDriver.h"

#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <fstream>

using namespace vorne;
namespace drive = ui::drive;

namespace {

// Both numbers go straight to ObeyMenuChoice, so the tests name a dialog by its command and need
// no menu item to be found and clicked.
constexpr ui::CommandT kCmdImportExportOptions = 32124;
constexpr ui::CommandT kCmdStyleSets = 10112;

// Two states of an equation are compared as the text of their settings, written by the qxf writer
// with kColorSaveAll. A changed entry shows up as a different string, with no table compared by
// hand.
std::string SettingBlock(CEqEdit& equation) {
  HString settings;
  qxf::QxfWriter(equation).eq_save_setting(settings, qxf::kColorSaveAll);
  // The length is passed along so that a zero byte would not cut the copy short. When text() is
  // null the empty literal stands in, which relies on length() being 0 then.
  return std::string(settings.text() ? settings.text() : "", settings.length());
}

using Pictures = std::map<std::string, QImage>;

// Pictures are grabbed while the dialog is up and compared after the program has ended. The name
// is the key, so a second picture of the same name replaces the first.
void TakePicture(const ui::LWindow& window, const std::string& name, Pictures& pictures) {
  pictures[name] = drive::GrabWindow(window);
}

// Each picture beside the golden one of its name, and kept in the build
// folder for a look.
void CompareWithGolden(const Pictures& pictures) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_BINARY_DIR) / "dialog-pictures";
  std::filesystem::create_directories(folder);
  for (const auto& [name, picture] : pictures) {
    // An ASSERT leaves this function and not the test that called it: a null picture ends the
    // comparison of those that follow it in the map.
    ASSERT_FALSE(picture.isNull()) << name;
    // The key "options-panel-3.png" becomes "dialog-options-panel-3.png", both for the golden
    // picture and for the copy in the build folder.
    const std::string file = "dialog-" + name;
    // Saved before the comparison, so the file named in the failure message is already there to
    // look at.
    picture.save(QString::fromStdString((folder / file).string()));
    EXPECT_EQ(desktoptest::DifferenceFromGolden(picture, file), 0) << "see " << (folder / file).string();
  }
}

}  // namespace

TEST(DesktopOptionsDialog, OKFromTheFileMenuStoresTheOptionsAndThePathFile) {
  desktoptest::TestHome home("options-dialog");
  CPref& prefs = CPref::GetDefault();
  bool shown = false;
  std::int32_t panel = 0;
  Pictures pictures;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        // The panels' pictures show the factory options, whatever ran before in this process.
        prefs.FactorySettings();
        // Starts at 0 so that the 1 expected at the end can be put down to the click on kEpsRgb
        // and the OK after it.
        prefs.m_EpsUseRGB = 0;
        // The steps are handed over before the command is given, because the dialog they drive
        // comes up during ObeyMenuChoice.
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          shown = true;
          // Read before the loop below moves the selector, so this is the panel the dialog opened
          // on.
          panel = drive::Value(*dialog.FindPaneByID(dialogs::iepane::kPanelSelector));
          // Selector values count from 1. The events are processed after each change so that the
          // new panel is on the window before it is grabbed.
          for (std::int32_t p = 1; p <= 8; ++p) {
            dialog.FindPaneByID(dialogs::iepane::kPanelSelector)->SetValue(p);
            drive::ProcessEvents();
            TakePicture(dialog, "options-panel-" + std::to_string(p) + ".png", pictures);
          }
          // The loop leaves panel 8 in front, so panel 3 is chosen again before its control is
          // clicked.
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
  CompareWithGolden(pictures);
}

TEST(DesktopStyleSetDialog, ASavedSetAppliedThenCancelledLeavesTheEquationAsItWas) {
  desktoptest::TestHome home("style-sets");
  std::string before, afterApply, afterCancel;
  std::vector<std::string> shownAlerts;
  bool saved = false;
  Pictures pictures;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        CEqFrameWnd& window = *theApp->WindowList()[0];
        window.Select();
        CEqEdit* equation = window.EditableEquation();
        // An ASSERT here returns from this lambda alone. The checks after RunProgram still run,
        // and find `before` empty.
        ASSERT_NE(equation, nullptr);
        // A set whose spacing differs from the equation's.
        const HUnit kept = equation->m_EqDefineSpaceTbl[0];
        // Entry 0 becomes 33 points just long enough to be saved as "Wide" and is then put back.
        // The set on disk and the equation now differ, so applying the set has something to
        // change.
        equation->m_EqDefineSpaceTbl[0] = HUnit(kUnitPoint, 33.0f);
        ASSERT_TRUE(CStyleSet(equation, nullptr).saveStyleSetOfDocument("Wide"));
        equation->m_EqDefineSpaceTbl[0] = kept;
        before = SettingBlock(*equation);
        // The window's loop answers each click, so every step that follows
        // one waits for the window to come to the front again.
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          // Three windows follow one another: the style-set window, the name window its Save
          // opens, and the style-set window again. Each handler registers the next one before the
          // click that leads to it.
          drive::WhenDialogShows([&](ui::LWindow& name) {
            drive::WhenDialogShows([&](ui::LWindow& again) {
              ui::LPane& list = *again.FindPaneByID(dialogs::sspane::kList);
              const std::vector<std::string>& names = list.Items();
              // Finding "Narrow" in the list shows that the name typed in the name window was
              // saved and that the list was filled anew.
              saved = std::find(names.begin(), names.end(), "Narrow") != names.end();
              const auto wide = std::find(names.begin(), names.end(), "Wide");
              // The list's value counts from 1: with "Narrow" at index 0 and "Wide" at index 1,
              // the value set is 2.
              list.SetValue(static_cast<std::int32_t>(wide - names.begin()) + 1);
              drive::ProcessEvents();
              drive::Click(*again.FindPaneByID(dialogs::sspane::kApply));
              // The delay lets the window's loop answer Apply before the settings are read and
              // Cancel is clicked. The window is held by reference, so it must still exist when
              // the timer fires.
              QTimer::singleShot(200, [&again, &afterApply, equation] {
                afterApply = SettingBlock(*equation);
                drive::Click(*again.FindPaneByID(ui::kMessageCancel));
              });
            });
            drive::SetFieldText(*name.FindPaneByID(dialogs::sspane::kName), "Narrow");
            TakePicture(name, "style-set-name.png", pictures);
            drive::PressOK(name);
          });
          // One set listed: the picture does not hang on the folder's order.
          TakePicture(dialog, "style-sets.png", pictures);
          drive::Click(*dialog.FindPaneByID(dialogs::sspane::kSave));
        });
        theApp->ObeyMenuChoice(kCmdStyleSets);
        // Read after the command has returned, when Cancel has closed the window and put the old
        // settings back.
        afterCancel = SettingBlock(*equation);
        // Quitting would ask whether to save the restyled equation.
        equation->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
        // The texts are copied out because `alerts` ends with this lambda.
        for (const AlertRecord& a : alerts->Shown()) shownAlerts.push_back(a.params[0]);
      });
  EXPECT_TRUE(shownAlerts.empty()) << ::testing::PrintToString(shownAlerts);
  EXPECT_TRUE(saved);
  // Guards the comparisons below: if the writer gave nothing, two empty strings would pass as an
  // unchanged equation.
  EXPECT_FALSE(before.empty());
  EXPECT_NE(afterApply, before) << "the set was applied";
  EXPECT_EQ(afterCancel, before);
  CompareWithGolden(pictures);
}

TEST(DesktopStyleSetDialog, ADoubleClickOnASetAppliesItAndCloses) {
  desktoptest::TestHome home("style-set-double-click");
  std::string before, after;
  bool closed = false;
  desktoptest::RunProgram(
      {ui::kAEOpenApplication, {}}, [] { return !theApp->WindowList().empty(); },
      [&] {
        ScopedHeadlessAlerts alerts;
        CEqFrameWnd& window = *theApp->WindowList()[0];
        window.Select();
        CEqEdit* equation = window.EditableEquation();
        ASSERT_NE(equation, nullptr);
        const HUnit kept = equation->m_EqDefineSpaceTbl[0];
        equation->m_EqDefineSpaceTbl[0] = HUnit(kUnitPoint, 33.0f);
        ASSERT_TRUE(CStyleSet(equation, nullptr).saveStyleSetOfDocument("Wide"));
        equation->m_EqDefineSpaceTbl[0] = kept;
        before = SettingBlock(*equation);
        drive::WhenDialogShows([&](ui::LWindow& dialog) {
          ui::LPane& list = *dialog.FindPaneByID(dialogs::sspane::kList);
          const std::vector<std::string>& names = list.Items();
          const auto wide = std::find(names.begin(), names.end(), "Wide");
          // Without this stop, a missing "Wide" would turn into a row past the end of the list.
          ASSERT_NE(wide, names.end());
          // Rows count from 0 here, unlike the list's value in the test above: a set at index 0 is
          // row 0, but value 1.
          drive::DoubleClickListRow(list, static_cast<int>(wide - names.begin()));
        });
        theApp->ObeyMenuChoice(kCmdStyleSets);
        // No dialog in front once the command has returned means that the double click closed the
        // window by itself, with no Cancel or OK pressed.
        closed = drive::FrontDialog() == nullptr;
        after = SettingBlock(*equation);
        // Clears the modified bit and keeps the other status bits, so that quitting does not stop
        // to ask about saving.
        equation->m_Status &= static_cast<std::uint8_t>(~kStatusModified);
      });
  EXPECT_TRUE(closed);
  EXPECT_NE(after, before) << "the set was applied";
}
