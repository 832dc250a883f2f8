// The toolkit model without a back end: key equivalents on Linux keys, the
// commander chain, menus asking the chain, the class registry and periodicals.
#include "platform/ui/Commander.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Periodical.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/UiBackEnd.h"

#include <gtest/gtest.h>

using namespace vorne::ui;

TEST(UiKeys, KeyEquivalentsBecomeLinuxShortcuts) {
  struct Case {
    KeyEquivalent key;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {{'s', kCmdKey}, "Ctrl+S"},
      {{'S', kCmdKey | kShiftKey}, "Ctrl+Shift+S"},
      {{'=', kCmdKey | kOptionKey}, "Ctrl+Alt+="},
      {{'t', kCmdKey | kControlKey}, "Ctrl+Meta+T"},
      {{'1', kCmdKey | kOptionKey | kShiftKey | kControlKey}, "Ctrl+Alt+Shift+Meta+1"},
      {{0, kCmdKey}, ""},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(LinuxShortcutText(c.key), c.expected) << c.expected;
}

TEST(UiKeys, LinuxModifiersBecomeMacBits) {
  EXPECT_EQ(MacModifiers(true, false, false, false), kCmdKey);
  EXPECT_EQ(MacModifiers(false, true, false, true), kOptionKey | kShiftKey);
  EXPECT_EQ(MacModifiers(false, false, true, false), kControlKey);
  // Ctrl cannot be made the Control key: it stays Command.
  SetControlKeyStandIn(LinuxModifier::Ctrl);
  EXPECT_EQ(ControlKeyStandIn(), LinuxModifier::Super);
  SetControlKeyStandIn(LinuxModifier::Alt);
  EXPECT_EQ(MacModifiers(false, true, false, false), kControlKey);
  EXPECT_EQ(LinuxShortcutText({'k', kCmdKey | kControlKey}), "Ctrl+Alt+K");
  SetControlKeyStandIn(LinuxModifier::Super);
  EXPECT_EQ(KeyCodeForCharacter('A'), 0);
  EXPECT_EQ(KeyCodeForCharacter('.'), kKeyCodePeriod);
  EXPECT_EQ(KeyCodeForCharacter('\x01'), kKeyCodeUnknown);
}

namespace {
// A commander that knows one command and counts what reaches it.
class Knows : public LCommander {
 public:
  Knows(LCommander* super, CommandT known) : LCommander(super), m_Known(known) {}
  bool ObeyCommand(CommandT command, void* param) override {
    if (command != m_Known) return LCommander::ObeyCommand(command, param);
    ++obeyed;
    return true;
  }
  void FindCommandStatus(CommandT command, CommandStatus& status) override {
    if (command != m_Known) return LCommander::FindCommandStatus(command, status);
    status.enabled = true;
    status.usesMark = true;
    status.mark = kCheckMark;
  }
  int obeyed = 0;

 private:
  CommandT m_Known;
};
}  // namespace

TEST(UiCommanders, CommandsClimbTheChainAndMenusAskIt) {
  Knows app(nullptr, kCmdQuit);
  Knows document(&app, kCmdSave);
  Knows window(&document, 12);
  EXPECT_TRUE(window.ObeyCommand(kCmdQuit, nullptr));
  EXPECT_TRUE(window.ObeyCommand(kCmdSave, nullptr));
  EXPECT_FALSE(window.ObeyCommand(999, nullptr));
  EXPECT_EQ(app.obeyed, 1);
  EXPECT_EQ(document.obeyed, 1);

  LMenu file(129, "File");
  file.AppendCommand({"Save", kCmdSave, {'s', kCmdKey}});
  file.AppendCommand({"-"});
  file.AppendCommand({"Print", kCmdPrint, {'p', kCmdKey}});
  file.AppendCommand({"Quit", kCmdQuit, {'q', kCmdKey}});
  file.AppendCommand({"No command"});
  LMenuBar bar;
  bar.InstallMenu(std::move(file));
  bar.UpdateMenus(&window);
  const LMenu& m = *bar.FetchMenu(129);
  EXPECT_TRUE(m.Item(1)->enabled);
  EXPECT_EQ(m.Item(1)->mark, kCheckMark);
  EXPECT_FALSE(m.Item(3)->enabled) << "nobody in the chain knows Print";
  EXPECT_TRUE(m.Item(4)->enabled);
  EXPECT_EQ(m.CommandFromIndex(5), SyntheticCommand(129, 5));

  EXPECT_EQ(bar.FindKeyCommand({'Q', 12, kCmdKey}), kCmdQuit);
  EXPECT_EQ(bar.FindKeyCommand({'q', 12, kCmdKey | kShiftKey}), kCommandNothing);
  EXPECT_EQ(bar.FindKeyCommand({'q', 12, 0}), kCommandNothing);
  // A second key of a command: found after the items' own keys, never before them.
  bar.AddSecondKey({'y', kCmdKey}, kCmdSave);
  bar.AddSecondKey({'q', kCmdKey}, kCmdSave);
  bar.AddSecondKey({'y', kCmdKey}, kCmdPrint);  // the same key again: the later command
  EXPECT_EQ(bar.FindKeyCommand({'Y', 16, kCmdKey}), kCmdPrint);
  EXPECT_EQ(bar.FindKeyCommand({'y', 16, kCmdKey | kShiftKey}), kCommandNothing);
  EXPECT_EQ(bar.FindKeyCommand({'q', 12, kCmdKey}), kCmdQuit);
  ResIDT menu = 0;
  int item = 0;
  ASSERT_TRUE(bar.FindMenuItem(kCmdPrint, menu, item));
  EXPECT_EQ(menu, 129);
  EXPECT_EQ(item, 3);
}

TEST(UiCommanders, ASubmenuIsEnabledExactlyWhenSomethingInItIs) {
  // Edit ▸ Copy As ▸ Forms, where the window knows only the command `known`.
  constexpr ResIDT kEdit = 130, kCopyAs = 207, kForms = 208, kLoop = 209;
  struct Case {
    CommandT known;
    bool copyAs, forms;
  };
  for (const Case& c : {Case{12, false, false}, Case{501, true, false}, Case{601, true, true}}) {
    SCOPED_TRACE(c.known);
    Knows window(nullptr, c.known);
    LMenuBar bar;
    LMenu edit(kEdit, "Edit");
    edit.AppendCommand({"Copy As", kCommandNothing, {}, true, false, 0, kCopyAs});
    edit.AppendCommand({"Loop", kCommandNothing, {}, true, false, 0, kLoop});
    bar.InstallMenu(std::move(edit));
    LMenu copyAs(kCopyAs, "Copy As");
    copyAs.AppendCommand({"TeX", 501});
    copyAs.AppendCommand({"-"});
    copyAs.AppendCommand({"Forms", kCommandNothing, {}, true, false, 0, kForms});
    bar.InstallSubmenu(std::move(copyAs));
    LMenu forms(kForms, "Forms");
    forms.AppendCommand({"LaTeX", 601});
    bar.InstallSubmenu(std::move(forms));
    // A submenu that opens itself: the search ends.
    LMenu loop(kLoop, "Loop");
    loop.AppendCommand({"Again", kCommandNothing, {}, true, false, 0, kLoop});
    bar.InstallSubmenu(std::move(loop));
    bar.UpdateMenus(&window);
    EXPECT_EQ(bar.FetchMenu(kEdit)->Item(1)->enabled, c.copyAs);
    EXPECT_EQ(bar.FetchMenu(kCopyAs)->Item(3)->enabled, c.forms);
    EXPECT_FALSE(bar.FetchMenu(kCopyAs)->Item(2)->enabled) << "a separator";
    EXPECT_FALSE(bar.FetchMenu(kEdit)->Item(2)->enabled) << "nothing to choose in the loop";
  }
}

TEST(UiCommanders, AGoneCommanderLeavesNoDanglingTarget) {
  Knows app(nullptr, kCmdQuit);
  {
    Knows window(&app, 12);
    LCommander::SwitchTarget(&window);
    EXPECT_TRUE(app.IsOnDuty());
  }
  EXPECT_EQ(LCommander::GetTarget(), &app);
  EXPECT_TRUE(app.SubCommanders().empty());
  LCommander::SwitchTarget(nullptr);
}

TEST(UiRegistry, ALaterRegistrationReplacesAndKeepsItsPlace) {
  URegistrar::Reset();
  URegistrar::RegisterStandardClasses();
  const auto before = URegistrar::RegisteredClasses();
  struct Special : LPane {
    using LPane::LPane;
    bool DrawsOwnImage() const override { return true; }
  };
  URegistrar::RegisterClass(kClassEditText, PaneCreatorFor<Special>());
  EXPECT_EQ(URegistrar::RegisteredClasses(), before);
  PaneDescription field;
  field.classId = kClassEditText;
  EXPECT_TRUE(URegistrar::CreateObject({field, nullptr, nullptr})->DrawsOwnImage());

  WindowDescription dialog;
  dialog.id = 1901;
  dialog.kind = WindowKind::Modal;
  dialog.root.classId = kClassDialog;
  dialog.root.visible = false;
  PaneDescription tabs;
  tabs.classId = kClassTabs;
  tabs.id = 10000;
  tabs.minValue = 1;
  tabs.maxValue = 3;
  tabs.value = 1;
  dialog.root.children.push_back(tabs);
  PaneDescription unknown;
  unknown.classId = vorne::FourCharCodeFromText("zzzz");
  UReanimator::RegisterWindowDescription(dialog);
  LWindow* made = UReanimator::CreateWindow(1901, nullptr);
  ASSERT_NE(made, nullptr);
  LPane* tabControl = made->FindPaneByID(10000);
  ASSERT_NE(tabControl, nullptr);
  tabControl->SetValue(7);
  EXPECT_EQ(tabControl->GetValue(), 3) << "a value stays within the limits";
  EXPECT_EQ(tabControl->GetWindow(), made);
  made->DoClose();
  EXPECT_TRUE(UDesktop::Windows().empty());

  dialog.root.children.push_back(unknown);
  UReanimator::RegisterWindowDescription(dialog);
  EXPECT_EQ(UReanimator::CreateWindow(1901, nullptr), nullptr) << "a pane of an unknown class fails the window";
  EXPECT_EQ(UReanimator::CreateWindow(1, nullptr), nullptr);
  UReanimator::ResetWindowDescriptions();
  URegistrar::Reset();
}

namespace {
struct Counter : LPeriodical {
  void SpendTime() override {
    ++runs;
    if (stopAfterFirst) StopRepeating();
  }
  int runs = 0;
  bool stopAfterFirst = false;
};
}  // namespace

TEST(UiPeriodicals, TimersRunAtTheirIntervalAcrossTheTickWrap) {
  Counter timer;
  timer.StartRepeating(30);
  const std::uint32_t start = 0xFFFFFFF0u;  // the tick count wraps during the test
  LPeriodical::DevoteTimeToRepeaters(start);
  EXPECT_EQ(timer.runs, 1);
  LPeriodical::DevoteTimeToRepeaters(start + 29);
  EXPECT_EQ(timer.runs, 1);
  LPeriodical::DevoteTimeToRepeaters(start + 30);
  EXPECT_EQ(timer.runs, 2) << "due again although the tick count wrapped";
  timer.StopRepeating();

  Counter once, idler;
  once.stopAfterFirst = true;
  once.StartRepeating();
  idler.StartIdling();
  LPeriodical::DevoteTimeToRepeaters(1);
  LPeriodical::DevoteTimeToRepeaters(2);
  LPeriodical::DevoteTimeToIdlers();
  EXPECT_EQ(once.runs, 1);
  EXPECT_EQ(idler.runs, 1);
}

// A back end that counts what it is told of one pane.
class ChangeCounter : public UiBackEnd {
 public:
  void PaneChanged(LPane&) override { ++changes; }
  int changes = 0;
};

TEST(UiPanes, NewLimitsReachTheBackEndEvenWhenTheValueStays) {
  ChangeCounter counter;
  SetUiBackEnd(&counter);
  PaneDescription d;
  d.classId = kClassScrollBar;
  d.maxValue = 10;
  LPane bar(d);
  int realised = 0;
  bar.SetPeer(&realised);
  const struct {
    const char* what;
    void (*change)(LPane&);
    int told;  // changes the back end hears of
    std::int32_t min, max, value;
  } cases[] = {
      {"a larger maximum", [](LPane& p) { p.SetMaxValue(20); }, 1, 0, 20, 0},
      {"the same maximum again", [](LPane& p) { p.SetMaxValue(20); }, 0, 0, 20, 0},
      {"a lower minimum", [](LPane& p) { p.SetMinValue(-5); }, 1, -5, 20, 0},
      {"a maximum below the value", [](LPane& p) { p.SetMaxValue(-8); }, 1, -8, -8, -8},
  };
  for (const auto& c : cases) {
    counter.changes = 0;
    c.change(bar);
    EXPECT_EQ(counter.changes, c.told) << c.what;
    EXPECT_EQ(bar.GetMinValue(), c.min) << c.what;
    EXPECT_EQ(bar.GetMaxValue(), c.max) << c.what;
    EXPECT_EQ(bar.GetValue(), c.value) << c.what;
  }
  bar.SetPeer(nullptr);
  SetUiBackEnd(nullptr);
}

TEST(UiPanes, APopUpItemCanBeShownButNotChosen) {
  ChangeCounter counter;
  SetUiBackEnd(&counter);
  PaneDescription d;
  d.classId = kClassPopupButton;
  d.items = {"one", "two", "three"};
  d.minValue = 1;
  d.maxValue = 3;
  d.value = 1;
  LPane popup(d);
  int realised = 0;
  popup.SetPeer(&realised);
  for (int item = 1; item <= 3; ++item) EXPECT_TRUE(popup.IsItemEnabled(item)) << "every item starts enabled";
  const struct {
    const char* what;
    void (*change)(LPane&);
    int told;
    bool first, second, third;
  } cases[] = {
      {"the second disabled", [](LPane& p) { p.DisableItem(2); }, 1, true, false, true},
      {"the second disabled again", [](LPane& p) { p.DisableItem(2); }, 0, true, false, true},
      {"the first disabled as well", [](LPane& p) { p.DisableItem(1); }, 1, false, false, true},
      {"the second enabled", [](LPane& p) { p.EnableItem(2); }, 1, false, true, true},
      {"an enabled item enabled", [](LPane& p) { p.EnableItem(3); }, 0, false, true, true},
  };
  for (const auto& c : cases) {
    counter.changes = 0;
    c.change(popup);
    EXPECT_EQ(counter.changes, c.told) << c.what;
    EXPECT_EQ(popup.IsItemEnabled(1), c.first) << c.what;
    EXPECT_EQ(popup.IsItemEnabled(2), c.second) << c.what;
    EXPECT_EQ(popup.IsItemEnabled(3), c.third) << c.what;
  }
  // The program may still show a disabled item as the value.
  popup.SetValue(1);
  EXPECT_EQ(popup.GetValue(), 1);
  popup.SetPeer(nullptr);
  SetUiBackEnd(nullptr);
}
