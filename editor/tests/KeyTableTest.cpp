// Every key and shortcut reaches its operation: a recorder takes the
// editor's operations while events go through the window's order of
// handlers (built-in shortcuts, user hot keys, macro hot keys, then keys).
#include "editor/tests/EditorTestSupport.h"
#include "platform/ui/Events.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"

namespace vorne::test {
namespace {

// Stands in for the editor's own operations and only writes down what was asked. The equation
// therefore stays unchanged from case to case, and a test sees which operation a key chose, not
// what it does.
class RecordingCommands : public KeyCommands {
 public:
  unsigned char ETemplate(short group, short item) override { return Note("T" + Pair(group, item)); }
  unsigned char ESymbol(short group, short item) override { return Note("S" + Pair(group, item)); }
  unsigned char EUser(long index) override { return Note("user " + std::to_string(index)); }
  unsigned char EMacro(long index) override { return Note("macro " + std::to_string(index)); }
  // The action is written as its enum value, so renumbering ACTION_TYPE changes the "move" strings
  // expected below.
  unsigned char EMove(ACTION_TYPE kind) override { return Note("move " + std::to_string(kind)); }
  unsigned char EChar(unsigned char c) override { return Note(std::string("char ") + static_cast<char>(c)); }
  unsigned char EReturn() override { return Note("return"); }
  unsigned char EDel() override { return Note("delete forward"); }
  unsigned char EBackDelete() override { return Note("delete back"); }
  unsigned char EPaste(bool asTeX) override { return Note(std::string(asTeX ? "paste as TeX" : "paste")); }
  void WindowCommand(long command) override { Note("window " + std::to_string(command)); }

  std::vector<std::string> m_Done;

 private:
  static std::string Pair(short group, short item) {
    return "(" + std::to_string(group) + "," + std::to_string(item) + ")";
  }
  // Answers true for each operation, so the caller takes it as carried out.
  unsigned char Note(std::string what) {
    m_Done.push_back(std::move(what));
    return true;
  }
};

// Virtual key codes of the keys used below (US layout).
// clang-format off
enum : std::uint8_t {
  kA = 0, kF = 3, kG = 5, kJ = 38, kK = 40, kM = 46, kQ = 12, kT = 17, kU = 32, kX = 7, kZ = 6,
  k2 = 19, k3 = 20, k9 = 25, kComma = 43, kBracket = 33, kReturnKey = 36, kTabKey = 48,
  kDeleteKey = 51, kEscape = 53, kHomeKey = 115, kPageUpKey = 116, kForwardDeleteKey = 117,
  kEndKey = 119, kPageDownKey = 121, kLeftKey = 123, kRightKey = 124, kDownKey = 125, kUpKey = 126,
  kSix = 22, kMinus = 27,
};
// clang-format on

constexpr std::uint16_t kCmd = vorne::ui::kCmdKey, kShift = vorne::ui::kShiftKey, kCaps = vorne::ui::kAlphaLock,
                        kOption = vorne::ui::kOptionKey, kControl = vorne::ui::kControlKey;

// Key code and character are given separately and neither is derived from the other. A stroke has
// to state both as the keyboard would send them, for example kSix with '^' and Shift.
struct Stroke {
  std::uint8_t key;
  char character;
  std::uint16_t modifiers = 0;
};

// The expected list is the complete record after all strokes. A prefix stroke adds nothing to it,
// and an empty list means that no operation was reached.
struct KeyCase {
  const char* name;
  std::vector<Stroke> strokes;
  std::vector<std::string> expected;
};

class KeyTable : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    // Both hot key tables are static members shared by all editors, so they are emptied before and
    // after each test. A leftover binding could otherwise take a stroke meant for another
    // operation.
    CEqEdit::m_EqButtonHotKey.Clear();
    CEqEdit::m_EqMacroHotKey.Clear();
  }
  void TearDown() override {
    CEqEdit::m_EqButtonHotKey.Clear();
    CEqEdit::m_EqMacroHotKey.Clear();
    vorne::ReleaseAllKeys();
    // The recorder is a member of this fixture and is destroyed before the base class's members,
    // so the editor must let go of it first. A test that opens no equation has no editor, hence
    // the check.
    if (editor_) Editor().ed_set_key_commands(nullptr);
    EditorTest::TearDown();
  }

  // What the document window does with one key-down.
  void Press(const Stroke& stroke) {
    CEqEdit& ed = Editor();
    vorne::ui::EventRecord event =
        vorne::ui::MakeKeyEvent(stroke.key, static_cast<std::uint8_t>(stroke.character), stroke.modifiers);
    // The first handler that returns true takes the event and the rest are not asked. Plain key
    // handling comes last, so a letter is typed only when no shortcut, prefix or hot key wants it.
    if (ed.do_default_hotkey(&event) || ed.do_user_hotkey(&event) || ed.do_macro_hotkey(&event)) return;
    ed.ed_do_key(&event);
  }

  RecordingCommands recorder_;
};

TEST_F(KeyTable, EveryKeyReachesItsOperation) {
  // The indexes bound here come back in the record as "user 4" and "macro 7". In the table, a
  // prefix stroke picks the family and the next stroke the item, and modifiers shift the item. For
  // Fence the Shift of the first stroke counts: with it, ( gives 3 instead of 0, while Shift on [
  // alone still gives 1. For Matrix, Shift wins over Caps Lock on the second stroke, giving 5 and
  // not 2.
  HOTKEY userKey{static_cast<std::uint16_t>(kCmd | kOption), kU, 'u'};
  HOTKEY macroKey{static_cast<std::uint16_t>(kControl | kOption), kM, 'm'};
  CEqEdit::m_EqButtonHotKey.Bind(userKey, 4);
  CEqEdit::m_EqMacroHotKey.Bind(macroKey, 7);
  // clang-format off
  const std::vector<KeyCase> cases = {
      {"Command-T then ( : Fence 0", {{kT, 't', kCmd}, {k9, '('}}, {"T(0,0)"}},
      {"Command-Shift-T then ( without Shift: Fence 3", {{kT, 'T', kCmd | kShift}, {k9, '('}}, {"T(0,3)"}},
      {"Command-T then [ with Shift on the second key only: Fence 1", {{kT, 't', kCmd}, {kBracket, '[', kShift}},
       {"T(0,1)"}},
      {"Command-K then x cancels the prefix and types x", {{kK, 'k', kCmd}, {kX, 'x'}}, {"char x"}},
      {"Command-G then J: greek 28", {{kG, 'g', kCmd}, {kJ, 'J', kShift}}, {"S(19,28)"}},
      {"Command-G then j: greek 24", {{kG, 'g', kCmd}, {kJ, 'j'}}, {"S(19,24)"}},
      {"Command-G then A: Greek 0", {{kG, 'g', kCmd}, {kA, 'A', kShift}}, {"S(18,0)"}},
      {"Command-G then a: greek 0", {{kG, 'g', kCmd}, {kA, 'a'}}, {"S(19,0)"}},
      {"Command-F: Fraction 0", {{kF, 'f', kCmd}}, {"T(1,0)"}},
      {"Command-Shift-F: Fraction 1", {{kF, 'F', kCmd | kShift}}, {"T(1,1)"}},
      {"Command-F with Caps Lock: Fraction 4", {{kF, 'F', kCmd | kCaps}}, {"T(1,4)"}},
      {"Command-Option-Tab: Align 0", {{kTabKey, '\t', kCmd | kOption}}, {"T(17,0)"}},
      {"Command-Tab alone does nothing", {{kTabKey, '\t', kCmd}}, {}},
      {"Command-- : Bar 0", {{kMinus, '-', kCmd}}, {"T(10,0)"}},
      {"Command-K then 2: a space", {{kK, 'k', kCmd}, {k2, '2'}}, {"T(15,17)"}},
      {"Command-K then , : Leq 0", {{kK, 'k', kCmd}, {kComma, ','}}, {"S(23,0)"}},
      {"Command-Shift-K then , : Leq 4", {{kK, 'K', kCmd | kShift}, {kComma, ','}}, {"S(23,4)"}},
      {"Command-K then , with Caps Lock: Leq 6", {{kK, 'k', kCmd}, {kComma, ',', kCaps}}, {"S(23,6)"}},
      {"Command-T then Shift-M with Caps Lock: Shift first, Matrix 5",
       {{kT, 't', kCmd}, {kM, 'M', kShift | kCaps}}, {"T(13,5)"}},
      {"Command-T then M with Caps Lock: Matrix 2", {{kT, 't', kCmd}, {kM, 'M', kCaps}}, {"T(13,2)"}},
      {"Left", {{kLeftKey, 0}}, {"move 20"}},
      {"Shift-Left extends", {{kLeftKey, 0, kShift}}, {"move 20"}},
      {"Right, Down, Up", {{kRightKey, 0}, {kDownKey, 0}, {kUpKey, 0}}, {"move 28", "move 13", "move 35"}},
      {"Command-Left: box start", {{kLeftKey, 0, kCmd}}, {"move 19"}},
      {"Command-Right: box end", {{kRightKey, 0, kCmd}}, {"move 14"}},
      {"Command-Up and Command-Down", {{kUpKey, 0, kCmd}, {kDownKey, 0, kCmd}}, {"move 34", "move 4"}},
      {"Home, End, Page Up, Page Down", {{kHomeKey, 0}, {kEndKey, 0}, {kPageUpKey, 0}, {kPageDownKey, 0}},
       {"move 19", "move 14", "move 34", "move 4"}},
      {"Shift-Page Up raises the view rate; at 100 Shift-Page Down cannot lower it",
       {{kPageUpKey, 0, kShift}, {kPageDownKey, 0, kShift}}, {"window 10209"}},
      {"Return, Tab, Shift-Tab", {{kReturnKey, '\r'}, {kTabKey, '\t'}, {kTabKey, '\t', kShift}},
       {"return", "move 32", "move 5"}},
      {"Delete and Forward Delete", {{kDeleteKey, 8}, {kForwardDeleteKey, 127}}, {"delete back", "delete forward"}},
      {"Escape does nothing", {{kEscape, 27}}, {}},
      {"a letter is typed", {{kQ, 'q'}}, {"char q"}},
      {"Shift-^ after a node: superscript", {{kSix, '^', kShift}}, {"T(2,0)"}},
      {"user hot key", {{kU, 'u', kCmd | kOption}}, {"user 4"}},
      {"macro hot key", {{kM, 'm', kControl | kOption}}, {"macro 7"}},
  };
  // clang-format on
  Open("\\B{\\C(x)}");
  // Set after Open, once there is an editor to hold it. One equation serves all cases because the
  // recorder keeps it from being edited, and the view rate does not move either, which is why
  // Shift-Page Down still finds it at its lowest.
  Editor().ed_set_key_commands(&recorder_);
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The caret is put back after x for each case. The superscript case depends on it, as it needs
    // a node to the left.
    PlaceCaret({}, 1);
    recorder_.m_Done.clear();
    for (const Stroke& stroke : c.strokes) Press(stroke);
    EXPECT_EQ(recorder_.m_Done, c.expected);
    // An armed prefix would swallow the first stroke of the next case as its second key.
    EXPECT_EQ(Editor().m_HotKeyState, 0) << "no prefix left armed";
  }
}

TEST_F(KeyTable, OptionWithAMovementKeyDoesNothing) {
  Open("\\B{\\C(x)}");
  Editor().ed_set_key_commands(&recorder_);
  // Option is set both in the key state and in the event's modifiers, so the result holds
  // whichever of the two is consulted.
  vorne::SetKeyDown(vorne::ui::kKeyCodeOption, true);
  Press({kLeftKey, 0, kOption});
  EXPECT_TRUE(recorder_.m_Done.empty());
}

// Runs without the recorder, since that notes the same "move 20" for Left and Shift-Left. From
// after b, the first Shift-Left passes b and the second passes the whole superscript, ending after
// a without entering the slot.
TEST_F(KeyTable, ShiftWithMovementKeysExtendsTheSelectionOverWholeTemplates) {
  Open("\\B{\\C(a)\\T(17){\\B{\\C(2)}}\\C(b)}");
  PlaceCaret({}, 3);
  Press({kLeftKey, 0, kShift});
  Press({kLeftKey, 0, kShift});
  CEqEdit& ed = Editor();
  EXPECT_TRUE(ed.m_BlockOn);
  EXPECT_EQ(ed.m_BlockBox1, ed.m_Root);
  // The fixed end stays in block 1 although it lies to the right of block 2 here, so the two are
  // not in document order.
  EXPECT_EQ(ed.m_BlockNode1, NodeAt(ed.m_Root, {2})) << "the anchor after b";
  EXPECT_EQ(ed.m_BlockNode2, NodeAt(ed.m_Root, {0})) << "the superscript stepped over whole";
  // Extending and skipping templates apply to a single stroke. Both must be off again before the
  // plain Left below.
  EXPECT_EQ(ed.m_Extending, 0);
  EXPECT_EQ(ed.m_Status & kStatusSkipTemplates, 0);
  Press({kLeftKey, 0});
  // Collapsing uses up the stroke: the caret lands on the left end, after a, and does not move one
  // node further.
  EXPECT_FALSE(ed.m_BlockOn);
  EXPECT_EQ(ed.m_CurNode, NodeAt(ed.m_Root, {0})) << "a plain Left collapses to the begin";
}

// The caret starts after e in the first row. The middle row has only one character, so the caret
// cannot keep its column there, but m_RefCaretX remembers it. The second Down then returns to
// after e, child 4 of the third row.
TEST_F(KeyTable, VerticalMovesKeepTheReferenceX) {
  Open("\\M(1,2){\\B{\\C(abcdef)}\\B{\\C(a)}\\B{\\C(abcdef)}}");
  PlaceCaret({0}, 5);
  CEqEdit& ed = Editor();
  const std::int32_t reference = ed.m_RefCaretX;
  Press({kDownKey, 0});
  EXPECT_EQ(ed.m_CurBox, NodeAt(ed.m_Root, {1}));
  EXPECT_EQ(ed.m_RefCaretX, reference);
  Press({kDownKey, 0});
  EXPECT_EQ(ed.m_CurBox, NodeAt(ed.m_Root, {2}));
  EXPECT_EQ(ed.m_CurNode, NodeAt(ed.m_Root, {2, 4})) << "back in the column the moves began in";
  Press({kLeftKey, 0, kCmd});
  // The caret is now at the start of the row while the reference is not, so m_RefCaretX must not
  // be read as the caret's current x.
  EXPECT_EQ(ed.m_RefCaretX, reference) << "Command-Left leaves the reference x";
}

TEST_F(KeyTable, ShiftReturnSelectsTypedTeXAndPastesItAsTeX) {
  Open("");
  CEqEdit& ed = Editor();
  // Typed before the recorder is set, so that these characters really enter the equation.
  for (char c : std::string("y x^2")) ed.EChar(static_cast<unsigned char>(c));
  ed.ed_set_key_commands(&recorder_);
  Press({kReturnKey, '\r', kShift});
  EXPECT_EQ(recorder_.m_Done, std::vector<std::string>{"paste as TeX"});
  ASSERT_TRUE(ed.m_BlockOn);
  // The row begins with y, the space and x, so two steps from the first child reach x. The
  // selection starts after the space, which leaves y out of the TeX.
  CEq* x = ed.m_Root->m_Child->m_Next->m_Next;
  EXPECT_EQ(ed.m_BlockNode1, x->m_Prev) << "from the x before the ^";
  EXPECT_EQ(ed.m_BlockNode2->m_Code, '2');
}

// With x alone before the caret, the same stroke makes a superscript, as the table above shows. An
// earlier $ turns it into an ordinary character. The text is again typed before the recorder takes
// over.
TEST_F(KeyTable, ShiftCaretAfterADollarIsTyped) {
  Open("");
  CEqEdit& ed = Editor();
  ed.EChar('$');
  ed.EChar('x');
  ed.ed_set_key_commands(&recorder_);
  Press({kSix, '^', kShift});
  EXPECT_EQ(recorder_.m_Done, std::vector<std::string>{"char ^"});
}

TEST_F(KeyTable, TakenCombinationsAreReportedByWhatTakesThem) {
  // The indexes 1 and 2 bound here are unrelated to the results. is_hotkey answers 3 for any user
  // key and 4 for any macro key, 1 or 2 for combinations such as Command-F and Command-Shift-Z
  // that nobody bound here, and 0 for a free one.
  CEqEdit::m_EqButtonHotKey.Bind(HOTKEY{static_cast<std::uint16_t>(kCmd | kOption), kU, 'u'}, 1);
  CEqEdit::m_EqMacroHotKey.Bind(HOTKEY{static_cast<std::uint16_t>(kControl | kOption), kM, 'm'}, 2);
  struct Taken {
    HOTKEY key;
    int expected;
  };
  // clang-format off
  const std::vector<Taken> cases = {
      {{static_cast<std::uint16_t>(kCmd | kShift), k3, '3'}, 1},
      {{static_cast<std::uint16_t>(kCmd | kShift), kZ, 'z'}, 2},
      {{kCmd, kF, 'f'}, 1},
      {{kOption, kTabKey, '\t'}, 1},
      {{static_cast<std::uint16_t>(kCmd | kOption), kU, 'u'}, 3},
      {{static_cast<std::uint16_t>(kControl | kOption), kM, 'm'}, 4},
      {{kOption, kQ, 'q'}, 0},
  };
  // clang-format on
  for (const Taken& c : cases) EXPECT_EQ(CEqEdit::is_hotkey(&c.key), c.expected) << int(c.key.keyCode);
  // Asking with no key at all counts as free and must not crash.
  EXPECT_EQ(CEqEdit::is_hotkey(nullptr), 0);
}

}  // namespace
}  // namespace vorne::test
