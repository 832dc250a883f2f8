// The document window's own keys: which keys nudge, which place a palette
// shortcut names, how the shortcut point walks the two palette rows, and
// when the shortcut tips show.
#include "app/application/CEqFrameWnd.h"
#include "app/application/PaletteButtonRow.h"
#include "model/CEqPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

using namespace ui;

// Fields not set here, autoRepeat among them, keep KeyPress's defaults. Arrow and Tab cases pass
// no character, so they can be told apart by key code alone.
KeyPress Key(std::uint16_t keyCode, std::uint16_t modifiers, char character = 0) {
  KeyPress key;
  key.keyCode = keyCode;
  key.modifiers = modifiers;
  key.character = character;
  return key;
}
// The key code is derived from the character, so the two fields of the press agree.
KeyPress Char(char c, std::uint16_t modifiers) { return Key(KeyCodeForCharacter(c), modifiers, c); }

// Command 0 means the key is no nudge. Shift beside Option is tolerated, but Control or Command
// beside it refuses the arrow, and so does leaving Option out.
TEST(WindowKeys, OptionArrowsNudgeAndNothingElseDoes) {
  const struct {
    KeyPress key;
    CommandT command;
  } cases[] = {
      {Key(kKeyCodeLeftArrow, kOptionKey), kCmdNudgeLeft},
      {Key(kKeyCodeRightArrow, kOptionKey), kCmdNudgeRight},
      {Key(kKeyCodeUpArrow, kOptionKey | kShiftKey), kCmdNudgeUp},
      {Key(kKeyCodeDownArrow, kOptionKey), kCmdNudgeDown},
      {Key(kKeyCodeLeftArrow, kOptionKey | kControlKey), 0},
      {Key(kKeyCodeLeftArrow, kOptionKey | kCmdKey), 0},
      {Key(kKeyCodeLeftArrow, 0), 0},
      {Char('a', kOptionKey), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NudgeCommandForKey(c.key), c.command) << c.key.keyCode << " " << c.key.modifiers;
}

TEST(WindowKeys, KeysNameButtonPlaces) {
  // Point lists v before h, so the stored h is 156, which is place 5: 34 * 5 - 14.
  const Point stored{15, 156};
  const struct {
    KeyPress key;
    // With this false, Shift moves a letter 36 places on: Control-Shift-a is 11 + 36 = 47. With it
    // true the same press stays at 11.
    bool leftControl;
    int place;
    // Place n lies at h = 34 * n - 14: digits give 1 to 9, '0' gives 10, and letters run from a =
    // 11 to z = 36 (1224 - 14 = 1210). Tab keeps the stored h, and a key that names no place falls
    // back to 20, the first button.
    short h;
  } cases[] = {
      {Char('1', kControlKey), true, 1, 20},
      {Char('9', kControlKey), true, 9, 292},
      {Char('0', kControlKey), true, 10, 326},
      {Char('a', kControlKey), true, 11, 360},
      {Char('z', kControlKey), true, 36, 1210},
      {Char('a', kControlKey | kShiftKey), false, 47, 34 * 47 - 14},
      {Char('a', kControlKey | kShiftKey), true, 11, 360},
      {Key(kKeyCodeTab, kControlKey), true, kPlaceTab, 156},
      {Key(kKeyCodeLeftArrow, kControlKey), true, kPlaceLeft, 34 * 100 - 14},
      {Key(kKeyCodeDownArrow, kControlKey), true, kPlaceDown, 34 * 103 - 14},
      {Char('-', kControlKey), true, kPlaceNone, 20},
  };
  for (const auto& c : cases) {
    Point place;
    EXPECT_EQ(ButtonNumberAndLocation(c.key, c.leftControl, stored, place), c.place) << c.key.keyCode;
    EXPECT_EQ(place.h, c.h) << c.key.keyCode;
    // The v is fixed for every key, even though the stored point has a v of 15.
    EXPECT_EQ(place.v, kPaletteKeyV);
  }
}

// One shortcut from a given point: the row and local h it pops, or -1 for none.
struct Popped {
  // A refused place that beeps is recorded as -2, to keep it apart from a key that is no shortcut,
  // -1.
  int row;
  short h;
  bool operator==(const Popped&) const = default;
};
// The state is changed in place, so successive calls carry on from each other. The left Control
// key is assumed, and the h returned is local to the row, not the one kept in state.point.
Popped Step(const KeyPress& key, PaletteKeyState& state, int first = 18, int second = 18) {
  const PaletteKeyStep step = StepPaletteKey(key, true, first, second, state);
  if (step.kind != PaletteKeyStep::kPopUp) return {step.kind == PaletteKeyStep::kBeep ? -2 : -1, 0};
  return {step.row, step.local.h};
}

TEST(WindowKeys, ShortcutsWalkTheTwoRowsAndWrap) {
  PaletteKeyState state;
  const KeyPress tab = Key(kKeyCodeTab, kControlKey);
  const KeyPress backTab = Key(kKeyCodeTab, kControlKey | kShiftKey);
  // The first shortcut opens the first button; the next moves on.
  EXPECT_EQ(Step(tab, state), (Popped{0, 20}));
  // With the flag cleared, the next Tab moves one place on, from 20 to 54, instead of opening the
  // same button again.
  EXPECT_FALSE(state.firstKey);
  EXPECT_EQ(Step(tab, state), (Popped{0, 54}));
  EXPECT_EQ(Step(Key(kKeyCodeLeftArrow, kControlKey), state), (Popped{0, 20}));
  // Backwards from the first place wraps to the last button of the second row.
  EXPECT_EQ(Step(backTab, state), (Popped{1, 1210 - 612}));
  // The point keeps counting across both rows: place 36 is at 1210, while the second row is handed
  // 1210 less the 18 * 34 = 612 of the first.
  EXPECT_EQ(state.point.h, 1210);
  // Forwards from the last place wraps to the first.
  EXPECT_EQ(Step(Key(kKeyCodeRightArrow, kControlKey), state), (Popped{0, 20}));

  // Up and down jump between the rows at the same place: 5 and 23.
  state.point.h = 34 * 5 - 14;
  EXPECT_EQ(Step(Key(kKeyCodeUpArrow, kControlKey), state), (Popped{1, 34 * 5 - 14}));
  // Place 23 is at 768, and 768 - 612 = 156 is the same local h as place 5. The jump is 18 places,
  // one full row.
  EXPECT_EQ(state.point.h, 34 * 23 - 14);
  EXPECT_EQ(Step(Key(kKeyCodeDownArrow, kControlKey), state), (Popped{0, 34 * 5 - 14}));

  // With the first-key flag set the stored button opens again.
  state.firstKey = true;
  // Without the flag, Down would have moved to the other row; the flag makes any direction reopen
  // the current place first.
  EXPECT_EQ(Step(Key(kKeyCodeDownArrow, kControlKey), state), (Popped{0, 34 * 5 - 14}));
  EXPECT_FALSE(state.firstKey);
}

TEST(WindowKeys, PlaceKeysBeyondEveryButtonBeep) {
  PaletteKeyState state;
  EXPECT_EQ(Step(Char('5', kControlKey), state, 10, 8), (Popped{0, 34 * 5 - 14}));
  // Rows of 10 and 8 buttons end at place 18, so z, place 36, is refused, while 5 still opens in
  // the first row.
  EXPECT_EQ(Step(Char('z', kControlKey), state, 10, 8), (Popped{-2, 0}));
  EXPECT_EQ(state.point.h, 34 * 5 - 14) << "a refused place keeps the point";
  EXPECT_EQ(Step(Char('-', kControlKey), state), (Popped{-1, 0}));
}

// The change reports transitions only: tips already shown give kNone, not a second kDraw. Shift or
// a pressed mouse button takes them away, while Caps Lock is ignored.
TEST(WindowKeys, TipsFollowControlAlone) {
  const struct {
    bool mode;
    std::uint16_t modifiers;
    bool mouseDown;
    bool shownBefore;
    TipsChange change;
    bool shownAfter;
  } cases[] = {
      {true, kControlKey, false, false, TipsChange::kDraw, true},
      {true, kControlKey, false, true, TipsChange::kNone, true},
      {true, kControlKey | kShiftKey, false, true, TipsChange::kRemove, false},
      {true, 0, false, false, TipsChange::kNone, false},
      {true, kControlKey, true, true, TipsChange::kRemove, false},
      {true, kControlKey | kAlphaLock, false, false, TipsChange::kDraw, true},
      {false, kControlKey, false, false, TipsChange::kNone, false},
  };
  for (const auto& c : cases) {
    PaletteKeyState state;
    state.tipsShown = c.shownBefore;
    EXPECT_EQ(StepShortcutTips(c.mode, c.modifiers, c.mouseDown, state), c.change) << c.modifiers;
    EXPECT_EQ(state.tipsShown, c.shownAfter) << c.modifiers;
  }
}

// A palette row that records the buttons it pops and the tips it draws.
class RecordingRow : public LPane, public PaletteButtonRow {
 public:
  // The count given here decides where the window's walk wraps and which places it refuses.
  RecordingRow(PaneIDT id, int buttons) : LPane(Description(id)), m_Buttons(buttons) {}
  int GetButtonCount() const override { return m_Buttons; }
  void SetButtons(int count) { m_Buttons = count; }
  void DoPopButtonKey(Point local) override { popped.push_back(local.h); }
  // One entry is kept per call, so the length of the list also shows how often the window told the
  // row.
  void PopUpdateForToolTips(bool show, bool) override { tips.push_back(show); }
  std::vector<short> popped;
  std::vector<bool> tips;

 private:
  // Static, because it runs in the initializer list to build the argument of the base class,
  // before the row's own members exist.
  static PaneDescription Description(PaneIDT id) {
    PaneDescription d;
    d.id = id;
    return d;
  }
  int m_Buttons;
};

class RecordingCommander : public LCommander {
 public:
  // Returning true marks the command as handled, so it goes no further up.
  bool ObeyCommand(CommandT command, void*) override {
    obeyed.push_back(command);
    return true;
  }
  std::vector<CommandT> obeyed;
};

// The window owns the rows; first and second are plain pointers into it, valid until TearDown
// resets it. The commander is declared before the window, so it outlives it.
class WindowKeysInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preference is a static shared by all tests. One test turns it off, so it is set here and
    // again in TearDown.
    CEqPref::sTolviShortcutKeyON = 1;
    window = std::make_unique<CEqFrameWnd>(DocumentWindowDescription(), &above);
    first = static_cast<RecordingRow*>(window->AddSubPane(std::make_unique<RecordingRow>(kFirstPaletteRowID, 18)));
    second = static_cast<RecordingRow*>(window->AddSubPane(std::make_unique<RecordingRow>(kSecondPaletteRowID, 18)));
    PaneDescription tabs;
    tabs.id = kPaletteTabsID;
    window->AddSubPane(std::make_unique<LPane>(tabs));
    // Key state is global too: a Control key left down by another test would change whether a
    // shortcut reopens or moves on.
    ReleaseAllKeys();
  }
  void TearDown() override {
    window.reset();
    ReleaseAllKeys();
    CEqPref::sTolviShortcutKeyON = 1;
  }
  RecordingCommander above;
  std::unique_ptr<CEqFrameWnd> window;
  RecordingRow* first = nullptr;
  RecordingRow* second = nullptr;
};

TEST_F(WindowKeysInWindow, NudgesGoThroughTheWindowsCommandsEvenInShortcutMode) {
  EXPECT_TRUE(window->do_nudge_key(Key(kKeyCodeUpArrow, kOptionKey)));
  EXPECT_FALSE(window->do_nudge_key(Key(kKeyCodeUpArrow, kOptionKey | kControlKey)));
  EXPECT_EQ(above.obeyed, (std::vector<CommandT>{kCmdNudgeUp}));
  // Option-Control with an arrow is no palette shortcut either.
  EXPECT_FALSE(window->do_switch_panel_key(Key(kKeyCodeUpArrow, kOptionKey | kControlKey)));
  EXPECT_TRUE(first->popped.empty());
}

TEST_F(WindowKeysInWindow, ShortcutsPopButtonsAndRememberTheControlKey) {
  // Control held through two shortcuts: the second moves on.
  SetKeyDown(kKeyCodeControl, true);
  // The window looks at the tracked state of the Control key as well as at the modifiers in the
  // press.
  EXPECT_TRUE(window->do_switch_panel_key(Key(kKeyCodeTab, kControlKey)));
  EXPECT_TRUE(window->do_switch_panel_key(Key(kKeyCodeTab, kControlKey)));
  EXPECT_EQ(first->popped, (std::vector<short>{20, 54}));
  // Let go: the next shortcut opens the same button again first.
  SetKeyDown(kKeyCodeControl, false);
  EXPECT_TRUE(window->do_switch_panel_key(Key(kKeyCodeTab, kControlKey)));
  // This press still moved on, to 88. As Control was up, the window then set the flag, so the next
  // press repeats 88 instead of going on to 122.
  EXPECT_TRUE(window->PaletteKeys().firstKey);
  EXPECT_TRUE(window->do_switch_panel_key(Key(kKeyCodeTab, kControlKey)));
  EXPECT_EQ(first->popped, (std::vector<short>{20, 54, 88, 88}));
  // Repeats, plain keys, Command and the mode switched off are no shortcuts.
  KeyPress repeat = Key(kKeyCodeTab, kControlKey);
  repeat.autoRepeat = true;
  // An automatic repeat is refused even though its key and modifiers are those of a valid
  // shortcut.
  EXPECT_FALSE(window->do_switch_panel_key(repeat));
  EXPECT_FALSE(window->do_switch_panel_key(Char('a', 0)));
  EXPECT_FALSE(window->do_switch_panel_key(Char('a', kControlKey | kCmdKey)));
  CEqPref::sTolviShortcutKeyON = 0;
  EXPECT_FALSE(window->do_switch_panel_key(Key(kKeyCodeTab, kControlKey)));
  EXPECT_EQ(first->popped.size(), 4u);
}

TEST_F(WindowKeysInWindow, ControlShiftLettersBelongToTheUserToolbarAndFarPlacesBeep) {
  // The press counts as handled, although neither row pops a button.
  EXPECT_TRUE(window->do_switch_panel_key(Char('a', kControlKey | kShiftKey)));
  EXPECT_TRUE(first->popped.empty() && second->popped.empty());
  // Control-Shift-Tab walks the palettes backwards instead.
  EXPECT_TRUE(window->do_switch_panel_key(Key(kKeyCodeTab, kControlKey | kShiftKey)));
  // It is the first shortcut in this window, so it opens the stored button at 20 rather than
  // wrapping backwards.
  EXPECT_EQ(first->popped, (std::vector<short>{20}));
  first->SetButtons(10);
  second->SetButtons(8);
  // The beep counter is global, so the test compares against its value before the key.
  const long beeps = BeepCount();
  // Place 36 lies beyond the 10 + 8 buttons. The key is still reported as handled, so it won't be
  // passed on as typing.
  EXPECT_TRUE(window->do_switch_panel_key(Char('z', kControlKey)));
  EXPECT_EQ(BeepCount(), beeps + 1);
  EXPECT_EQ(first->popped.size(), 1u);
}

TEST_F(WindowKeysInWindow, TipsShowOnBothRowsWhileControlIsHeld) {
  window->UpdateShortcutTips(kControlKey, false);
  // The second call finds the tips already shown and tells the rows nothing, so three calls leave
  // two entries.
  window->UpdateShortcutTips(kControlKey, false);
  window->UpdateShortcutTips(0, false);
  EXPECT_EQ(first->tips, (std::vector<bool>{true, false}));
  EXPECT_EQ(second->tips, (std::vector<bool>{true, false}));
}

TEST_F(WindowKeysInWindow, AWindowWithoutPaletteRowsRefusesShortcuts) {
  CEqFrameWnd bare(DocumentWindowDescription(), &above);
  // The rows are needed only once a key is known to be a shortcut: Control-Tab throws, while a
  // plain letter is turned away before that.
  EXPECT_THROW(bare.do_switch_panel_key(Key(kKeyCodeTab, kControlKey)), FrameworkException);
  EXPECT_FALSE(bare.do_switch_panel_key(Char('a', 0)));
}

}  // namespace
}  // namespace vorne
