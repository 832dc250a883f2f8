// Resetting a subtree to the default sizes its templates give their slots.
#include "model/tests/LayoutTestSupport.h"

using namespace vorne::test;

namespace {

class LayoutDefaultSizes : public LayoutTest {};

TEST_F(LayoutDefaultSizes, FractionInsideASuperscript) {
  struct Case {
    bool scriptFraction;
    int slotSize;
  } cases[] = {{false, 1}, {true, 2}};
  for (const auto& c : cases) {
    NewEquation(100);
    CEq* row = Row("x");
    CEq* sup = eq_make_superscript();
    eq_set_append(row->m_Child, sup);
    CEq* frac = c.scriptFraction ? eq_make_script_vertical_fraction() : eq_make_vertical_fraction(EQVAR_hline);
    eq_set_leaf(sup->m_Child, frac);
    eqn_->SetContent(row, 0);
    eqn_->set_default(0, row);
    EXPECT_EQ(sup->m_Child->m_Size, 1);
    EXPECT_EQ(frac->m_Child->m_Size, c.slotSize);
    EXPECT_EQ(frac->m_Child->m_Next->m_Size, c.slotSize);
    EXPECT_EQ(frac->m_Child->m_Next->m_Next->m_Size, 1);  // the rule keeps the template's size
  }
}

TEST_F(LayoutDefaultSizes, NodeRuleStylesAndFlags) {
  NewEquation(100);
  struct Case {
    int code, style, wantStyle;
    bool styleFlag;
  } cases[] = {
      {'-', 2, 7, false},   // dashes take the text style
      {'a', 2, 0, false},   // ordinary styles are reset
      {'a', 33, 33, true},  // fixed alphabets keep their style and say so
  };
  for (const auto& c : cases) {
    CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(c.code));
    ch->m_Style = c.style;
    ch->m_Size = 5;
    ch->m_Flags = EQF_CALCED | EQF_FACE | EQF_FONT | EQF_UNDERLINE4 | EQF_MATHTYPE;
    eqn_->set_default(0, ch);
    EXPECT_EQ(ch->m_Style, c.wantStyle);
    EXPECT_EQ(ch->m_Size, 0);
    EXPECT_EQ(ch->m_Flags & (EQF_FACE | EQF_FONT | EQF_UNDERLINE4), 0u);
    EXPECT_EQ(ch->m_Flags & EQF_MATHTYPE, EQF_MATHTYPE);
    EXPECT_EQ(ch->m_Flags & EQF_NEW, EQF_NEW);
    EXPECT_EQ((ch->m_Flags & EQF_STYLE) != 0, c.styleFlag);
    eq_dispose_all(ch);
  }
}

TEST_F(LayoutDefaultSizes, IntegralSignBySizeKind) {
  NewEquation(100);
  CEq* glyph = eq_make_int_box(0, EQINTEGRAL_INT, 1);
  CEq* stretchy = eq_make_int_box(1, EQINTEGRAL_INT, 1);
  eqn_->set_default(0, glyph);
  eqn_->set_default(0, stretchy);
  EXPECT_EQ(glyph->m_Child->m_Next->m_Size, 3);
  EXPECT_EQ(stretchy->m_Child->m_Next->m_Size, 0);
  eq_dispose_all(glyph);
  eq_dispose_all(stretchy);
}

}  // namespace
