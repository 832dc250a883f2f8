// Every template builder from a table: where it starts, the text it makes,
// the slot that holds the caret afterwards, and its undo and redo.
#include "editor/tests/EditorTestSupport.h"
#include "editor/DeletionActions.h"
#include "platform/ui/KeyState.h"

namespace vorne::test {
namespace {

// One row of the builder table: the document starts as the letter a with the caret behind it, item
// goes through ETemplate, and the resulting text and caret box are compared with expect and
// caretSlot. The same row also drives the undo and redo check.
struct BuilderCase {
  std::string name;
  // Called with the editor and a do_info_t to fill in; false means the builder refused. Some tests
  // pass it to ETemplate as an edit, others call it directly and look at the node it reports.
  PaletteItem item;
  std::string expect;
  // Child indexes from the root down. {1, 0} is child 1 of the root, the template behind the
  // letter, and then its box 0; the matrix needs {1, 0, 0} because a column stands between the
  // template and its cells.
  std::vector<int> caretSlot;  // path of the box holding the caret
};

// The call is pasted into a lambda without captures, so its arguments can name the lambda's own i,
// the do_info_t, but cannot read a test's run-time locals.
#define ITEM(call) [](CEqEdit* e, do_info_t* i) { return e->call; }

// The caret-movement preference starts at 2, so the fractions, the
// build-relation template and the long arrow with two script boxes take their
// second (upper) box first.
// clang-format off
const std::vector<BuilderCase> kBuilders = {
    {"left_right", ITEM(ed_make_temp_left_right(i, EQVAR_lparen, EQVAR_rparen)), "\\B{\\C(a)\\T(0,3){\\B{}\\V(3)\\V(4)}}", {1, 0}},
    {"left", ITEM(ed_make_temp_left(i, EQVAR_lbrace)), "\\B{\\C(a)\\T(1,3){\\B{}\\V(7)}}", {1, 0}},
    {"right", ITEM(ed_make_temp_right(i, EQVAR_rbrace)), "\\B{\\C(a)\\T(2,3){\\B{}\\V(8)}}", {1, 0}},
    {"upper_horizontal", ITEM(ed_make_temp_upper_horizontal(i, EQVAR_overbrace, 471)), "\\B{\\C(a)\\T(3){\\B{}\\B{}\\V(15)}}", {1, 0}},
    {"lower_horizontal", ITEM(ed_make_temp_lower_horizontal(i, EQVAR_underbrace, 646)), "\\B{\\C(a)\\T(4){\\B{}\\B{}\\V(16)}}", {1, 0}},
    {"mid", ITEM(ed_make_temp_mid(i, EQVAR_vline)), "\\B{\\C(a)\\T(5,0){\\B{}\\B{}\\V(22)}}", {1, 0}},
    {"vertical_fraction", ITEM(ed_make_temp_vertical_fraction(i, EQVAR_hline)), "\\B{\\C(a)\\T(6){\\B{}\\B{}\\V(23)}}", {1, 1}},
    {"script_vertical_fraction", ITEM(ed_make_temp_script_vertical_fraction(i)), "\\B{\\C(a)\\T(7){\\B{}\\B{}\\V(23)}}", {1, 1}},
    {"diagonal_fraction", ITEM(ed_make_temp_diagonal_fraction(i)), "\\B{\\C(a)\\T(8){\\B{}\\B{}\\V(21)}}", {1, 0}},
    {"script_diagonal_fraction", ITEM(ed_make_temp_script_diagonal_fraction(i)), "\\B{\\C(a)\\T(9){\\B{}\\B{}\\V(21)}}", {1, 0}},
    {"slash_fraction", ITEM(ed_make_temp_slash_fraction(i)), "\\B{\\C(a)\\T(10){\\B{}\\B{}\\V(21)}}", {1, 0}},
    {"sqrt", ITEM(ed_make_temp_sqrt(i)), "\\B{\\C(a)\\T(11,0){\\B{}\\V(0)}}", {1, 0}},
    {"root_of", ITEM(ed_make_temp_root_of(i)), "\\B{\\C(a)\\T(12,0){\\B{}\\B{}\\V(0)}}", {1, 0}},
    {"rsqrt", ITEM(ed_make_temp_rsqrt(i)), "\\B{\\C(a)\\T(61,0){\\B{}\\V(62)}}", {1, 0}},
    {"rroot_of", ITEM(ed_make_temp_rroot_of(i)), "\\B{\\C(a)\\T(62,0){\\B{}\\B{}\\V(62)}}", {1, 0}},
    {"division", ITEM(ed_make_temp_division(i)), "\\B{\\C(a)\\T(13){\\B{}\\V(32)}}", {1, 0}},
    {"division_quotient", ITEM(ed_make_temp_division_quotient(i)), "\\B{\\C(a)\\T(14){\\B{}\\B{}\\V(32)}}", {1, 0}},
    {"subscript_superscript", ITEM(ed_make_temp_subscript_superscript(i)), "\\B{\\C(a)\\T(15){\\B{}\\B{}}}", {1, 0}},
    {"subscript", ITEM(ed_make_temp_subscript(i)), "\\B{\\C(a)\\T(16){\\B{}}}", {1, 0}},
    {"superscript", ITEM(ed_make_temp_superscript(i)), "\\B{\\C(a)\\T(17){\\B{}}}", {1, 0}},
    {"lsubscript_lsuperscript", ITEM(ed_make_temp_lsubscript_lsuperscript(i)), "\\B{\\C(a)\\T(18){\\B{}\\B{}}}", {1, 0}},
    {"lsubscript", ITEM(ed_make_temp_lsubscript(i)), "\\B{\\C(a)\\T(19){\\B{}}}", {1, 0}},
    {"lsuperscript", ITEM(ed_make_temp_lsuperscript(i)), "\\B{\\C(a)\\T(20){\\B{}}}", {1, 0}},
    {"under_over_script", ITEM(ed_make_temp_under_over_script(i)), "\\B{\\C(a)\\T(21){\\B{}\\B{}\\B{}}}", {1, 0}},
    {"under_script", ITEM(ed_make_temp_under_script(i)), "\\B{\\C(a)\\T(22){\\B{}\\B{}}}", {1, 0}},
    {"over_script", ITEM(ed_make_temp_over_script(i)), "\\B{\\C(a)\\T(23){\\B{}\\B{}}}", {1, 0}},
    {"slot_full", ITEM(ed_make_temp_slot_full(i)), "\\B{\\C(a)\\T(58){\\B{}}}", {1, 0}},
    {"slot_symbol", ITEM(ed_make_temp_slot_symbol(i)), "\\B{\\C(a)\\T(59){\\B{}}}", {1, 0}},
    {"op_sub_super", ITEM(ed_make_temp_op_sub_super(i)), "\\B{\\C(a)\\T(24){\\B{}\\B{}\\B{}}}", {1, 0}},
    {"op_sub", ITEM(ed_make_temp_op_sub(i)), "\\B{\\C(a)\\T(25){\\B{}\\B{}}}", {1, 0}},
    {"op_super", ITEM(ed_make_temp_op_super(i)), "\\B{\\C(a)\\T(26){\\B{}\\B{}}}", {1, 0}},
    {"op_under_over", ITEM(ed_make_temp_op_under_over(i)), "\\B{\\C(a)\\T(27){\\B{}\\B{}\\B{}}}", {1, 0}},
    {"op_under", ITEM(ed_make_temp_op_under(i)), "\\B{\\C(a)\\T(28){\\B{}\\B{}}}", {1, 0}},
    {"op_over", ITEM(ed_make_temp_op_over(i)), "\\B{\\C(a)\\T(29){\\B{}\\B{}}}", {1, 0}},
    {"int_box", ITEM(ed_make_temp_int_box(i, 0, EQINTEGRAL_INT, 1)), "\\B{\\C(a)\\T(30,0){\\B{}\\I(0,1)}}", {1, 0}},
    {"int_box stretchy", ITEM(ed_make_temp_int_box(i, 1, EQINTEGRAL_INT, 1)), "\\B{\\C(a)\\T(30,0){\\B{}\\V(1,1)}}", {1, 0}},
    {"int_sub_box", ITEM(ed_make_temp_int_sub_box(i, 0, EQINTEGRAL_OINT, 3)), "\\B{\\C(a)\\T(31,0){\\B{}\\B{}\\I(1,3)}}", {1, 0}},
    {"int_sub_super_box", ITEM(ed_make_temp_int_sub_super_box(i, 1, EQINTEGRAL_OINT, 3)), "\\B{\\C(a)\\T(32,0){\\B{}\\B{}\\B{}\\V(2,3)}}", {1, 0}},
    {"int_under_box", ITEM(ed_make_temp_int_under_box(i, 0, EQINTEGRAL_INT, 2)), "\\B{\\C(a)\\T(33,0){\\B{}\\B{}\\I(0,2)}}", {1, 0}},
    {"int_under_over_box", ITEM(ed_make_temp_int_under_over_box(i, 1, EQINTEGRAL_OINT_ARROWR, 1)), "\\B{\\C(a)\\T(34,0){\\B{}\\B{}\\B{}\\V(43,1)}}", {1, 0}},
    {"op_box", ITEM(ed_make_temp_op_box(i, 609, 1)), "\\B{\\C(a)\\T(35,0){\\B{}\\L(450,1)}}", {1, 0}},
    {"op_sub_box", ITEM(ed_make_temp_op_sub_box(i, 515, 1)), "\\B{\\C(a)\\T(36,0){\\B{}\\B{}\\L(389,1)}}", {1, 0}},
    {"op_sub_super_box", ITEM(ed_make_temp_op_sub_super_box(i, 171, 1)), "\\B{\\C(a)\\T(37,0){\\B{}\\B{}\\B{}\\L(145,1)}}", {1, 0}},
    {"op_under_box", ITEM(ed_make_temp_op_under_box(i, 96, 1)), "\\B{\\C(a)\\T(38,0){\\B{}\\B{}\\L(84,1)}}", {1, 0}},
    {"op_under_over_box", ITEM(ed_make_temp_op_under_over_box(i, 98, 1)), "\\B{\\C(a)\\T(39,0){\\B{}\\B{}\\B{}\\L(86,1)}}", {1, 0}},
    {"longarrow_under_over", ITEM(ed_make_temp_longarrow_under_over(i, EQVAR_rightarrow)), "\\B{\\C(a)\\T(40){\\B{}\\B{}\\V(30)}}", {1, 1}},
    {"longarrow_under", ITEM(ed_make_temp_longarrow_under(i, EQVAR_leftarrow)), "\\B{\\C(a)\\T(41){\\B{}\\V(29)}}", {1, 0}},
    {"longarrow_over", ITEM(ed_make_temp_longarrow_over(i, EQVAR_lright_lleft_harpoons)), "\\B{\\C(a)\\T(42){\\B{}\\V(50)}}", {1, 0}},
    {"underarrow", ITEM(ed_make_temp_underarrow(i, EQVAR_leftrightarrow)), "\\B{\\C(a)\\T(43){\\B{}\\V(31)}}", {1, 0}},
    {"overarrow", ITEM(ed_make_temp_overarrow(i, EQVAR_right_harpoon_up)), "\\B{\\C(a)\\T(44){\\B{}\\V(53)}}", {1, 0}},
    {"centerarrow", ITEM(ed_make_temp_centerarrow(i, EQVAR_rightarrow)), "\\B{\\C(a)\\T(63){\\B{}\\V(30)}}", {1, 0}},
    {"under", ITEM(ed_make_temp_under(i, EQVAR_underbrace, 646)), "\\B{\\C(a)\\T(45){\\B{}\\V(16)}}", {1, 0}},
    {"over", ITEM(ed_make_temp_over(i, EQVAR_overtilde, 0)), "\\B{\\C(a)\\T(46){\\B{}\\V(41)}}", {1, 0}},
    {"wide", ITEM(ed_make_temp_wide(i, 300)), "\\B{\\C(a)\\T(53){\\B{}\\VS(239)}}", {1, 0}},
    {"negate", ITEM(ed_make_temp_negate(i, EQVAR_slash)), "\\B{\\C(a)\\T(56){\\B{}\\V(21)}}", {1, 0}},
    {"box", ITEM(ed_make_temp_box(i, 3)), "\\B{\\C(a)\\T(57){\\B{}\\V(38,3)}}", {1, 0}},
    {"rdivision", ITEM(ed_make_temp_rdivision(i)), "\\B{\\C(a)\\T(54){\\B{}\\V(35)}}", {1, 0}},
    {"rdivision_quotient", ITEM(ed_make_temp_rdivision_quotient(i)), "\\B{\\C(a)\\T(55){\\B{}\\B{}\\V(35)}}", {1, 1}},
    {"angle_division", ITEM(ed_make_temp_angle_division(i, EQVAR_angle_division_fixed)), "\\B{\\C(a)\\T(60){\\B{}\\V(55)}}", {1, 0}},
    {"buildrel", ITEM(ed_make_temp_buildrel(i)), "\\B{\\C(a)\\T(52){\\B{}\\B{}}}", {1, 1}},
    {"matrix 2x3", ITEM(ed_make_temp_matrix(i, 2, 3, EQALIGN_H{1}, EQALIGN_V{0})), "\\B{\\C(a)\\T(47,3,2,0,1){\\R(0,1){\\B{}\\B{}\\B{}}\\R(0,1){\\B{}\\B{}\\B{}}}}", {1, 0, 0}},
};
// clang-format on

class BuilderTable : public EditorTest {};

// The text is compared after the insertion, after one Undo and after one Redo, so the whole
// insertion has to be a single step in the action history.
TEST_F(BuilderTable, EveryBuilderAfterALetter) {
  for (const BuilderCase& c : kBuilders) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open("\\B{\\C(a)}");
    PlaceCaret({}, 1);
    // An assertion, because the checks and the Undo below have nothing to work on after a refused
    // insertion. It ends the whole test, so later rows are then not run.
    ASSERT_TRUE(ed.ETemplate(c.item));
    EXPECT_EQ(ContentText(ed), c.expect);
    EXPECT_EQ(ed.m_CurBox, NodeAt(ed.m_Root, c.caretSlot));
    // No node before the caret means that it stands at the start of the box.
    EXPECT_EQ(ed.m_CurNode, nullptr);
    EXPECT_TRUE(LayoutIsFull());
    EXPECT_TRUE(RedrawIsFull());
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed), "\\B{\\C(a)}");
    ASSERT_TRUE(ed.m_ActionMgr.Redo());
    EXPECT_EQ(ContentText(ed), c.expect);
  }
}

// Sizes of the template node and of each child after insertion at a current size.
TEST_F(BuilderTable, SizesFollowTheCurrentSize) {
  // Runs one builder at a given current size. For the integral with two limits at script size, {1,
  // 1, 2, 2, 4} reads: template 1, operand 1, both limits 2, sign 4.
  struct Case {
    std::string name;
    PaletteItem item;
    std::int32_t current;
    std::vector<std::int32_t> sizes;  // the template, then its children in order
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"root_of at full size", ITEM(ed_make_temp_root_of(i)), EQSIZE_FULL, {0, 0, 1, 0}},
      {"root_of at sub-sub size", ITEM(ed_make_temp_root_of(i)), EQSIZE_SUBSUB, {2, 2, 10, 2}},
      {"script_vertical_fraction", ITEM(ed_make_temp_script_vertical_fraction(i)), EQSIZE_FULL, {0, 1, 1, 0}},
      {"slot_symbol at full size", ITEM(ed_make_temp_slot_symbol(i)), EQSIZE_FULL, {3, 3}},
      {"slot_symbol at sub-sub size", ITEM(ed_make_temp_slot_symbol(i)), EQSIZE_SUBSUB, {4, 4}},
      {"subscript at size 4", ITEM(ed_make_temp_subscript(i)), EQSIZE_SUBSYMBOL, {4, 4}},
      {"subscript at size 10", ITEM(ed_make_temp_subscript(i)), EQSIZE_SUBSUB2, {10, 10}},
      {"op_under_over", ITEM(ed_make_temp_op_under_over(i)), EQSIZE_FULL, {0, 3, 1, 1}},
      {"int_under_over_box at script size", ITEM(ed_make_temp_int_under_over_box(i, 0, EQINTEGRAL_INT, 1)), EQSIZE_SUB,
       {1, 1, 2, 2, 4}},
      {"op_sub_box at full size", ITEM(ed_make_temp_op_sub_box(i, 609, 1)), EQSIZE_FULL, {0, 0, 1, 3}},
      {"longarrow_under at full size", ITEM(ed_make_temp_longarrow_under(i, EQVAR_rightarrow)), EQSIZE_FULL, {0, 1, 0}},
      {"longarrow_under_over at script size", ITEM(ed_make_temp_longarrow_under_over(i, EQVAR_rightarrow)), EQSIZE_SUB,
       {1, 2, 2, 1}},
      {"box at sub-sub size", ITEM(ed_make_temp_box(i, 0)), EQSIZE_SUBSUB, {2, 2, 2}},
      // The matrix node keeps its own size; its columns take the current size.
      {"matrix at script size", ITEM(ed_make_temp_matrix(i, 2, 1, EQALIGN_H{1}, EQALIGN_V{0})), EQSIZE_SUB, {0, 1, 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open("");
    // Set by hand between Open and the builder call, so that the row's size is in force and not
    // one taken from the empty document.
    ed.m_CurSize = c.current;
    do_info_t info;
    ASSERT_TRUE(c.item(&ed, &info));
    std::vector<std::int32_t> sizes{info.node->m_Size};
    // Walks the direct children only. For a matrix these are its columns, so two columns of one
    // cell give {0, 1, 1} and the cells are not listed.
    for (CEq* child = info.node->m_Child; child; child = child->m_Next) sizes.push_back(child->m_Size);
    EXPECT_EQ(sizes, c.sizes);
    // The direct call leaves info.ref with the test, which deletes it after the last read of
    // info.node.
    delete info.ref;
  }
}

// The defaults come from tables of three entries. Full size reads entry 0, EQSIZE_SUBSYMBOL entry
// 1 and EQSIZE_SUBSUB2 entry 2. A template with both scripts takes the superscript shift, so at
// full size it gets -1 and not 10.
TEST_F(BuilderTable, ScriptTemplatesTakeTheDefaultsOfTheirSizeClass) {
  // No value occurs twice in the three tables, so a wrong entry or a swap of the two shift tables
  // shows up as a different number.
  const std::uint8_t align[3] = {1, 2, 3};
  const std::int16_t sub[3] = {10, 20, 30};
  const std::int16_t super[3] = {-1, -2, -3};
  for (int i = 0; i < 3; ++i) {
    CEqPref::sScriptBoxAlignDefault[i] = align[i];
    CEqPref::sScriptBoxBaseShiftDefaultValueSub[i] = sub[i];
    CEqPref::sScriptBoxBaseShiftDefaultValueSuper[i] = super[i];
  }
  struct Case {
    PaletteItem item;
    std::int32_t current;
    std::int32_t align;
    std::int16_t shift;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {ITEM(ed_make_temp_subscript(i)), EQSIZE_FULL, 1, 10},
      {ITEM(ed_make_temp_subscript_superscript(i)), EQSIZE_FULL, 1, -1},
      {ITEM(ed_make_temp_lsuperscript(i)), EQSIZE_SUBSYMBOL, 2, -2},
      {ITEM(ed_make_temp_lsubscript(i)), EQSIZE_SUBSUB2, 3, 30},
  };
  // clang-format on
  for (const Case& c : cases) {
    CEqEdit& ed = Open("");
    ed.m_CurSize = c.current;
    do_info_t info;
    ASSERT_TRUE(c.item(&ed, &info));
    EXPECT_EQ(info.node->GetTemplateInfo()->m_Param.m_Align, c.align);
    // For these script templates m_TempFlag carries the base shift, in spite of its name.
    EXPECT_EQ(info.node->GetTemplateInfo()->m_TempFlag, c.shift);
  }
}

// Preference 1 puts the caret in box 0 of the two-script arrow and of buildrel, and 0 puts it in
// box 1. The builder table runs at 2 and also lands in box 1, so of the values tried 1 is the one
// that differs.
TEST_F(BuilderTable, CaretMovementPicksTheSecondBox) {
  struct Case {
    PaletteItem item;
    std::uint8_t cursorMove;
    int slot;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {ITEM(ed_make_temp_longarrow_under_over(i, EQVAR_rightarrow)), 1, 0},
      {ITEM(ed_make_temp_longarrow_under_over(i, EQVAR_rightarrow)), 0, 1},
      {ITEM(ed_make_temp_buildrel(i)), 1, 0},
      {ITEM(ed_make_temp_buildrel(i)), 0, 1},
      // A single script box takes the caret whatever the preference.
      {ITEM(ed_make_temp_longarrow_over(i, EQVAR_rightarrow)), 1, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    CEqPref::sCursorMove = c.cursorMove;
    CEqEdit& ed = Open("");
    ASSERT_TRUE(ed.ETemplate(c.item));
    // The document was empty, so the template is child 0 of the root here, not child 1 as in the
    // builder table.
    EXPECT_EQ(ed.m_CurBox, NodeAt(ed.m_Root, {0, c.slot}));
  }
}

// Holding Option while a builder runs makes the delimiters bold and leaves the boxes unmarked.
// This test holds key 58 and the next one 61; both have to count as Option.
TEST_F(BuilderTable, OptionMakesTheBoldChildrenBold) {
  SetKeyDown(58, true);
  CEqEdit& ed = Open("");
  do_info_t info;
  ASSERT_TRUE(ed.ed_make_temp_left_right(&info, EQVAR_lparen, EQVAR_rparen));
  // The children follow the order of the template's text: the content box, then the left and the
  // right delimiter.
  CEq* content = info.node->m_Child;
  for (CEq* delimiter : {content->m_Next, content->m_Next->m_Next}) {
    EXPECT_EQ(delimiter->m_CharInfo.m_Face, kFaceBold);
    EXPECT_TRUE(delimiter->m_Flags & EQF_FACE);
  }
  EXPECT_FALSE(content->m_Flags & EQF_FACE);
  // Stamping keeps the layout state of the new nodes.
  EXPECT_EQ(info.node->m_Flags & EQF_NEW, EQF_NEW);
  // The key is still held. A superscript consists of one box and no symbol, so there is nothing in
  // it to mark.
  do_info_t script;
  ASSERT_TRUE(ed.ed_make_temp_superscript(&script));
  EXPECT_FALSE(script.node->m_Child->m_Flags & EQF_FACE);
  // Released after the last builder call that has to see the key held.
  ReleaseAllKeys();
}

// For an integral or operator with an operand box, Option reaches the last child alone: with three
// boxes and a sign, the boxes stay plain and the sign becomes bold.
TEST_F(BuilderTable, OptionMakesOnlyTheSignBold) {
  SetKeyDown(61, true);
  CEqEdit& ed = Open("");
  // Each lambda has a type of its own, so both are wrapped in PaletteItem to give the braced list
  // one element type.
  for (const PaletteItem& item : {PaletteItem(ITEM(ed_make_temp_int_sub_super_box(i, 0, EQINTEGRAL_INT, 2))),
                                  PaletteItem(ITEM(ed_make_temp_op_under_box(i, 609, 1)))}) {
    do_info_t info;
    ASSERT_TRUE(item(&ed, &info));
    for (CEq* child = info.node->m_Child; child; child = child->m_Next) {
      // The sign is the last child in both templates, behind three boxes in one and two in the
      // other, so the end of the chain finds it without a count.
      const bool sign = child->m_Next == nullptr;
      EXPECT_EQ((child->m_Flags & EQF_FACE) != 0, sign);
      if (sign) {
        EXPECT_EQ(child->m_CharInfo.m_Face, kFaceBold);
      }
    }
  }
  // The arrow, bar and frame templates have no bold child.
  do_info_t arrow;
  ASSERT_TRUE(ed.ed_make_temp_overarrow(&arrow, EQVAR_rightarrow));
  // The second child is the arrow. Key 61 is still held, so the clear flag comes from the kind of
  // template and not from a missing key.
  EXPECT_FALSE(arrow.node->m_Child->m_Next->m_Flags & EQF_FACE);
  ReleaseAllKeys();
}

// Inserting over a selection moves the selected nodes into the box that the caret would otherwise
// get, and they stay selected there. Removal, move and template form one edit: a single Undo
// brings back the plain text.
TEST_F(BuilderTable, AKeptSelectionFillsTheTargetSlot) {
  struct Case {
    std::string name;
    PaletteItem item;
    std::uint8_t cursorMove;
    std::string expect;
    // Path of the box that receives the selection. The whole content of the root was selected, so
    // the template that replaces it is child 0.
    std::vector<int> slot;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"fraction, caret movement 1", ITEM(ed_make_temp_vertical_fraction(i, EQVAR_hline)), 1,
       "\\B{\\T(6){\\B{\\C(xy)}\\B{}\\V(23)}}", {0, 0}},
      {"fraction, caret movement 2", ITEM(ed_make_temp_vertical_fraction(i, EQVAR_hline)), 2,
       "\\B{\\T(6){\\B{}\\B{\\C(xy)}\\V(23)}}", {0, 1}},
      {"integral operand", ITEM(ed_make_temp_int_box(i, 0, EQINTEGRAL_INT, 1)), 2,
       "\\B{\\T(30,0){\\B{\\C(xy)}\\I(0,1)}}", {0, 0}},
      {"matrix top-left cell", ITEM(ed_make_temp_matrix(i, 3, 3, EQALIGN_H{1}, EQALIGN_V{0})), 2,
       "\\B{\\T(47,3,3,0,1){\\R(0,1){\\B{\\C(xy)}\\B{}\\B{}}\\R(0,1){\\B{}\\B{}\\B{}}\\R(0,1){\\B{}\\B{}\\B{}}}}",
       {0, 0, 0}},
      {"right division quotient", ITEM(ed_make_temp_rdivision_quotient(i)), 2,
       "\\B{\\T(55){\\B{}\\B{\\C(xy)}\\V(35)}}", {0, 1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEqPref::sCursorMove = c.cursorMove;
    CEqEdit& ed = Open("\\B{\\C(xy)}");
    ed.ESelect_All();
    ASSERT_TRUE(ed.ETemplate(c.item));
    EXPECT_EQ(ContentText(ed), c.expect);
    CEq* target = NodeAt(ed.m_Root, c.slot);
    EXPECT_EQ(ed.m_BlockOn, 1);
    EXPECT_EQ(ed.m_BlockBox1, target);
    // The end of the selection is held as its last node, here y, the second of the two letters in
    // the target box.
    EXPECT_EQ(ed.m_BlockNode2, target->m_Child->m_Next);
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed), "\\B{\\C(xy)}");
    ASSERT_TRUE(ed.m_ActionMgr.Redo());
    EXPECT_EQ(ContentText(ed), c.expect);
  }
  // Changed only after the loop, because the rows above need the selection kept. From here it is
  // dropped instead of moved: a and b are gone, the box under the root is empty and nothing is
  // selected.
  CEqPref::sKeepSelection = 0;
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  ed.ESelect_All();
  ASSERT_TRUE(ed.ETemplate(ITEM(ed_make_temp_sqrt(i))));
  EXPECT_EQ(ContentText(ed), "\\B{\\T(11,0){\\B{}\\V(0)}}");
  EXPECT_EQ(ed.m_BlockOn, 0);
}

// With no node before the caret, the matrix has to become the first child, ahead of the letters.
// The caret cell is then {0, 0, 0}: template, column, cell.
TEST_F(BuilderTable, AMatrixAtTheStartOfABoxComesFirst) {
  CEqEdit& ed = Open("\\B{\\C(ab)}");
  PlaceCaret({}, 0);
  // The first count is the columns and the second the cells in each, while the text gives them the
  // other way round: 1, 2 comes out as 47,2,1 with one column of two boxes.
  ASSERT_TRUE(ed.ETemplate(ITEM(ed_make_temp_matrix(i, 1, 2, EQALIGN_H{1}, EQALIGN_V{0}))));
  EXPECT_EQ(ContentText(ed), "\\B{\\T(47,2,1,0,1){\\R(0,1){\\B{}\\B{}}}\\C(ab)}");
  EXPECT_EQ(ed.m_CurBox, NodeAt(ed.m_Root, {0, 0, 0}));
}

// The refusal is tried at both levels. The builder returns false and leaves info with nothing to
// insert; ETemplate passes the failure on, with the text unchanged and no undo entry.
TEST_F(BuilderTable, ARefusedDelimiterChangesNothing) {
  CEqEdit& ed = Open("\\B{\\C(a)}");
  do_info_t info;
  EXPECT_FALSE(ed.ed_make_temp_left(&info, static_cast<EQVARIABLE>(0)));
  EXPECT_EQ(info.kind, kInsertNothing);
  EXPECT_EQ(info.node, nullptr);
  EXPECT_FALSE(ed.ETemplate(ITEM(ed_make_temp_left(i, static_cast<EQVARIABLE>(0)))));
  EXPECT_EQ(ContentText(ed), "\\B{\\C(a)}");
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 0);
}

// The rows cover an operator of 0, integral kind 4, no columns, no rows, one column more than
// kMatrixLineCount, and a sign that angle_division does not take. The last raises an error where a
// builder could return false, yet ETemplate has to give the same answer.
TEST_F(BuilderTable, RefusedArgumentsChangeNothing) {
  // clang-format off
  const std::vector<PaletteItem> refused = {
      ITEM(ed_make_temp_op_box(i, 0, 1)),
      ITEM(ed_make_temp_int_box(i, 1, static_cast<EQINTEGRAL>(4), 1)),
      ITEM(ed_make_temp_matrix(i, 0, 2, EQALIGN_H{1}, EQALIGN_V{0})),
      ITEM(ed_make_temp_matrix(i, 2, 0, EQALIGN_H{1}, EQALIGN_V{0})),
      ITEM(ed_make_temp_matrix(i, kMatrixLineCount + 1, 2, EQALIGN_H{1}, EQALIGN_V{0})),
      ITEM(ed_make_temp_angle_division(i, EQVAR_slash)),  // raises 'asrt', which the action catches
  };
  // clang-format on
  CEqEdit& ed = Open("\\B{\\C(a)}");
  PlaceCaret({}, 1);
  // One editor serves all rows, so a change left behind by one refusal also fails the rows after
  // it.
  for (const PaletteItem& item : refused) {
    EXPECT_FALSE(ed.ETemplate(item));
    EXPECT_EQ(ContentText(ed), "\\B{\\C(a)}");
  }
  // Has to come before the accepted matrix below, which is an edit of its own.
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 0);
  // The largest matrix the rule tables hold is built.
  EXPECT_TRUE(ed.ETemplate(ITEM(ed_make_temp_matrix(i, kMatrixLineCount, 1, EQALIGN_H{1}, EQALIGN_V{0}))));
}

}  // namespace
}  // namespace vorne::test
