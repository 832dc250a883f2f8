// Tree building for the TeX reader: boxes, default sizes and attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/tex/TexTreeBuild.h"
#include "foundation/HFontInfo.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

// Builds small equation trees by hand, passes them to the functions that shape the TeX reader's
// trees, and checks the nodes that come out. m_Next leads to the next node of a list, m_Child to
// the first node inside a box or template. Helpers make the lists, boxes, unfilled fractions and
// matrix rows the tests start from. Tests free their trees themselves; a bare list is first put
// into a new box, so that one eq_dispose_all frees it whole. The process-wide defaults are put
// back before each test.
class TexTreeBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    CEqn::eq_set_factory_defaults();
  }
};

// Each letter is appended through the first node, since eq_set_append adds at the end of the list.
// An empty text gives null.
CEq* Letters(const char* text) {
  CEq* first = nullptr;
  for (const char* c = text; *c; ++c) {
    CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(*c));
    first = first ? (eq_set_append(first, ch), first) : ch;
  }
  return first;
}

// A null list leaves the box empty, which is how the tests make an unfilled slot.
CEq* BoxOf(CEq* list) {
  CEq* box = eq_create_node_box(EQBOX_NORMAL);
  if (list) eq_set_leaf(box, list);
  return box;
}

// Reads one level only: any node that is not a character, such as a box, template or alignment
// mark, shows as '#', and its content is not entered.
std::string Codes(CEq* first) {
  std::string out;
  for (CEq* n = first; n; n = n->m_Next) out += n->m_Type == EQ_CHAR ? static_cast<char>(n->m_Code) : '#';
  return out;
}

TEST_F(TexTreeBuildTest, BoxesMadeAndUnwrapped) {
  CEq* empty = yy_make_box(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->m_Type, EQ_BOX);
  EXPECT_EQ(empty->m_Child, nullptr);
  EXPECT_EQ(yy_make_box(empty), empty);
  eq_dispose_all(empty);

  // a {b {c} d} e: every box is unwrapped, inner ones too.
  CEq* inner = BoxOf(Letters("c"));
  CEq* middle = BoxOf(Letters("b"));
  eq_set_append(middle->m_Child, inner);
  eq_set_append(middle->m_Child, Letters("d"));
  CEq* row = Letters("a");
  eq_set_append(row, middle);
  eq_set_append(row, Letters("e"));
  CEq* holder = BoxOf(row);
  // Called on the box in the middle of the row, it still returns the row's first node, so the
  // result reads from "a".
  CEq* first = yy_eliminate_box(middle);
  EXPECT_EQ(Codes(first), "abcde");
  eq_set_leaf(holder, first);
  // The count starts from the second node and is still 5: it covers the whole list, not just the
  // nodes that follow.
  EXPECT_EQ(eq_get_node_count(holder->m_Child->m_Next), 5);
  eq_dispose_all(holder);

  CEq* wrapped = BoxOf(Letters("xy"));
  // A plain box is taken off and its bare content returned; an align box, tested below, is kept
  // and becomes the child of an equation template.
  CEq* unwrapped = yy_make_eqn(wrapped);
  EXPECT_EQ(Codes(unwrapped), "xy");
  eq_dispose_all(BoxOf(unwrapped));

  CEq* lines = eq_create_node_align_box(EQALIGN_H(1), EQALIGN_V(0));
  CEq* eqn = yy_make_eqn(lines);
  EXPECT_EQ(eqn->m_SubType, EQTEMP_equation);
  EXPECT_EQ(eqn->m_Child, lines);
  eq_dispose_all(eqn);
  EXPECT_EQ(eq_get_node_count(nullptr), 0);
}

// x^2 inside a box: a superscript template whose slot holds 2.
CEq* Squared() {
  CEq* t = eq_create_node_template(EQTEMP_superscript);
  eq_set_leaf(t, BoxOf(Letters("2")));
  CEq* row = Letters("x");
  eq_set_append(row, t);
  return BoxOf(row);
}

TEST_F(TexTreeBuildTest, SizeCommandOverPlainAndMathstyleGroups) {
  CEq* plain = Squared();
  yy_set_box_style(plain, EQSIZE_SUB);
  // The path runs from the box to x, on to the superscript template beside it, and down to the
  // slot that holds 2.
  CEq* script = plain->m_Child->m_Next->m_Child;
  EXPECT_EQ(script->m_Size, EQSIZE_SUB);
  EXPECT_TRUE(script->m_Flags & EQF_SIZE);
  EXPECT_TRUE(plain->m_Child->m_Flags & EQF_SIZE);
  eq_dispose_all(plain);

  CEq* styled = Squared();
  // Has to come before the size command, as it changes what that does. A plain group gets the one
  // size throughout, so the 2 becomes EQSIZE_SUB like the x; a group marked here keeps its steps,
  // so x becomes EQSIZE_SUB and the 2 EQSIZE_SUBSUB.
  yy_set_math_type(styled);
  yy_set_box_style(styled, EQSIZE_SUB);
  script = styled->m_Child->m_Next->m_Child;
  EXPECT_EQ(script->m_Size, EQSIZE_SUBSUB);
  EXPECT_EQ(styled->m_Child->m_Size, EQSIZE_SUB);
  // In a marked group the box carries the explicit size flag and the script does not: its size
  // follows from its place in the tree.
  EXPECT_TRUE(styled->m_Flags & EQF_SIZE);
  EXPECT_FALSE(script->m_Flags & EQF_SIZE);
  eq_dispose_all(styled);
}

TEST_F(TexTreeBuildTest, TemplateDefaultSizes) {
  struct Case {
    EQTEMP kind;
    int32_t size;
    // Sizes expected for the template's first and second child, in list order. A root at full size
    // keeps its first slot full and sets the second to EQSIZE_SUB; a subscript and superscript
    // pair at EQSIZE_SUB takes both slots down to EQSIZE_SUBSUB.
    int32_t slot1, slot2;
  } cases[] = {
      {EQTEMP_vertical_fraction, EQSIZE_FULL, EQSIZE_FULL, EQSIZE_FULL},
      {EQTEMP_script_vertical_fraction, EQSIZE_FULL, EQSIZE_SUB, EQSIZE_SUB},
      {EQTEMP_root_of, EQSIZE_FULL, EQSIZE_FULL, EQSIZE_SUB},
      {EQTEMP_subscript_superscript, EQSIZE_SUB, EQSIZE_SUBSUB, EQSIZE_SUBSUB},
      {EQTEMP_op_sub, EQSIZE_FULL, EQSIZE_SYMBOL, EQSIZE_SUB},
      {EQTEMP_under_script, EQSIZE_SUBSUB, EQSIZE_SUBSUB, EQSIZE_SUBSUB2},
  };
  for (const Case& c : cases) {
    CEq* t = eq_create_node_template(c.kind);
    CEq* first = BoxOf(Letters("a"));
    eq_set_append(first, BoxOf(Letters("b")));
    eq_set_leaf(t, first);
    yy_set_default(c.size, t);
    EXPECT_EQ(t->m_Size, c.size) << c.kind;
    EXPECT_EQ(t->m_Child->m_Size, c.slot1) << c.kind;
    // The letter inside the slot must have the slot's size too, so the default has to reach below
    // the slot box.
    EXPECT_EQ(t->m_Child->m_Child->m_Size, c.slot1) << c.kind;
    EXPECT_EQ(t->m_Child->m_Next->m_Size, c.slot2) << c.kind;
    eq_dispose_all(t);
  }
}

TEST_F(TexTreeBuildTest, StyleClassAndFont) {
  CEq* box = BoxOf(Letters("ab"));
  // A style the letter already carries wins over one set on the box around it, so "a" stays
  // EQSTYLE_TEXT while "b" becomes EQSTYLE_FUNCTION.
  box->m_Child->m_Flags |= EQF_STYLE;
  box->m_Child->m_Style = EQSTYLE_TEXT;
  // Starts from a face other than 0 to show that setting the style also resets the face.
  box->m_Child->m_Next->m_CharInfo.m_Face = 3;
  yy_set_math_style(box, EQSTYLE_FUNCTION);
  EXPECT_EQ(box->m_Child->m_Style, EQSTYLE_TEXT);
  EXPECT_EQ(box->m_Child->m_Next->m_Style, EQSTYLE_FUNCTION);
  EXPECT_EQ(box->m_Child->m_Next->m_CharInfo.m_Face, 0);

  yy_set_char_style(box, 4);
  EXPECT_EQ(box->m_Child->m_Class, 4);
  EXPECT_TRUE(box->m_Child->m_Flags & EQF_CLASS);

  box->m_Child->m_CharInfo.m_PointSize = 10.0f;
  HFontInfo font;
  font.m_FontName = "Times";
  font.m_PointSize = 0.0f;
  font.m_Face = 0;
  // Only the second letter is passed, yet the first is changed as well: the call works on the
  // whole list. A font size of 0 sets none, so "a" keeps its own 10 points and is flagged for it,
  // while "b" gets no size flag. Face 0 likewise sets no face flag.
  yy_set_font(box->m_Child->m_Next, font);
  EXPECT_EQ(box->m_Child->m_CharInfo.m_PointSize, 10.0f);
  EXPECT_TRUE(box->m_Child->m_Flags & EQF_FONTSIZE);
  EXPECT_FALSE(box->m_Child->m_Next->m_Flags & EQF_FONTSIZE);
  EXPECT_TRUE(box->m_Child->m_Next->m_Flags & EQF_FONT);
  EXPECT_FALSE(box->m_Child->m_Next->m_Flags & EQF_FACE);
  eq_dispose_all(box);
}

// A fraction as it stands before its operands are known: two empty slots, the denominator first
// and the numerator second. The two flags mark it as still waiting, and yy_binding clears them
// once the slots are filled.
CEq* Fraction() {
  CEq* t = eq_create_node_template(EQTEMP_vertical_fraction);
  CEq* slots = BoxOf(nullptr);
  eq_set_append(slots, BoxOf(nullptr));
  eq_set_leaf(t, slots);
  t->m_Flags |= EQF_TEX2 | EQF_TEX3;
  return t;
}

TEST_F(TexTreeBuildTest, InfixOperatorsTakeTheirNeighbours) {
  // a \over b \over c
  CEq* first = Fraction();
  CEq* second = Fraction();
  CEq* row = Letters("a");
  eq_set_append(row, first);
  eq_set_append(row, Letters("b"));
  eq_set_append(row, second);
  eq_set_append(row, Letters("c"));
  // Operators bind from left to right: the first fraction takes a and b, then the second takes
  // that fraction as numerator and c as denominator. The row's old first node has moved into a
  // slot, so callers must go on with the returned node.
  CEq* bound = yy_binding(row);
  ASSERT_EQ(bound, second);
  EXPECT_EQ(bound->m_Next, nullptr);
  EXPECT_EQ(second->m_Child->m_Next->m_Child, first);  // numerator: the first fraction
  EXPECT_EQ(Codes(second->m_Child->m_Child), "c");     // denominator
  EXPECT_EQ(Codes(first->m_Child->m_Next->m_Child), "a");
  EXPECT_EQ(Codes(first->m_Child->m_Child), "b");
  EXPECT_FALSE(second->m_Flags & (EQF_TEX2 | EQF_TEX3));
  eq_dispose_all(BoxOf(bound));

  // a & b \over {c} d: the left operand stops at the mark, the right one is the group only.
  CEq* fraction = Fraction();
  CEq* mark = eq_create_node_normal();
  mark->m_Type = EQ_ALIGN;
  CEq* list = Letters("a");
  eq_set_append(list, mark);
  eq_set_append(list, Letters("b"));
  eq_set_append(list, fraction);
  eq_set_append(list, BoxOf(Letters("c")));
  eq_set_append(list, Letters("d"));
  bound = yy_binding(list);
  // The two '#' are the mark and the fraction. The braces' box is gone from the row, its content
  // now being the denominator.
  EXPECT_EQ(Codes(bound), "a##d");
  EXPECT_EQ(Codes(fraction->m_Child->m_Next->m_Child), "b");
  EXPECT_EQ(Codes(fraction->m_Child->m_Child), "c");
  eq_dispose_all(BoxOf(bound));
}

TEST_F(TexTreeBuildTest, LargeOperatorTakesTheRowUpToTheMark) {
  CEq* op = eq_create_node_template(EQTEMP_op_box);
  eq_set_leaf(op, BoxOf(nullptr));
  // Marks the operator as still waiting for its operand; yy_binding clears the flag when it has
  // moved the letters into the slot.
  op->m_Flags |= EQF_TEX4;
  CEq* mark = eq_create_node_normal();
  mark->m_Type = EQ_ALIGN;
  CEq* list = op;
  eq_set_append(list, Letters("xy"));
  eq_set_append(list, mark);
  eq_set_append(list, Letters("z"));
  CEq* bound = yy_binding(list);
  EXPECT_EQ(Codes(bound), "##z");
  EXPECT_EQ(Codes(op->m_Child->m_Child), "xy");
  EXPECT_FALSE(op->m_Flags & EQF_TEX4);
  eq_dispose_all(BoxOf(bound));
}

CEq* Mark() {
  CEq* mark = eq_create_node_normal();
  mark->m_Type = EQ_ALIGN;
  return mark;
}

// A row box of letters with a mark at every '&'.
CEq* Row(const char* cells) {
  CEq* box = eq_create_node_box(EQBOX_NORMAL);
  CEq* last = nullptr;
  for (const char* c = cells; *c; ++c) {
    CEq* n = *c == '&' ? Mark() : Letters(std::string(1, *c).c_str());
    if (last)
      eq_set_append(last, n);
    else
      eq_set_leaf(box, n);
    last = n;
  }
  return box;
}

// An align box with one row box for each string, the shape of a text split into lines.
CEq* Rows(std::initializer_list<const char*> rows) {
  CEq* multibox = eq_create_node_align_box(EQALIGN_H(1), EQALIGN_V(0));
  CEq* last = nullptr;
  for (const char* r : rows) {
    CEq* row = Row(r);
    if (last)
      eq_set_append(last, row);
    else
      eq_set_leaf(multibox, row);
    last = row;
  }
  return multibox;
}

TEST_F(TexTreeBuildTest, MatrixFromRows) {
  // When a matrix is returned, it is the only tree left to free. The short second row is filled up
  // with an empty cell, so "a&b" over "c" gives 2 by 2.
  CEq* matrix = yy_make_matrix(Rows({"a&b", "c"}));
  ASSERT_NE(matrix, nullptr);
  EXPECT_EQ(matrix->GetMatrixInfo()->m_Rows, 2);
  EXPECT_EQ(matrix->GetMatrixInfo()->m_Cols, 2);
  CEq* first = matrix->m_Child;
  CEq* second = first->m_Next;
  // Columns are the matrix's row boxes, as the model keeps matrices; cells are boxes.
  EXPECT_EQ(first->m_Type, EQ_ROWBOX);
  EXPECT_EQ(Codes(first->m_Child->m_Child), "a");
  EXPECT_EQ(Codes(first->m_Child->m_Next->m_Child), "c");
  EXPECT_EQ(Codes(second->m_Child->m_Child), "b");
  EXPECT_EQ(second->m_Child->m_Next->m_Type, EQ_BOX);
  EXPECT_EQ(second->m_Child->m_Next->m_Child, nullptr);
  eq_dispose_all(matrix);

  // A single row box needs no align box around it, as its mark is enough to make a matrix of one
  // row.
  CEq* single = yy_make_matrix(Row("a&b"));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->GetMatrixInfo()->m_Rows, 1);
  EXPECT_EQ(single->GetMatrixInfo()->m_Cols, 2);
  eq_dispose_all(single);

  CEq* plain = Row("ab");
  // Without a mark a lone row is no matrix. On null the input still belongs to the caller, who
  // frees it.
  EXPECT_EQ(yy_make_matrix(plain), nullptr);
  eq_dispose_all(plain);
}

TEST_F(TexTreeBuildTest, MatrixSizeLimit) {
  CEq* rows31 = eq_create_node_align_box(EQALIGN_H(1), EQALIGN_V(0));
  CEq* rows32 = eq_create_node_align_box(EQALIGN_H(1), EQALIGN_V(0));
  for (int i = 0; i < 32; ++i) {
    // The first row goes in as the leaf and later ones are appended to it. The casts give both
    // branches the same type, void. The last pass adds to rows32 only, leaving 31 rows here.
    if (i < 31) rows31->m_Child ? (void)eq_set_append(rows31->m_Child, Row("x")) : (void)eq_set_leaf(rows31, Row("x"));
    rows32->m_Child ? (void)eq_set_append(rows32->m_Child, Row("x")) : (void)eq_set_leaf(rows32, Row("x"));
  }
  // These rows hold no mark and still make a matrix of one column, unlike the lone row in the test
  // above.
  CEq* accepted = yy_make_matrix(rows31);
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->GetMatrixInfo()->m_Rows, 31);
  eq_dispose_all(accepted);
  // One row over the limit refuses the whole matrix instead of cutting it, and the rows stay with
  // the caller to free.
  EXPECT_EQ(yy_make_matrix(rows32), nullptr);
  eq_dispose_all(rows32);
}

}  // namespace
}  // namespace vorne::tex
