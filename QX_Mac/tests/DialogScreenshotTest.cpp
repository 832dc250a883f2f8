// One picture of each plug-in dialog as the Qt back end shows it (offscreen),
// filled from the preferences, compared with the golden picture kept in the
// checkout (VORNE_UPDATE_GOLDEN=1 writes them anew) and kept for a person to
// look at.
#include "QX_Mac/AboutDialog.h"
#include "QX_Mac/ApplyStyleSetDialog.h"
#include "QX_Mac/ConversionPrefDialog.h"
#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PreferencesDialog.h"
#include "QX_Mac/ResultFolders.h"
#include "QX_Mac/ShiftBaselineDialog.h"
#include "PluginTestSupport.h"
#include "app/desktop/tests/GoldenPictures.h"
#include "platform/pagehost/sim/SimDialogSession.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/qt/QtTestDriver.h"
#include "platform/ui/qt/QtUiBackEnd.h"

#include <QApplication>
#include <QImage>

namespace vorne::qxplugin::test {
namespace {

using pagehost::sim::SimDialogSession;

int gArgc = 1;
char gArg0[] = "vorne_plugin_tests";
char* gArgv[] = {gArg0, nullptr};

// Each test of this program runs in a process of its own, so each may make
// the one Qt application.
class DialogScreenshotTest : public PluginTest {
 protected:
  void SetUp() override {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    backEnd = std::make_unique<ui::QtUiBackEnd>(gArgc, gArgv);
    // A caret that never blinks: every picture shows it alike.
    QApplication::setCursorFlashTime(0);
    ui::SetUiBackEnd(backEnd.get());
    ui::URegistrar::RegisterStandardClasses();
    RegisterPluginDialogs();
    std::filesystem::create_directories(Folder());
  }
  void TearDown() override {
    ui::UDesktop::DestroyAll();
    ui::UReanimator::ResetWindowDescriptions();
    ui::URegistrar::Reset();
    ui::SetUiBackEnd(nullptr);
    backEnd.reset();
  }
  static std::string Folder() { return std::string(VORNE_BINARY_DIR) + "/QX_Mac/screens"; }

  // Grabs the open dialog into `name`, checks the picture has its size and
  // compares it with the golden one.
  void Grab(SimDialogSession& s, const std::string& name) {
    ui::drive::ProcessEvents();
    const QImage image = ui::drive::GrabWindow(s.Window());
    ASSERT_FALSE(image.isNull());
    const Rect& frame = s.Window().Frame();
    EXPECT_GE(image.width(), frame.right - frame.left);
    EXPECT_GE(image.height(), frame.bottom - frame.top);
    const std::string out = Folder() + "/" + name;
    EXPECT_TRUE(image.save(QString::fromStdString(out), "PNG"));
    EXPECT_EQ(desktoptest::DifferenceFromGolden(image, name, "QX_Mac/tests/golden"), 0) << "see " << out;
  }

  std::unique_ptr<ui::QtUiBackEnd> backEnd;
};

TEST_F(DialogScreenshotTest, PreferencesDialog) {
  context.pref.applicationPath = "/usr/bin/vorne";
  context.pref.clearUnlinkedFiles = 0;
  host.ScriptDialog([this](SimDialogSession& s) {
    Grab(s, "plugin-preferences.png");
    s.PressCancel();
  });
  RunPreferencesDialog(context);
}

TEST_F(DialogScreenshotTest, ConversionPreferencesDialog) {
  SetEqPrefDefaultValues(context);
  context.eqPref.equationToText = 1;
  context.eqPref.conversionTarget = kTargetMathML;
  host.ScriptDialog([this](SimDialogSession& s) {
    Grab(s, "plugin-conversion-preferences.png");
    s.PressCancel();
  });
  RunConversionPrefDialog(context);
}

TEST_F(DialogScreenshotTest, ShiftBaselineDialog) {
  // The empty equation anchored in a line of text, shifted down 2 points.
  std::string folder;
  ASSERT_TRUE(GetQuorvitexDataDirectoryPathName(folder));
  const std::string eps = folder + "/shown.eps";
  ASSERT_TRUE(saveEPSFile(eps, emptyQXEPSdata()));
  const pagehost::DocumentId doc = host.NewDocument();
  const pagehost::ItemRef text = host.AddTextFrame(doc, {0, 0, 200, 100}, U"a = b\r");
  const pagehost::StoryId story = host.StoryOfFrame(text);
  const pagehost::ItemRef equation = host.ImportFile(doc, eps);
  ASSERT_TRUE(host.AnchorItem({doc, story, 4, 4}, equation));
  ASSERT_TRUE(host.SetBaselineShift(equation, -2));
  host.SelectText({doc, story, 4, 5});
  host.ScriptDialog([this](SimDialogSession& s) {
    EXPECT_EQ(s.Text(shift_widget::kPosition), "10");
    Grab(s, "plugin-shift-baseline.png");
    s.PressCancel();
  });
  RunShiftBaselineDialog(context);
}

TEST_F(DialogScreenshotTest, AboutDialog) {
  host.ScriptDialog([this](SimDialogSession& s) {
    Grab(s, "plugin-about.png");
    s.PressCancel();
  });
  RunAboutDialog(context);
}

TEST_F(DialogScreenshotTest, ApplyStyleSetDialog) {
  host.ScriptDialog([this](SimDialogSession& s) {
    Grab(s, "plugin-apply-style-set.png");
    s.PressCancel();
  });
  RunApplyStyleSetDialog(context);
}

}  // namespace
}  // namespace vorne::qxplugin::test
