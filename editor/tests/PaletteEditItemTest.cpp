// Palette items that work on what stands before the caret (accents, their
// removal, marks struck through), items with fixed content, and the items
// whose one click makes several insertions or none.
#include "editor/tests/PaletteTestSupport.h"
#include "editor/ApplicationHooks.h"
#include "platform/ui/KeyState.h"

namespace vorne::test {
namespace {

class PaletteEdits : public PaletteItemTest {
 public:
  // The total only grows during a test, so a test that expects an alert has to compare it with the
  // number taken before the item ran.
  std::size_t Alerts() { return alerts_->Shown().size(); }
};

TEST_F(PaletteEdits, AccentGoesOnTheCharacterBeforeTheCaret) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  CEq* x = ed.m_CurNode;
  ASSERT_TRUE(Run(kGroupAccents, 4));
  EXPECT_EQ(ContentText(ed), "\\B{\\A(2,2){\\C(x)}}");
  // The accent is attached to the character's own node, not to a wrapper around it, so pointers to
  // the node stay good and the caret is still just after x.
  EXPECT_EQ(ed.m_CurNode, x);
}

TEST_F(PaletteEdits, AccentOnACharacterSelectedFromRightToLeft) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  // The selection is made backwards, from after x to the start of the box, so its moving end has
  // no node before it. The item must still find x, and afterwards both m_BlockNode2 and m_CurNode
  // point at it.
  Select({}, 1, {}, 0);
  ASSERT_TRUE(Run(kGroupAccents, 4));
  EXPECT_EQ(ContentText(ed), "\\B{\\A(2,2){\\C(x)}}");
  EXPECT_TRUE(ed.m_BlockOn);
  EXPECT_EQ(ed.m_BlockNode2, ed.m_Root->m_Child);
  EXPECT_EQ(ed.m_CurNode, ed.m_Root->m_Child);
}

// An accent can be refused in three ways: with an alert when there is no single character to take
// it, with a beep, or silently. After a space, items 3 and 11 stay silent while item 4 beeps once.
// No refusal may change the text or add an undo step.
TEST_F(PaletteEdits, AccentRefusals) {
  struct Case {
    const char* name;
    const char* content;
    int from, to;  // a selection, or a caret when equal
    short item;
    bool alert;
    long beeps;
  };
  // clang-format off
  const Case cases[] = {
      {"two characters selected", "\\B{\\C(xy)}", 0, 2, 4, true, 0},
      {"caret at the start", "\\B{\\C(xy)}", 0, 0, 4, true, 0},
      {"a space before the caret, quiet item 3", "\\B{\\C(x)\\SP(6)}", 2, 2, 3, false, 0},
      {"a space before the caret, quiet item 11", "\\B{\\C(x)\\SP(6)}", 2, 2, 11, false, 0},
      {"a space before the caret, item 4", "\\B{\\C(x)\\SP(6)}", 2, 2, 4, false, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open(c.content);
    if (c.from == c.to)
      PlaceCaret({}, c.from);
    else
      Select({}, c.from, {}, c.to);
    const std::string before = ContentText(ed);
    // Alerts pile up from case to case and are compared by difference, while the beep counter is
    // simply set back to 0.
    const std::size_t alerts = Alerts();
    ResetBeepCount();
    EXPECT_FALSE(Run(kGroupAccents, c.item));
    EXPECT_EQ(ContentText(ed), before);
    EXPECT_EQ(Alerts(), alerts + (c.alert ? 1 : 0));
    EXPECT_EQ(BeepCount(), c.beeps);
    EXPECT_EQ(UndoSteps(), 0);
  }
}

TEST_F(PaletteEdits, AccentRemovalTakesEveryAccentAndUndoPutsThemBack) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  ASSERT_TRUE(Run(kGroupAccents, 4));
  ASSERT_TRUE(Run(kGroupAccents, 7));
  const std::string accented = ContentText(ed);
  ASSERT_NE(accented, "\\B{\\C(x)}");
  // One run of item 1 takes off both accents. With the two insertions before it that makes three
  // undo steps, so a single Undo brings both accents back together.
  ASSERT_TRUE(Run(kGroupAccents, 1));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
  // The character keeps no accent lists while it has no accents.
  EXPECT_FALSE(ed.m_Root->m_Child->HasAccentRecord());
  EXPECT_TRUE(LayoutIsFull());
  EXPECT_EQ(UndoSteps(), 3);
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), accented);
  EXPECT_TRUE(ed.m_Root->m_Child->HasAccentRecord());
  EXPECT_TRUE(LayoutIsFull());
  EXPECT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
  EXPECT_FALSE(ed.m_Root->m_Child->HasAccentRecord());
  // Without accents the item does nothing, silently.
  ResetBeepCount();
  // The count below stays at 3: the redo has put the removal back on the list, and a removal that
  // finds no accents adds nothing.
  EXPECT_FALSE(Run(kGroupAccents, 1));
  EXPECT_EQ(BeepCount(), 0);
  EXPECT_EQ(UndoSteps(), 3);
}

TEST_F(PaletteEdits, AccentRemovalDeletesAnAccentTemplateAsItsOwnStep) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  ASSERT_TRUE(Run(kGroupSqrt, 1));
  PlaceCaret({}, 2);
  // The node before the caret is now a square root, not a character, so the accent comes as a
  // template \T(49 that holds the root.
  ASSERT_TRUE(Run(kGroupAccents, 5));
  ASSERT_NE(ContentText(ed).find("\\T(49"), std::string::npos);
  const int steps = UndoSteps();
  // Deleting the accent template leaves what it held.
  EXPECT_FALSE(Run(kGroupAccents, 1));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)\\T(11,0){\\B{}\\V(0)}}");
  EXPECT_EQ(UndoSteps(), steps + 1);
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_NE(ContentText(ed).find("\\T(49"), std::string::npos);
}

TEST_F(PaletteEdits, ThroughMarkNeedsACharacter) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  ASSERT_TRUE(Run(kGroupSqrt, 1));
  PlaceCaret({}, 2);
  const std::string before = ContentText(ed);
  ResetBeepCount();
  // Unlike the accent above, a mark struck through has no template form for a square root. The
  // item beeps once and leaves the text alone.
  EXPECT_FALSE(Run(kGroupNegate, 3));
  EXPECT_EQ(BeepCount(), 1);
  EXPECT_EQ(ContentText(ed), before);
}

TEST_F(PaletteEdits, IntegralWithShiftStretchesWithItsOperand) {
  CEqEdit& ed = Open("");
  ASSERT_TRUE(Run(kGroupIntegral, 6));
  const std::string plain = ContentText(ed);
  EXPECT_NE(plain.find("\\I(0,2)"), std::string::npos);
  Open("");
  SetKeyDown(60, true);
  // The result is kept and the key released before anything is asserted, because a failed ASSERT
  // returns at once and would leave the key down for later tests.
  const unsigned char done = Run(kGroupIntegral, 6);
  SetKeyDown(60, false);
  ASSERT_TRUE(done);
  EXPECT_NE(ContentText(Editor()), plain);
  EXPECT_TRUE(LayoutIsFull());
  (void)ed;
}

TEST_F(PaletteEdits, SuperscriptMinusOneLeavesTheCaretAfterTheTemplate) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  ASSERT_TRUE(Run(kGroupScript, 9));
  CEq* script = ed.m_Root->m_Child->m_Next;
  EXPECT_EQ(ed.m_CurBox, ed.m_Root);
  // The caret stands after the whole script template, not in its slot, so typing goes on at the
  // level of the base.
  EXPECT_EQ(ed.m_CurNode, script);
  // The slot is the template's first box. Its two nodes, the minus and then the 1, get different
  // styles but the same size, one script step down from full size.
  CEq* minus = NodeAt(ed.m_Root, {1, 0, 0});
  ASSERT_NE(minus, nullptr);
  ASSERT_NE(minus->m_Next, nullptr);
  EXPECT_EQ(minus->m_Style, EQSTYLE_OPERATOR);
  EXPECT_EQ(minus->m_Next->m_Style, EQSTYLE_NUMBER);
  EXPECT_EQ(minus->m_Size, CEqn::eq_size_script(EQSIZE_FULL));
  EXPECT_EQ(minus->m_Next->m_Size, CEqn::eq_size_script(EQSIZE_FULL));
  EXPECT_TRUE(LayoutIsFull());
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
}

TEST_F(PaletteEdits, SquaredSelectionStaysSelectedInTheScript) {
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  Select({}, 0, {}, 2);
  ASSERT_TRUE(Run(kGroupScript, 7));
  EXPECT_TRUE(LayoutIsFull());
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(ab)}");
}

TEST_F(PaletteEdits, CubeRootLeavesTheCaretInTheRadicand) {
  CEqEdit& ed = Open("");
  ASSERT_TRUE(Run(kGroupSqrt, 3));
  EXPECT_EQ(ContentText(ed), "\\B{\\T(12,0){\\B{}\\B{\\C(3)}\\V(0)}}");
  // The index box already holds the 3, so the caret goes to the empty first box, the radicand.
  EXPECT_EQ(ed.m_CurBox, NodeAt(ed.m_Root, {0, 0}));
  EXPECT_EQ(ed.m_CurNode, nullptr);
}

TEST_F(PaletteEdits, HyphenBetweenZeroWidthSpacesIsOneUndoStep) {
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  Select({}, 1, {}, 2);
  // The item deletes the selected b and makes three insertions. They have to form one undo step,
  // so that a single Undo brings b back and removes both spaces and the hyphen.
  ASSERT_TRUE(Run(kGroupSpace, 36));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(a)\\SP(0)\\C(-)\\SP(0)}");
  EXPECT_EQ(UndoSteps(), 1);
  EXPECT_TRUE(LayoutIsFull());
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(ab)}");
  EXPECT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(a)\\SP(0)\\C(-)\\SP(0)}");
}

class RecordingApplication : public ApplicationHooks {
 public:
  void DoPreferences() override { ++opened; }
  int opened = 0;
};

TEST_F(PaletteEdits, SpacePreferencesItemOpensThePreferencesOnTheSpacesTab) {
  RecordingApplication application;
  ApplicationHooks* previous = ed_set_application(&application);
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  EXPECT_FALSE(Run(kGroupSpace, 42));
  // The application object is local to this test, so the earlier hooks are put back before the
  // checks and before the object goes away.
  ed_set_application(previous);
  EXPECT_EQ(application.opened, 1);
  EXPECT_EQ(CEqPref::sPrefWinTab, 4);
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(PaletteEdits, StruckThroughSubsetLeavesTwoUndoSteps) {
  CEqEdit& ed = Open("\\B{\\C(x)}");
  PlaceCaret({}, 1);
  ASSERT_TRUE(Run(kGroupNotSet, 33));
  CEq* subset = ed.m_Root->m_Child->m_Next;
  ASSERT_NE(subset, nullptr);
  EXPECT_EQ(subset->m_SubType, EQCHAR_SYMBOL);
  EXPECT_STREQ(CEqn::m_EqSymbolTbl[subset->m_Code].m_Name, "\\subset");
  ASSERT_NE(subset->GetAccentInfo()->m_ThroughAccent, nullptr);
  EXPECT_EQ(subset->GetAccentInfo()->m_ThroughAccent->m_Data.m_AccentKind, ACCENT_not);
  // The symbol and its mark are separate steps, but undoing the mark already takes the symbol with
  // it. The second Undo therefore succeeds without a change to the text, and two Redo calls are
  // needed to have both symbol and mark again.
  EXPECT_EQ(UndoSteps(), 2);
  EXPECT_TRUE(LayoutIsFull());
  // The first undo takes the symbol away together with its mark.
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
  EXPECT_TRUE(ed.m_ActionMgr.Undo());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
  EXPECT_TRUE(ed.m_ActionMgr.Redo());
  EXPECT_TRUE(ed.m_ActionMgr.Redo());
  ASSERT_NE(ed.m_Root->m_Child->m_Next, nullptr);
  EXPECT_NE(ed.m_Root->m_Child->m_Next->GetAccentInfo()->m_ThroughAccent, nullptr);
}

// The style comes from the kind of symbol and not from the palette group as such: signs get the
// operator style, and capital and small Greek letters each have their own.
TEST_F(PaletteEdits, SymbolStylesFollowTheSymbolsKind) {
  const struct {
    short group, item;
    std::int32_t style;
  } cases[] = {{kGroupDiv, 1, EQSTYLE_OPERATOR},
               {kGroupDiv, 2, EQSTYLE_OPERATOR},
               {kGroupDiv, 3, EQSTYLE_OPERATOR},
               {kGroupGreek, 3, EQSTYLE_UCGREEK},
               {kGroupGreekSmall, 1, EQSTYLE_LCGREEK}};
  for (const auto& c : cases) {
    CEqEdit& ed = Open("");
    ASSERT_TRUE(Run(c.group, c.item));
    EXPECT_EQ(ed.m_Root->m_Child->m_Style, c.style) << c.group << " " << c.item;
  }
}

// A cell without content returns false with no beep, which sets it apart from an item that refuses
// to work at the caret.
TEST_F(PaletteEdits, EmptyCellsMakeNoSound) {
  const std::pair<short, short> empty[] = {
      {kGroupFraction, 9}, {kGroupFraction, 10}, {kGroupGreek, 26}, {kGroupGreekSmall, 32}, {kGroupMathFrak, 27}};
  for (auto [group, item] : empty) {
    CEqEdit& ed = Open("\\B{\\C(x)}");
    PlaceCaret({}, 1);
    ResetBeepCount();
    EXPECT_FALSE(Run(group, item));
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(ContentText(ed), "\\B{\\C(x)}");
  }
}

}  // namespace
}  // namespace vorne::test
