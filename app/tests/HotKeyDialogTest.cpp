// The hot-key window as its description makes it: the math clips' list shows
// first and takes the keys, the tabs switch lists, OK keeps the edits and
// Cancel leaves both stores as they were.
#include "app/dialogs/HotKeyDialog.h"
#include "app/widgets/WidgetMessages.h"
#include "editor/CEqEdit.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Registrar.h"

#include <gtest/gtest.h>

namespace vorne::dialogs {
namespace {

using namespace ui;

HOTKEY Key(char c, std::uint16_t modifiers) {
  return HOTKEY{modifiers, static_cast<std::uint8_t>(KeyCodeForCharacter(c)), c};
}

KeyPress Typed(char c, std::uint16_t modifiers) {
  KeyPress key;
  key.character = c;
  key.keyCode = KeyCodeForCharacter(c);
  key.modifiers = modifiers;
  return key;
}

class HotKeyDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Buttons = CEqEdit::m_EqButtonHotKey;
    m_Macros = CEqEdit::m_EqMacroHotKey;
    CEqEdit::m_EqMacroHotKey.Clear();
    CEqEdit::m_EqButtonHotKey.Clear();
    CEqEdit::m_EqMacroHotKey.Append({Key('j', kCmdKey | kOptionKey), "", "", "j"});
    CEqEdit::m_EqMacroHotKey.Append({HOTKEY{}, "", "", "none"});
    CEqEdit::m_EqButtonHotKey.Append({HOTKEY{}, "", 1, 1});
    URegistrar::RegisterStandardClasses();
    widgets::RegisterWidgetClasses();
    RegisterHotKeyDialog();
  }
  void TearDown() override {
    CEqEdit::m_EqButtonHotKey = m_Buttons;
    CEqEdit::m_EqMacroHotKey = m_Macros;
    UDesktop::DestroyAll();
    URegistrar::Reset();
    UReanimator::ResetWindowDescriptions();
    LCommander::SwitchTarget(nullptr);
  }
  CHotKey m_Buttons;
  MacroHotKey m_Macros;
};

TEST_F(HotKeyDialog, TabsSwitchTheListThatTakesTheKeys) {
  LWindow* dialog = UReanimator::CreateWindow(kHotKeyDialogID, nullptr);
  ASSERT_NE(dialog, nullptr);
  HotKeyDialogSession session(*dialog);
  widgets::CHotKey_ListBox* clips = session.ListOf(kPanelMathClips);
  widgets::CHotKey_ListBox* items = session.ListOf(kPanelToolbarItems);
  ASSERT_NE(dynamic_cast<widgets::CMacroHotKeyListBox*>(clips), nullptr);
  ASSERT_NE(dynamic_cast<widgets::CButtonHotKeyListBox*>(items), nullptr);
  EXPECT_EQ(LCommander::GetTarget(), clips);
  EXPECT_EQ(clips->Rows(), 2);
  EXPECT_EQ(items->Rows(), 1);
  dialog->FindPaneByID(kHotKeyTabs)->SetValue(kPanelToolbarItems);
  EXPECT_EQ(LCommander::GetTarget(), items) << "the tab switches the panel as it is chosen";
  EXPECT_TRUE(items->IsActive());
  EXPECT_FALSE(clips->IsActive());
  session.Heard(kHotKeyTabs);
  EXPECT_EQ(LCommander::GetTarget(), items) << "the shown panel again changes nothing";
  // Keys that are no shortcut reach the dialog.
  EXPECT_EQ(items->GetSuperCommander(), dialog);
}

TEST_F(HotKeyDialog, OKKeepsTheEditsAndCancelKeepsTheStores) {
  for (MessageT answer : {kMessageCancel, kMessageOK}) {
    LWindow* dialog = UReanimator::CreateWindow(kHotKeyDialogID, nullptr);
    ASSERT_NE(dialog, nullptr);
    HotKeyDialogSession session(*dialog);
    widgets::CHotKey_ListBox* clips = session.ListOf(kPanelMathClips);
    widgets::CHotKey_ListBox* items = session.ListOf(kPanelToolbarItems);
    // Clip 0 gives up its combination and the toolbar item takes it.
    clips->HandleKeyPress(KeyPress{8, kKeyCodeDelete, 0});
    EXPECT_TRUE(items->HandleKeyPress(Typed('j', kCmdKey | kOptionKey)));
    session.Finish(answer);
    const bool kept = answer == kMessageOK;
    EXPECT_EQ(CEqEdit::m_EqMacroHotKey.Get(0)->key.modifiers, kept ? 0 : kCmdKey | kOptionKey);
    EXPECT_EQ(CEqEdit::m_EqButtonHotKey.Get(0)->key.modifiers, kept ? kCmdKey | kOptionKey : 0);
    UDesktop::DestroyAll();
  }
  EXPECT_EQ(CEqEdit::m_pMacroListBox, nullptr) << "no list is recorded once the window is gone";
  EXPECT_EQ(CEqEdit::m_pButtonListBox, nullptr);
}

}  // namespace
}  // namespace vorne::dialogs
