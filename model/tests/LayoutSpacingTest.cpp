// Relation classes, the relation table and its text-style rule, and the
// placement of scripts on different bases.
#include "model/tests/LayoutTestSupport.h"

#include "model/layout/LayoutMath.h"

using namespace vorne::test;

namespace {

class LayoutSpacing : public LayoutTest {};

TEST_F(LayoutSpacing, RelationTableLookup) {
  CEqn& e = NewEquation(100);
  struct Case {
    short left, right;
    int size;
    int flags;  // relation flags byte, -1 keeps the factory value
    int code;
  } cases[] = {
      {9, 4, 0, -1, 19},                      // letters count as ordinary: row 0, column 4
      {9, 4, 0, 3, 20},                       // with their own rows: row 9, column 4
      {4, 10, 0, 3, 3},                       // a digit after a relation uses row 4, column 10
      {3, 0, 0, -1, 8},                       // binary then ordinary
      {3, 0, 1, -1, 0},                       // switched off at the script size
      {3, 0, 2, -1, 0},   {3, 0, 10, -1, 0},  // the third script level follows the second
      {3, 0, 8, -1, 8},                       // integral sizes follow the large-symbol size
      {77, 0, 0, -1, 0},                      // a class beyond the table is ordinary
      {-4, 4, 0, -1, 19},
  };
  for (const auto& c : cases) {
    const int8_t saved = e.m_EqRelationTbl[11][10];
    if (c.flags >= 0) e.m_EqRelationTbl[11][10] = static_cast<int8_t>(c.flags);
    EXPECT_EQ(e.eq_get_RelationSpacing(c.left, c.right, c.size), c.code)
        << c.left << "," << c.right << " size " << c.size;
    e.m_EqRelationTbl[11][10] = saved;
  }
}

// Two letters have no space between them; next to a text-style letter the
// text-boundary space (code 9) is the least, between two text-style letters
// the text-inner space (code 0) applies; at the script size the switch of
// that size turns the rule off.
TEST_F(LayoutSpacing, TextStyleRule) {
  struct Case {
    int leftStyle, rightStyle, size;
    bool wider;
  } cases[] = {
      {2, 2, 0, false}, {1, 2, 0, true}, {2, 1, 0, true}, {1, 1, 0, false}, {1, 2, 1, false},
  };
  for (const auto& c : cases) {
    NewEquation(300);
    CEq* plain = Row("ab");
    plain->m_Size = c.size;
    for (CEq* ch = plain->m_Child; ch; ch = ch->m_Next) {
      ch->m_Style = 2;
      ch->m_Size = c.size;
    }
    Lay(plain);
    const int base = eqn_->eq_fix_english_english(plain->m_Child, plain->m_Child->m_Next);
    plain->m_Child->m_Style = c.leftStyle;
    plain->m_Child->m_Next->m_Style = c.rightStyle;
    const int styled = eqn_->eq_fix_english_english(plain->m_Child, plain->m_Child->m_Next);
    if (c.wider)
      EXPECT_GT(styled, base) << c.leftStyle << "/" << c.rightStyle << " size " << c.size;
    else
      EXPECT_EQ(styled, base) << c.leftStyle << "/" << c.rightStyle << " size " << c.size;
  }
}

TEST_F(LayoutSpacing, OwnClassAlwaysWins) {
  NewEquation(300);
  CEq* row = Lay(Row("a+b"));
  CEq* plus = row->m_Child->m_Next;
  const int asBinary = eqn_->eq_fix_english_english(plus, plus->m_Next);
  plus->m_Flags |= EQF_CLASS;
  plus->m_Class = 0;  // ordinary: no space after it
  const int asOrdinary = eqn_->eq_fix_english_english(plus, plus->m_Next);
  EXPECT_LT(asOrdinary, asBinary);
  plus->m_Class = 500;  // beyond the table: treated as ordinary, never read outside it
  EXPECT_EQ(eqn_->eq_fix_english_english(plus, plus->m_Next), asOrdinary);
}

// Scripts by their base: on a letter the superscript's baseline lies above
// the letter's; without a base the template takes the nominal ascent of its
// size; with mode 5 and no shift the superscript's baseline sits on the
// base's ink top.
TEST_F(LayoutSpacing, ScriptPlacementByBase) {
  enum Base { kLetter, kNone, kLetterPercent };
  for (Base b : {kLetter, kNone, kLetterPercent}) {
    NewEquation(300);
    CEq* row = b == kNone ? eq_create_node(EQBOX_NORMAL) : Row("x");
    CEq* t = eq_make_superscript();
    if (b == kLetterPercent) t->GetTemplateInfo()->m_Param.m_Align = 5;
    if (b == kNone)
      eq_set_leaf(row, t);
    else
      eq_set_append(row->m_Child, t);
    eqn_->eq_reset_all_array(row);
    Lay(row);
    CEq* sup = t->m_Child;
    const int supBaselineInRow = t->m_Frame.top + sup->m_Frame.top + sup->m_Baseline;
    if (b == kNone) {
      EXPECT_EQ(t->m_Baseline, vorne::layout::RoundToInt(0.85 * eqn_->eq_get_view_size(eqn_->eq_get_size_full())));
      continue;
    }
    CEq* x = row->m_Child;
    const int xBaseline = x->m_Frame.top + x->m_Baseline;
    const int xInkTop = x->m_Frame.top + x->m_Bounds.top;
    EXPECT_EQ(t->m_Frame.top + t->m_Baseline, xBaseline);
    if (b == kLetter) {
      EXPECT_LT(supBaselineInRow, xBaseline);
    } else {
      EXPECT_EQ(supBaselineInRow, xInkTop);
    }
  }
}

}  // namespace
