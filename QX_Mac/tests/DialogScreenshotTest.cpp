// One picture of each plug-in dialog as the Qt back end shows it (offscreen),
// filled from the preferences, for a person to look at.
#include "QX_Mac/ConversionPrefDialog.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/PreferencesDialog.h"
#include "PluginTestSupport.h"
#include "platform/pagehost/sim/SimDialogSession.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/qt/QtTestDriver.h"
#include "platform/ui/qt/QtUiBackEnd.h"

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

  // Grabs the open dialog into `name` and checks the picture has its size.
  void Grab(SimDialogSession& s, const std::string& name) {
    ui::drive::ProcessEvents();
    const QImage image = ui::drive::GrabWindow(s.Window());
    ASSERT_FALSE(image.isNull());
    const Rect& frame = s.Window().Frame();
    EXPECT_GE(image.width(), frame.right - frame.left);
    EXPECT_GE(image.height(), frame.bottom - frame.top);
    EXPECT_TRUE(image.save(QString::fromStdString(Folder() + "/" + name), "PNG"));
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

}  // namespace
}  // namespace vorne::qxplugin::test
