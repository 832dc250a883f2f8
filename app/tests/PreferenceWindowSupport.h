// The preference window driven without a desktop: opened by the document
// window's commands, each scripted step changing the window as the user
// would before the loop hears the next message.
#pragma once

#include "app/application/WindowCommandNumbers.h"
#include "app/dialogs/CEqPreferenceDialog.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/dialogs/PreferenceTables.h"
#include "app/dialogs/PreferenceWindowCommand.h"
#include "app/tests/ElementDialogTestSupport.h"
#include "app/widgets/HUnitEditText.h"
#include "platform/gfx/TextAntialias.h"
#include "platform/ui/Beep.h"

namespace vorne::test {

inline dialogs::CEqPreferenceDialog& Prefs(ui::LWindow& w) { return dynamic_cast<dialogs::CEqPreferenceDialog&>(w); }
inline widgets::HUnitEditText& FieldOf(ui::LWindow& w, ui::PaneIDT id) {
  return dynamic_cast<widgets::HUnitEditText&>(*w.FindPaneByID(id));
}
// A push button pressed: its message to everyone who hears it.
inline std::function<void(ui::LWindow&)> Press(ui::PaneIDT button) {
  return [button](ui::LWindow& w) { w.FindPaneByID(button)->BroadcastMessage(button); };
}

class PreferenceWindowTest : public ElementDialogTest {
 public:
  void SetUp() override {
    ElementDialogTest::SetUp();
    dialogs::RegisterPreferenceWindow();
    ResetBeepCount();
    OpenAt("\\B{\\C(a)\\C(+)\\F{\\B{\\C(b)}\\B{\\C(c)}}}", {}, 1);
  }
  void TearDown() override {
    SetAntiAliasedTextEnabled(true);
    ElementDialogTest::TearDown();
  }
  // The window opened by `command` and the steps played in it.
  void RunOn(ui::CommandT command, std::vector<DialogStep> steps) { Run(command, std::move(steps)); }
  void RunOnSpacing(std::vector<DialogStep> steps) { Run(kCmdSpacingDialog, std::move(steps)); }
};

}  // namespace vorne::test
