// The "Vorne" menu as Scribus shows it, run on the simulated host: its
// entries in order, the preferences entry offered whatever is selected, New
// Equation's word when no empty frame is selected or no editor can start,
// and the preferences dialog, with the embed box off and disabled where
// pictures are only linked.
#include "QX_Mac/scribus/ScribusActions.h"

#include "QX_Mac/EpsFiles.h"
#include "QX_Mac/PluginDialogIds.h"
#include "QX_Mac/QXActionIds.h"
#include "QX_Mac/QuorvitexActionComponent.h"
#include "QX_Mac/tests/LayoutFixture.h"
#include "platform/pagehost/sim/SimDialogSession.h"
#include "platform/ui/Registrar.h"

namespace vorne::qxplugin::test {
namespace {

using pagehost::sim::SimDialogSession;

class ScribusActionsTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ui::URegistrar::RegisterStandardClasses();
    RegisterPluginDialogs();
    // Scribus keeps pictures as links only.
    host.SetEmbeddingAvailable(false);
    context.pref.embedEquations = 0;
    RegisterScribusActions(context);
  }
  void TearDown() override {
    ui::UDesktop::DestroyAll();
    ui::UReanimator::ResetWindowDescriptions();
    ui::URegistrar::Reset();
  }
  std::vector<pagehost::ActionId> VorneMenu() const {
    std::vector<pagehost::ActionId> actions;
    for (const pagehost::sim::MenuEntry& entry : host.MenuItems())
      if (entry.path == "Vorne") actions.push_back(entry.action);
    return actions;
  }
};

TEST_F(ScribusActionsTest, TheMenuEndsWithThePreferencesEntry) {
  EXPECT_EQ(VorneMenu(), (std::vector<pagehost::ActionId>{scribus_menu::kNewEquation, scribus_menu::kEditEquation,
                                                          scribus_menu::kConvertPicture, scribus_menu::kExportEquations,
                                                          scribus_menu::kPreferences}));
  EXPECT_EQ(host.CurrentActionName(scribus_menu::kPreferences), Text(kKeyPreferencesItem));
}

TEST_F(ScribusActionsTest, PreferencesAreOfferedWhateverIsSelected) {
  // On a first start they are where the editor's path is set, before any
  // equation exists.
  const struct {
    const char* what;
    std::vector<pagehost::ItemRef> selection;
  } cases[] = {
      {"nothing selected", {}},
      {"an equation", {freeEq}},
      {"a picture without equation data", {pictureFrame}},
      {"a text frame", {textFrame}},
  };
  for (const auto& c : cases) {
    host.SelectItems(c.selection);
    const std::optional<pagehost::ActionState> state = host.StateOfAction(scribus_menu::kPreferences);
    ASSERT_TRUE(state) << c.what;
    EXPECT_TRUE(state->enabled) << c.what;
  }
}

TEST_F(ScribusActionsTest, NewEquationWithoutAnEmptyFrameSaysWhatToSelect) {
  for (const std::vector<pagehost::ItemRef>& selection :
       {std::vector<pagehost::ItemRef>{}, {freeEq}, {textFrame}, {pictureFrame}}) {
    host.ClearAlerts();
    host.SelectItems(selection);
    ASSERT_TRUE(host.RunAction(scribus_menu::kNewEquation));
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeySelectEmptyFrame)});
  }
  EXPECT_EQ(host.InstalledTaskCount(), 0u);
}

TEST_F(ScribusActionsTest, NewEquationThatCannotStartTheEditorLeavesTheFrameEmpty) {
  context.pref.applicationPath.clear();
  const pagehost::ItemRef frame = host.AddEmptyFrame(doc, {300, 300, 400, 350});
  host.SelectItems({frame});
  ASSERT_TRUE(host.RunAction(scribus_menu::kNewEquation));
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyCannotStartEditor)});
  EXPECT_TRUE(host.Children(frame).empty());
  EXPECT_EQ(host.InstalledTaskCount(), 0u);
}

TEST_F(ScribusActionsTest, AFrameHoldingOnlyTheEmptyEquationTakesANewOne) {
  std::string placeholder;
  ASSERT_TRUE(EnsureEmptyEquationFile(placeholder));
  const pagehost::ItemRef frame = host.PlaceFileInFrame(doc, placeholder, {300, 300, 400, 350});
  host.SelectItems({frame});
  ASSERT_TRUE(host.RunAction(scribus_menu::kNewEquation));
  EXPECT_TRUE(host.Alerts().empty());
  EXPECT_EQ(host.InstalledTaskCount(), 1u);
}

TEST_F(ScribusActionsTest, PreferencesOpenTheDialogWithTheEmbedBoxOffAndDisabled) {
  host.SelectItems({freeEq});
  const std::int16_t preview = context.pref.preview;
  host.ScriptDialog([](SimDialogSession& s) {
    EXPECT_FALSE(s.IsEnabled(prefs_widget::kEmbedEquations));
    EXPECT_EQ(s.Value(prefs_widget::kEmbedEquations), 0);
    EXPECT_FALSE(s.Click(prefs_widget::kEmbedEquations));  // a disabled box takes no click
    EXPECT_TRUE(s.Click(prefs_widget::kPreview));
    EXPECT_TRUE(s.PressOK());
  });
  EXPECT_TRUE(host.RunAction(scribus_menu::kPreferences));
  ASSERT_EQ(host.Dialogs().size(), 1u);
  EXPECT_EQ(host.Dialogs()[0].descriptionId, kPreferencesDialogId);
  EXPECT_TRUE(host.Dialogs()[0].applied);
  EXPECT_EQ(context.pref.embedEquations, 0);
  EXPECT_EQ(context.pref.preview, preview ? 0 : 1);
}

}  // namespace
}  // namespace vorne::qxplugin::test
