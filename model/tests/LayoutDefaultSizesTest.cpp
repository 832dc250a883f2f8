// Resetting a subtree to the default sizes its templates give their slots.
#include "model/layout/DefaultSizesKeepingText.h"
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

// A row whose characters marked "t" a reader set in the text style (bold
// where the case says), reset to the default sizes keeping its texts, and
// as the Default Style command resets it: the style of each character.
TEST_F(LayoutDefaultSizes, AnOpenedFilesTextStaysTextAndTheRestIsMath) {
  struct Case {
    const char* text;
    const char* setText;
    bool bold;
    const char* kept;
    const char* reset;
  } cases[] = {
      {"x\\superr", "-ttttttt", false, "27777777", "20111222"},  // a command kept as text
      {"sin", "-tt", false, "277", "111"},                       // no function name across a text's edge
      {"a-b", "ttt", true, "777", "272"},                        // a dash stays in its text's run
      {"ab", "--", false, "22", "22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (const bool keep : {true, false}) {
      NewEquation(100);
      CEq* row = Row(c.text);
      int at = 0;
      for (CEq* ch = row->m_Child; ch != nullptr; ch = ch->m_Next, ++at) {
        if (c.setText[at] != 't') continue;
        ch->m_Style = EQSTYLE_TEXT;
        ch->m_Flags |= EQF_STYLE;
        if (c.bold) {
          ch->m_CharInfo.m_Face = 1;
          ch->m_Flags |= EQF_FACE;
        }
        ch->m_Size = 2;
      }
      eqn_->SetContent(row, 0);
      if (keep)
        vorne::layout::SetDefaultKeepingText(*eqn_, 0, row);
      else
        eqn_->set_default(0, row);
      std::string styles;
      at = 0;
      for (const CEq* ch = row->m_Child; ch != nullptr; ch = ch->m_Next, ++at) {
        styles += std::to_string(ch->m_Style);
        EXPECT_EQ(ch->m_Size, 0);
        const bool keptText = keep && c.setText[at] == 't';
        EXPECT_EQ((ch->m_Flags & EQF_STYLE) != 0, keptText) << at;
        EXPECT_EQ(ch->m_CharInfo.m_Face, keptText && c.bold ? 1 : 0) << at;
        EXPECT_EQ((ch->m_Flags & EQF_FACE) != 0, keptText && c.bold) << at;
      }
      EXPECT_EQ(styles, keep ? c.kept : c.reset);
    }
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
