// Every template builder: the kinds, sizes and order of the children it makes.
#include <functional>
#include <vector>

#include "model/EqBuild.h"
#include "model/tests/ModelTestSupport.h"
#include "platform/core/FrameworkException.h"

namespace vorne::test {
namespace {

// Checks the node builders of the equation model: which children they make, in what order, and
// with which sizes and codes. One table of cases drives a parameterised test that builds a
// template and compares it child by child, and a second test reads the same table to see that no
// template kind lacks a row. The remaining tests cover refused arguments, fence alignment
// defaults, integral and operator signs, matrices, single nodes and accents. The builders return
// detached trees, which the tests free through the root with eq_dispose_all.
struct Child {
  int32_t type;
  int32_t subType;
  int32_t size;
  int32_t code = 0;
};

// Size 0 is what a template's main slot is expected to have. The code stays 0 and is not compared
// for boxes.
Child Box(EQBOX kind, int32_t size = 0) { return {EQ_BOX, kind, size}; }
// Script slots differ from main slots in carrying the subscript size.
Child Script(EQBOX kind) { return Box(kind, EQSIZE_SUB); }
// The code matters for shapes: some builders are handed a separate code, such as 469 for the
// overbrace, and the arrow builders repeat the shape's own value as the code.
Child Shape(EQVARIABLE v, int32_t code = 0) { return {EQ_VARIABLE, v, 0, code}; }

// The builder is held as a function, so the node is made inside the running test with the fixture
// in place, not when the table is filled.
struct BuilderCase {
  const char* name;
  EQTEMP kind;
  std::function<CEq*()> build;
  // Listed in sibling order, because the test compares by position.
  std::vector<Child> children;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages
// instead of the object's bytes.
void PrintTo(const BuilderCase& c, std::ostream* out) { *out << c.name; }

// The table is filled on the first call and then shared by reference. Its lambdas capture nothing,
// and the local Child values are copied into it, so nothing refers to the locals afterwards.
const std::vector<BuilderCase>& Cases() {
  const Child main = Box(EQBOX_NORMAL);
  const Child lower = Script(EQBOX_LOWER);
  const Child upper = Script(EQBOX_UPPER);
  const Child op = Box(EQBOX_SYMBOL, EQSIZE_SYMBOL);
  // The code stays 0 although the builders are called with a count of 2: a fixed sign keeps its
  // count in m_SignCount, which IntegralSignsStretchyOrFixed checks.
  const Child intSign = {EQ_INTEGRAL, EQINTEGRAL_OINT, EQSIZE_SYMBOL};
  // Matches the arguments (609, 1) of the operator builders: the first becomes the subtype, the
  // second the code.
  const Child sum = {EQ_LARGEOP, 609, EQSIZE_SYMBOL, 1};
  // clang-format off
    static const std::vector<BuilderCase> cases = {
        { "left_right", EQTEMP_left_right, [] { return eq_make_left_right(EQVAR_lparen, EQVAR_rparen); },
          { main, Shape(EQVAR_lparen), Shape(EQVAR_rparen) } },
        { "left", EQTEMP_left, [] { return eq_make_left(EQVAR_lbrace); }, { main, Shape(EQVAR_lbrace) } },
        { "right", EQTEMP_right, [] { return eq_make_right(EQVAR_rbrace); }, { main, Shape(EQVAR_rbrace) } },
        { "upper_horizontal", EQTEMP_upper_horizontal, [] { return eq_make_upper_horizontal(EQVAR_overbrace, 469); },
          { main, lower, Shape(EQVAR_overbrace, 469) } },
        { "lower_horizontal", EQTEMP_lower_horizontal, [] { return eq_make_lower_horizontal(EQVAR_underbrace, 659); },
          { main, lower, Shape(EQVAR_underbrace, 659) } },
        { "mid", EQTEMP_mid, [] { return eq_make_mid(EQVAR_vline); }, { main, main, Shape(EQVAR_vline) } },
        { "vertical_fraction", EQTEMP_vertical_fraction, [] { return eq_make_vertical_fraction(EQVAR_hline); },
          { main, main, Shape(EQVAR_hline) } },
        { "script_vertical_fraction", EQTEMP_script_vertical_fraction, eq_make_script_vertical_fraction,
          { lower, upper, Shape(EQVAR_hline) } },
        { "diagonal_fraction", EQTEMP_diagonal_fraction, eq_make_diagonal_fraction,
          { main, main, Shape(EQVAR_slash) } },
        { "script_diagonal_fraction", EQTEMP_script_diagonal_fraction, eq_make_script_diagonal_fraction,
          { upper, lower, Shape(EQVAR_slash) } },
        { "slash_fraction", EQTEMP_slash_fraction, eq_make_slash_fraction, { main, main, Shape(EQVAR_slash) } },
        { "sqrt", EQTEMP_sqrt, eq_make_sqrt, { main, Shape(EQVAR_sqrt) } },
        { "root_of", EQTEMP_root_of, eq_make_root_of, { main, lower, Shape(EQVAR_sqrt) } },
        { "division", EQTEMP_division, eq_make_division, { main, Shape(EQVAR_division) } },
        { "division_quotient", EQTEMP_division_quotient, eq_make_division_quotient,
          { main, main, Shape(EQVAR_division) } },
        { "subscript_superscript", EQTEMP_subscript_superscript, eq_make_subscript_superscript, { lower, upper } },
        { "subscript", EQTEMP_subscript, eq_make_subscript, { lower } },
        { "superscript", EQTEMP_superscript, eq_make_superscript, { upper } },
        { "lsubscript_lsuperscript", EQTEMP_lsubscript_lsuperscript, eq_make_lsubscript_lsuperscript,
          { lower, upper } },
        { "lsubscript", EQTEMP_lsubscript, eq_make_lsubscript, { lower } },
        { "lsuperscript", EQTEMP_lsuperscript, eq_make_lsuperscript, { upper } },
        { "under_over_script", EQTEMP_under_over_script, eq_make_under_over_script, { main, lower, upper } },
        { "under_script", EQTEMP_under_script, eq_make_under_script, { main, lower } },
        { "over_script", EQTEMP_over_script, eq_make_over_script, { main, upper } },
        { "op_sub_super", EQTEMP_op_sub_super, eq_make_op_sub_super, { op, lower, upper } },
        { "op_sub", EQTEMP_op_sub, eq_make_op_sub, { op, lower } },
        { "op_super", EQTEMP_op_super, eq_make_op_super, { op, upper } },
        { "op_under_over", EQTEMP_op_under_over, eq_make_op_under_over, { op, lower, upper } },
        { "op_under", EQTEMP_op_under, eq_make_op_under, { op, lower } },
        { "op_over", EQTEMP_op_over, eq_make_op_over, { op, upper } },
        { "int_box", EQTEMP_int_box, [] { return eq_make_int_box(0, EQINTEGRAL_OINT, 2); }, { main, intSign } },
        { "int_sub_box", EQTEMP_int_sub_box, [] { return eq_make_int_sub_box(0, EQINTEGRAL_OINT, 2); },
          { main, lower, intSign } },
        { "int_sub_super_box", EQTEMP_int_sub_super_box,
          [] { return eq_make_int_sub_super_box(0, EQINTEGRAL_OINT, 2); }, { main, lower, upper, intSign } },
        { "int_under_box", EQTEMP_int_under_box, [] { return eq_make_int_under_box(0, EQINTEGRAL_OINT, 2); },
          { main, lower, intSign } },
        { "int_under_over_box", EQTEMP_int_under_over_box,
          [] { return eq_make_int_under_over_box(0, EQINTEGRAL_OINT, 2); }, { main, lower, upper, intSign } },
        { "op_box", EQTEMP_op_box, [] { return eq_make_op_box(609, 1); }, { main, sum } },
        { "op_sub_box", EQTEMP_op_sub_box, [] { return eq_make_op_sub_box(609, 1); }, { main, lower, sum } },
        { "op_sub_super_box", EQTEMP_op_sub_super_box, [] { return eq_make_op_sub_super_box(609, 1); },
          { main, lower, upper, sum } },
        { "op_under_box", EQTEMP_op_under_box, [] { return eq_make_op_under_box(609, 1); }, { main, lower, sum } },
        { "op_under_over_box", EQTEMP_op_under_over_box, [] { return eq_make_op_under_over_box(609, 1); },
          { main, lower, upper, sum } },
        { "longarrow_under_over", EQTEMP_longarrow_under_over,
          [] { return eq_make_longarrow_under_over_box(EQVAR_rightarrow); },
          { lower, upper, Shape(EQVAR_rightarrow, EQVAR_rightarrow) } },
        { "longarrow_under", EQTEMP_longarrow_under, [] { return eq_make_longarrow_under_box(EQVAR_leftarrow); },
          { lower, Shape(EQVAR_leftarrow, EQVAR_leftarrow) } },
        { "longarrow_over", EQTEMP_longarrow_over, [] { return eq_make_longarrow_over_box(EQVAR_leftrightarrow); },
          { upper, Shape(EQVAR_leftrightarrow, EQVAR_leftrightarrow) } },
        { "underarrow", EQTEMP_underarrow, [] { return eq_make_underarrow(EQVAR_leftarrow); },
          { main, Shape(EQVAR_leftarrow, EQVAR_leftarrow) } },
        { "overarrow", EQTEMP_overarrow, [] { return eq_make_overarrow(EQVAR_rightarrow); },
          { main, Shape(EQVAR_rightarrow, EQVAR_rightarrow) } },
        { "under", EQTEMP_under, [] { return eq_make_under(EQVAR_underbrace, 659); },
          { main, Shape(EQVAR_underbrace, 659) } },
        { "over", EQTEMP_over, [] { return eq_make_over(EQVAR_overparen, 478); },
          { main, Shape(EQVAR_overparen, 478) } },
        { "left_accent", EQTEMP_left_accent, [] { return eq_make_temp_left_accent(5); },
          { main, { EQ_ACCENT, EQACCENT_LEFT, 0, 514 } } },
        { "upper_accent", EQTEMP_upper_accent, [] { return eq_make_temp_upper_accent(3); },
          { main, { EQ_ACCENT, EQACCENT_UPPER, 0, 695 } } },
        { "right_accent", EQTEMP_right_accent, [] { return eq_make_temp_right_accent(6); },
          { main, { EQ_ACCENT, EQACCENT_RIGHT, 0, 220 } } },
        { "buildrel", EQTEMP_buildrel, eq_make_buildrel, { main, main } },
        { "wide", EQTEMP_wide, [] { return eq_make_wide(697); }, { main, { EQ_WIDE_SYMBOL, 0, 0, 697 } } },
        { "rdivision", EQTEMP_rdivision, eq_make_rdivision, { main, Shape(EQVAR_rdivision) } },
        { "rdivision_quotient", EQTEMP_rdivision_quotient, eq_make_rdivision_quotient,
          { main, main, Shape(EQVAR_rdivision) } },
        { "negate", EQTEMP_negate, [] { return eq_make_negate(EQVAR_slash); }, { main, Shape(EQVAR_slash) } },
        { "temp_box", EQTEMP_temp_box, [] { return eq_make_box(3); }, { main, Shape(EQVAR_box) } },
        { "temp_slot_full", EQTEMP_temp_slot_full, eq_make_slot_full, { main } },
        { "temp_slot_symbol", EQTEMP_temp_slot_symbol, eq_make_slot_symbol, { op } },
        { "angle_division", EQTEMP_angle_division,
          [] { return eq_make_angle_division(EQVAR_angle_division_variable); },
          { main, Shape(EQVAR_angle_division_variable) } },
        { "rsqrt", EQTEMP_rsqrt, eq_make_rsqrt, { main, Shape(EQVAR_rsqrt) } },
        { "rroot_of", EQTEMP_rroot_of, eq_make_rroot_of, { main, lower, Shape(EQVAR_rsqrt) } },
        { "centerarrow", EQTEMP_centerarrow, [] { return eq_make_centerarrow(EQVAR_rightarrow); },
          { main, Shape(EQVAR_rightarrow, EQVAR_rightarrow) } },
    };
  // clang-format on
  return cases;
}

// Combines the model fixture with the parameter interface, so that each case gets the same
// surroundings as the TEST_F tests here.
class TemplateBuilderTest : public ModelTest, public ::testing::WithParamInterface<BuilderCase> {};

// Checks the template node first, then walks its children alongside the expected list.
TEST_P(TemplateBuilderTest, MakesItsChildrenInOrder) {
  const BuilderCase& c = GetParam();
  CEq* node = c.build();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->m_Type, EQ_TEMPLATE);
  EXPECT_EQ(node->m_SubType, c.kind);
  EXPECT_EQ(node->m_Size, EQSIZE_FULL);
  // A new template hangs under nothing until a caller inserts it.
  EXPECT_EQ(node->m_Parent, nullptr);
  EXPECT_TRUE(TreeIsConsistent(node, {true}));
  int position = 0;
  // The child and its position advance together, so after the loop the position equals the number
  // of children made.
  for (CEq* child = node->m_Child; child; child = child->m_Next, ++position) {
    // This has to be an ASSERT: going on would index past the end of the expected list.
    ASSERT_LT(position, static_cast<int>(c.children.size())) << "more children than expected";
    const Child& want = c.children[position];
    EXPECT_EQ(child->m_Type, want.type) << "child " << position;
    EXPECT_EQ(child->m_SubType, want.subType) << "child " << position;
    EXPECT_EQ(child->m_Size, want.size) << "child " << position;
    // The table gives no code for boxes, so the 0 in their entries is no expectation.
    if (want.type != EQ_BOX) {
      EXPECT_EQ(child->m_Code, want.code) << "child " << position;
    }
    // Masking lets a child carry other flags as well, as long as EQF_NEW is set.
    EXPECT_EQ(child->m_Flags & EQF_NEW, EQF_NEW);
  }
  // Catches a builder that makes too few: with three expected and two made, the loop passes but
  // the position stops at 2.
  EXPECT_EQ(position, static_cast<int>(c.children.size()));
  eq_dispose_all(node);
}

// The case name becomes part of the test's name, so names in the table must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryTemplateKind, TemplateBuilderTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BuilderCase>& info) { return info.param.name; });

// Guards the table itself: a kind added below kTemplateKindCount fails here until it gets a row.
TEST_F(ModelTest, EveryInsertableTemplateKindHasABuilderCase) {
  // A set is enough, since only the presence of a kind matters and not how many rows it has.
  std::set<int> kinds;
  for (const BuilderCase& c : Cases()) kinds.insert(c.kind);
  for (int kind = 0; kind < kTemplateKindCount; ++kind) {
    if (kind == EQTEMP_equation || kind == EQTEMP_matrix) continue;  // built node by node, and the matrix below
    EXPECT_TRUE(kinds.count(kind)) << "no builder case for kind " << kind;
  }
}

TEST_F(ModelTest, BuildersRefuseImpossibleShapesWithoutLeaking) {
  // A fence with no shape on either side is refused. One empty side is accepted, as the end of the
  // fence alignment test shows.
  EXPECT_EQ(eq_make_left_right(static_cast<EQVARIABLE>(0), static_cast<EQVARIABLE>(0)), nullptr);
  EXPECT_EQ(eq_make_left(static_cast<EQVARIABLE>(0)), nullptr);
  EXPECT_EQ(eq_make_right(static_cast<EQVARIABLE>(0)), nullptr);
  // Accent number 0 names no accent for any of the three positions, so no template is made.
  EXPECT_EQ(eq_make_temp_left_accent(0), nullptr);
  EXPECT_EQ(eq_make_temp_upper_accent(0), nullptr);
  EXPECT_EQ(eq_make_temp_right_accent(0), nullptr);
  // Operator 0 is refused both by the plain form and by the one with two limits.
  EXPECT_EQ(eq_make_op_box(0, 1), nullptr);
  EXPECT_EQ(eq_make_op_under_over_box(0, 1), nullptr);
  // An unknown integral is found only after the slots were made: they are freed.
  EXPECT_EQ(eq_make_int_box(1, static_cast<EQINTEGRAL>(7), 1), nullptr);
  // The value below the range is tried as well as the one above it, here on a builder with more
  // slots.
  EXPECT_EQ(eq_make_int_under_over_box(1, static_cast<EQINTEGRAL>(-1), 1), nullptr);
  // Columns come first, then rows. 33 columns or 40 rows are refused, while the matrix test below
  // builds 32 by 32.
  EXPECT_EQ(eq_make_matrix(33, 1, EQALIGN_H{}, EQALIGN_V{}), nullptr);
  EXPECT_EQ(eq_make_matrix(2, 40, EQALIGN_H{}, EQALIGN_V{}), nullptr);
  // This builder answers a shape that is not an angle division by throwing, not by returning null.
  // ADD_FAILURE is reached only if the call returns.
  try {
    eq_make_angle_division(EQVAR_slash);
    ADD_FAILURE() << "no exception";
  } catch (const vorne::FrameworkException& e) {
    EXPECT_EQ(e.code(), vorne::kErrAssertion);
  }
}

TEST_F(ModelTest, FenceBuildersTakeTheVerticalLineAlignmentDefault) {
  // Two different values, so that the alignment found in a node tells which default it came from.
  // They must be set before the array below, whose initialisers already run the builders.
  CEqPref::sFenceAlignDefault = 3;
  CEqPref::sFenceAlignDefaultVLine = 5;
  struct Case {
    CEq* node;
    int32_t align;
  } cases[] = {
      {eq_make_left(EQVAR_vline), 5},
      {eq_make_left(EQVAR_lparen), 3},
      {eq_make_left_right(EQVAR_vertical_double_line, EQVAR_rparen), 5},
      {eq_make_left_right(EQVAR_lparen, EQVAR_vline), 3},  // the left shape decides
      {eq_make_right(EQVAR_vertical_triple_line), 5},
      {eq_make_mid(static_cast<EQVARIABLE>(0)), 3},
  };
  // The nodes exist before the loop starts; each pass checks one and frees it.
  for (const Case& c : cases) {
    ASSERT_NE(c.node, nullptr);
    EXPECT_EQ(c.node->GetTemplateInfo()->m_Param.m_Align, c.align);
    eq_dispose_all(c.node);
  }
  CEq* fence = eq_make_left_right(EQVAR_lparen, static_cast<EQVARIABLE>(0));
  ASSERT_NE(fence, nullptr);
  // The empty right side still has its child, with subtype 0, so the children's positions do not
  // shift.
  EXPECT_EQ(ChildAt(fence, 2)->m_SubType, 0);
  eq_dispose_all(fence);
}

// The stretchy argument decides the node's type, and with it where the count is kept: m_Code for a
// stretchy sign, m_SignCount for a fixed one.
TEST_F(ModelTest, IntegralSignsStretchyOrFixed) {
  struct Case {
    int stretchy;
    int kind;
    // What is passed in. 0x10001 comes back as 1, because only the low 16 bits are kept.
    int count;
    int32_t type;
    int32_t subType;
    int32_t code;
    // Compared only for the fixed sign; the 0 in the stretchy rows is a filler.
    int32_t signs;
  } cases[] = {
      {1, EQINTEGRAL_INT, 1, EQ_VARIABLE, EQVAR_integral, 1, 0},
      {1, EQINTEGRAL_OINT, 2, EQ_VARIABLE, EQVAR_ointegral, 2, 0},
      {1, EQINTEGRAL_OINT_ARROWR, 3, EQ_VARIABLE, EQVAR_oint_arrowR, 3, 0},
      {1, EQINTEGRAL_OINT_ARROWL, 0x10001, EQ_VARIABLE, EQVAR_oint_arrowL, 1, 0},  // 16 bits kept
      {0, EQINTEGRAL_OINT_ARROWR, 3, EQ_INTEGRAL, EQINTEGRAL_OINT_ARROWR, 0, 3},
  };
  for (const Case& c : cases) {
    CEq* node = eq_make_int_box(c.stretchy, static_cast<EQINTEGRAL>(c.kind), c.count);
    ASSERT_NE(node, nullptr);
    // Child 0 is the main slot, and without limits the sign follows it directly.
    CEq* sign = ChildAt(node, 1);
    EXPECT_EQ(sign->m_Type, c.type);
    EXPECT_EQ(sign->m_SubType, c.subType);
    EXPECT_EQ(sign->m_Size, EQSIZE_SYMBOL);
    // The count is looked up where this node type keeps it, so the other field is left unchecked.
    if (c.type == EQ_VARIABLE) {
      EXPECT_EQ(sign->m_Code, c.code);
    } else {
      EXPECT_EQ(sign->m_Data.m_SignCount, c.signs);
    }
    eq_dispose_all(node);
  }
}

// The operator's second argument is expected in two places, m_Code and m_SignCount, while the
// frame's style goes into the variable's own data.
TEST_F(ModelTest, LargeOperatorAndFrameCarryTheirParameters) {
  CEq* op = eq_make_op_box(609, 1);
  ASSERT_NE(op, nullptr);
  CEq* sign = ChildAt(op, 1);
  EXPECT_EQ(sign->m_Type, EQ_LARGEOP);
  EXPECT_EQ(sign->m_SubType, 609);
  EXPECT_EQ(sign->m_Code, 1);
  EXPECT_EQ(sign->m_Data.m_SignCount, 1);
  eq_dispose_all(op);

  CEq* framed = eq_make_box(6);
  ASSERT_NE(framed, nullptr);
  EXPECT_EQ(ChildAt(framed, 1)->GetVariableInfo()->m_BoxStyle, 6);
  eq_dispose_all(framed);
}

// Separates what is recorded from what is built: -4 columns and -1 rows stay in the info as given,
// but the tree gets one column with one cell.
TEST_F(ModelTest, MatrixHasColumnsOfCellsAndKeepsTheRequestedCounts) {
  struct Case {
    int cols;
    int rows;
    int columnsMade;
    int cellsMade;
  } cases[] = {{3, 2, 3, 2}, {0, 0, 1, 1}, {-4, -1, 1, 1}, {1, 5, 1, 5}, {32, 32, 32, 32}};
  for (const Case& c : cases) {
    // The two alignments differ, so that swapping them would show.
    CEq* matrix = eq_make_matrix(c.cols, c.rows, static_cast<EQALIGN_H>(1), static_cast<EQALIGN_V>(2));
    ASSERT_NE(matrix, nullptr);
    EXPECT_TRUE(TreeIsConsistent(matrix, {true}));
    EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
    EXPECT_EQ(info->m_Cols, c.cols);
    EXPECT_EQ(info->m_Rows, c.rows);
    EXPECT_EQ(info->m_AlignH, 1);
    EXPECT_EQ(info->m_AlignV, 2);
    EXPECT_EQ(static_cast<int>(matrix->GetIndexedChildCount()), c.columnsMade);
    // The tree is stored by column: the template's children are row boxes, one per column, each
    // holding that column's cells from top to bottom.
    for (CEq* column = matrix->m_Child; column; column = column->m_Next) {
      EXPECT_EQ(column->m_Type, EQ_ROWBOX);
      // The horizontal alignment is handed down to each column, not only recorded in the matrix
      // info.
      EXPECT_EQ(column->GetMultiboxInfo()->m_AlignH, 1);
      EXPECT_EQ(static_cast<int>(column->GetIndexedChildCount()), c.cellsMade);
      for (CEq* cell = column->m_Child; cell; cell = cell->m_Next) {
        EXPECT_EQ(cell->m_Type, EQ_BOX);
        EXPECT_EQ(cell->m_SubType, EQBOX_NORMAL);
      }
    }
    eq_dispose_all(matrix);
  }
}

// The first half checks builders that make one childless node; the second half checks functions
// that attach an accent to an existing node.
TEST_F(ModelTest, SingleNodeBuildersAndAccentAttachers) {
  struct Case {
    CEq* node;
    int32_t type;
  } cases[] = {
      {eq_make_align(), EQ_ALIGN},
      {eq_make_mathstruct(), EQ_MATHSTRUCT},
      {eq_make_mathstruct_ascent(), EQ_MATHSTRUCT_ASCENT},
      {eq_make_mathstruct_descent(), EQ_MATHSTRUCT_DESCENT},
      {eq_make_mathstruct_horizontal(7), EQ_MATHSTRUCT_H},
      {eq_make_space(13), EQ_SPACE},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.node, nullptr);
    EXPECT_EQ(c.node->m_Type, c.type);
    EXPECT_EQ(c.node->m_Size, EQSIZE_FULL);
    EXPECT_EQ(c.node->m_Child, nullptr);
    eq_dispose_all(c.node);
  }

  CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>('a'));
  // Two accents of different positions go on the same character, to show that each has its own
  // place in the accent info and neither displaces the other.
  CEq* upper = eq_make_upper_accent(ch, 3);
  CEq* through = eq_make_through_accent(ch, 0);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(ch->GetAccentInfo()->m_UpperAccent, upper);
  EXPECT_EQ(ch->GetAccentInfo()->m_ThroughAccent, through);
  // Accent 3 gives the same code here as in the table's upper_accent case.
  EXPECT_EQ(upper->m_Code, 695);
  EXPECT_TRUE(TreeIsConsistent(ch));
  // Only the character is disposed, since the accents now hang on it.
  eq_dispose_all(ch);

  CEq* box = eq_create_node(EQBOX_NORMAL);
  // Only a character can take an accent this way: a box is refused, and so is a null node.
  EXPECT_EQ(eq_make_upper_accent(box, 3), nullptr);
  EXPECT_EQ(eq_make_left_accent(nullptr, 3), nullptr);
  // The refused call must not leave a half-attached accent under the box.
  EXPECT_EQ(box->m_Child, nullptr);
  eq_dispose_all(box);
}

}  // namespace
}  // namespace vorne::test
