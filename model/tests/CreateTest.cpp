// Node creation presets.
#include "model/tests/ModelTestSupport.h"

namespace vorne::test {
namespace {

// Checks what eq_create_node fills in for each kind of node, with the overload chosen by the
// argument types, which is why many calls cast plain numbers. The creators read CEqPref when they
// run, so a test sets the preference first and then makes the node. Styles of symbol characters
// also need the Greek lists, which the equation class has to set up beforehand. The nodes belong
// to no equation, so each test frees its own.
TEST_F(ModelTest, BoxTakesMinimumHeightMarksFromThePreference) {
  struct Case {
    uint8_t pref;
    uint32_t marks;
  } cases[] = {{0, 0}, {1, EQF_MINASCENT}, {2, EQF_MINDESCENT}, {3, EQF_MINASCENT | EQF_MINDESCENT}, {7, 0}};
  for (const Case& c : cases) {
    CEqPref::sMinBoxHeight = c.pref;
    CEq* box = eq_create_node(EQBOX_UPPER);
    EXPECT_EQ(box->m_Flags & (EQF_MINASCENT | EQF_MINDESCENT), c.marks) << int(c.pref);
    EXPECT_EQ(box->m_Flags & EQF_NEW, EQF_NEW);
    EXPECT_EQ(box->m_SubType, EQBOX_UPPER);
    EXPECT_EQ(box->GetBoxInfo()->m_LineSpace1.m_Unit, CEqPref::sPreferredFontSizeUnit);
    EXPECT_EQ(+box->GetBoxInfo()->m_LineSpace2.m_Value, 0.0f);
    eq_dispose_all(box);
  }
}

TEST_F(ModelTest, TemplateAlignmentDefaultsByKind) {
  // Four different values, so the alignment found on a node tells which preference it came from; 0
  // means that none applied.
  CEqPref::sFenceAlignDefault = 3;
  CEqPref::sFenceAlignDefaultVLine = 4;
  CEqPref::sRootAlignDefault = 2;
  CEqPref::sLargeOpAlignDefault = 1;
  // The vertical line flag does not count for every kind: kind 1 with it takes 4, but kind 3 with
  // it stays at 0.
  struct Case {
    int kind;
    bool vline;
    int32_t align;
  } cases[] = {
      {0, false, 3},  {1, true, 4},   {5, false, 3},  {3, true, 0},   {6, false, 2},  {14, false, 2},
      {45, false, 2}, {46, false, 2}, {54, false, 2}, {55, false, 2}, {60, false, 2}, {62, false, 2},
      {30, false, 1}, {39, false, 1}, {15, false, 0}, {47, false, 0}, {63, false, 0},
  };
  for (const Case& c : cases) {
    CEq* node = eq_create_node(static_cast<EQTEMP>(c.kind), c.vline);
    EXPECT_EQ(node->GetTemplateInfo()->m_Param.m_Align, c.align) << "kind " << c.kind;
    EXPECT_EQ(node->GetTemplateInfo()->m_TempFlag, 0);
    EXPECT_EQ(node->m_SubType, c.kind);
    eq_dispose_all(node);
  }
}

TEST_F(ModelTest, FirstStyleOfANewCharacter) {
  CEqn::Only_One_Initilize();  // the Greek lists
  // autoStyle works as a set of bits: "x" gets style 2 with 31 but 0 with only 0x01. The minus and
  // ">" get their styles even when it is 0. An unknown character class ends up with style 0.
  struct Case {
    EQCHAR cls;
    unsigned short code;
    int16_t autoStyle;
    int32_t style;
  } cases[] = {
      {EQCHAR_SYMBOL, 63, 31, 3},    // \alpha
      {EQCHAR_SYMBOL, 0, 31, 4},     // \Alpha
      {EQCHAR_SYMBOL, 669, 31, 4},   // \varUpsilon
      {EQCHAR_SYMBOL, 233, 31, 10},  // \equal
      {EQCHAR_SYMBOL, 609, 31, 0},   // \sum
      {EQCHAR_DOUBLE, 0x8250, 31, 7},
      {EQCHAR_SINGLE, 'x', 31, 2},
      {EQCHAR_SINGLE, 'x', 0x01, 0},
      {EQCHAR_SINGLE, '7', 31, 6},
      {EQCHAR_SINGLE, '7', 0x03, 0},
      {EQCHAR_SINGLE, '-', 0, 7},
      {EQCHAR_SINGLE, 208, 31, 7},
      {EQCHAR_SINGLE, 465, 31, 7},
      {EQCHAR_SINGLE, '<', 31, 10},
      {EQCHAR_SINGLE, '>', 0, 10},
      {EQCHAR_SINGLE, '+', 31, 0},
      {EQCHAR_SINGLE, 0xE9, 31, 0},
      {static_cast<EQCHAR>(5), 'x', 31, 0},
  };
  for (const Case& c : cases) {
    CEqPref::sAutoApplyStyle = c.autoStyle;
    CEq* ch = eq_create_node(c.cls, c.code);
    EXPECT_EQ(ch->m_Style, c.style) << "class " << c.cls << " code " << c.code;
    EXPECT_EQ(ch->m_Data.m_Char.m_FunctionIdx, -1);
    EXPECT_EQ(ch->GetAccentInfo()->m_AllAccents, nullptr);
    // Asking for the accent info of a plain character gives an empty list and must not create a
    // record, so this check has to come after the read above.
    EXPECT_FALSE(ch->HasAccentRecord());
    EXPECT_EQ(ch->m_Code, c.code);
    eq_dispose_all(ch);
  }
}

TEST_F(ModelTest, AccentSpaceIntegralAndShapeCreators) {
  CEq* accent = eq_create_node(EQACCENT_UPPER, 1);
  EXPECT_EQ(accent->m_Code, 371);
  EXPECT_EQ(accent->m_Data.m_AccentKind, 1);
  EXPECT_EQ(accent->m_SubType, EQACCENT_UPPER);
  eq_dispose_all(accent);
  // Kinds without a row still give a node, with code 0.
  for (ACCENT unknown : {30, 40, -1}) {
    accent = eq_create_node(EQACCENT_LEFT, unknown);
    EXPECT_EQ(accent->m_Code, 0);
    eq_dispose_all(accent);
  }
  unsigned row = 77;
  EXPECT_FALSE(eq_get_accent_idx(40, row));
  // On failure the output argument is left alone, so 77 survives.
  EXPECT_EQ(row, 77u);
  EXPECT_TRUE(eq_get_accent_idx(22, row));
  EXPECT_EQ(row, 371u);

  CEq* space = eq_create_node(static_cast<char>(-3), 12u);
  // The space code is kept as an unsigned byte: -3 becomes 256 - 3 = 253.
  EXPECT_EQ(space->m_SubType, 253);
  EXPECT_EQ(space->m_Code, 12);
  eq_dispose_all(space);

  CEq* integral = eq_create_node(EQINTEGRAL_OINT, 3);
  EXPECT_EQ(integral->m_Type, EQ_INTEGRAL);
  EXPECT_EQ(integral->m_Data.m_SignCount, 3);
  eq_dispose_all(integral);

  CEq* shape = eq_create_node(EQVAR_lparen, static_cast<short>(-1));
  // The code stays negative and does not turn into 65535.
  EXPECT_EQ(shape->m_Code, -1);
  EXPECT_EQ(shape->GetVariableInfo()->m_SingleGlyph, 0);
  EXPECT_EQ(shape->GetVariableInfo()->m_VariantIdx, 0);
  eq_dispose_all(shape);

  CEq* multibox = eq_create_node(static_cast<EQALIGN_H>(2), static_cast<EQALIGN_V>(1));
  EXPECT_EQ(multibox->m_Type, EQ_MULTIBOX);
  EXPECT_EQ(multibox->GetMultiboxInfo()->m_AlignH, 2);
  EXPECT_EQ(multibox->GetMultiboxInfo()->m_AlignV, 1);
  eq_dispose_all(multibox);
}

}  // namespace
}  // namespace vorne::test
