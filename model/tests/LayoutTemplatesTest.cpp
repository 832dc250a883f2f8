// Placement rules of fractions, roots, matrices and aligned lines, as tables
// of the cases that matter.
#include "model/tests/LayoutTestSupport.h"

#include <cstdlib>

#include "model/layout/LayoutMath.h"

using namespace vorne::test;
using vorne::layout::RoundToIntF;

namespace {

class LayoutTemplates : public LayoutTest {
 protected:
  // A row holding `t` between two letters, laid out completely.
  CEq* Place(CEq* t) {
    CEq* row = Row("a");
    eq_set_append(row->m_Child, t);
    eqn_->eq_reset_all_array(row);
    Lay(row);
    return row;
  }
  int View(int entry) {
    return RoundToIntF(eqn_->eq_get_view_value(eqn_->m_EqDefineSpaceTbl[entry], eqn_->eq_get_size_full()));
  }
};

int W(const CEq* n) { return std::abs(n->m_Frame.right - n->m_Frame.left); }
int H(const CEq* n) { return std::abs(n->m_Frame.bottom - n->m_Frame.top); }

// Rule thickness: the base rounded, a bold line val(99) percent thicker
// before rounding, never below one unit; a double line is two rules and a
// point, a triple line three rules and two points.
TEST_F(LayoutTemplates, FractionRules) {
  struct Case {
    float basePoints;
    bool bold;
    EQVARIABLE line;
    int thickness;
    int height;  // at view rate 100 one point is one unit
  } cases[] = {
      {3, false, EQVAR_hline, 3, 3},
      {3, true, EQVAR_hline, 4, 4},  // 3.6
      {2, true, EQVAR_hline, 2, 2},  // 2.4
      {0.2f, false, EQVAR_hline, 1, 1},
      {2, false, EQVAR_horizontal_double_line, 2, 5},
      {2, false, EQVAR_horizontal_triple_line, 2, 8},
  };
  for (const auto& c : cases) {
    NewEquation(100);
    eqn_->m_EqDefineSpaceTbl[7] = HUnit(kUnitPoint, c.basePoints);
    CEq* t = eq_make_vertical_fraction(c.line);
    CEq* line = t->m_Child->m_Next->m_Next;
    if (c.bold) {
      line->m_Flags |= EQF_FACE;
      line->m_CharInfo.m_Face = 1;
    }
    Place(t);
    EXPECT_EQ(line->m_RuleThickness, c.thickness) << c.basePoints << (c.bold ? " bold" : "");
    EXPECT_EQ(H(line), c.height) << c.basePoints;
    // Empty slots: the line overhangs the wider box on each side, both centred.
    CEq* den = t->m_Child;
    CEq* num = den->m_Next;
    EXPECT_EQ(W(line), std::max(W(num), W(den)) + 2 * View(6));
    EXPECT_EQ(num->m_Frame.left, vorne::layout::RoundToInt((W(line) - W(num)) * 0.5));
    EXPECT_GT(den->m_Frame.top, line->m_Frame.bottom - 1);
  }
}

// An operator box keeps its main box on the main box's own baseline (a
// fraction's rule level with the symbol's axis) unless alignment 1 asks for
// the box's middle on the axis, whatever its depth.
TEST_F(LayoutTemplates, LargeOperatorAlignment) {
  // A fraction whose numerator or denominator is itself a fraction: its
  // middle lies well away from its rule.
  const auto tower = [](bool deepNumerator) {
    CEq* inner = eq_make_vertical_fraction(EQVAR_hline);
    eq_set_leaf(inner->m_Child, Char('b'));
    eq_set_leaf(inner->m_Child->m_Next, Char('c'));
    CEq* outer = eq_make_vertical_fraction(EQVAR_hline);
    CEq* den = outer->m_Child;
    CEq* num = den->m_Next;
    eq_set_leaf(deepNumerator ? num : den, inner);
    eq_set_leaf(deepNumerator ? den : num, Char('a'));
    return outer;
  };
  for (short rate : {100, 300}) {
    // How far the main box's middle lies above the operator's baseline, by
    // alignment and by which part of the fraction is deep.
    int middleAbove[2][2] = {};
    for (int align : {0, 1}) {
      for (int deepNumerator : {0, 1}) {
        NewEquation(rate);
        CEq* op = eq_make_op_box(609, 1);
        op->GetTemplateInfo()->m_Param.m_Align = align;
        CEq* main = op->m_Child;
        eq_set_leaf(main, tower(deepNumerator != 0));
        Place(op);
        middleAbove[align][deepNumerator] = op->m_Baseline - (main->m_Frame.top + main->m_Frame.bottom) / 2;
      }
    }
    const int aLine = rate / 100 * 4;  // clearly more than rounding: four points
    // Alignment 1: the middle on the axis, above the baseline, for both.
    EXPECT_GT(middleAbove[1][0], 0) << rate;
    EXPECT_NEAR(middleAbove[1][0], middleAbove[1][1], 1) << rate;
    // Alignment 0: the rule on the axis, so the deep part takes the middle
    // with it: up for a deep numerator, down for a deep denominator.
    EXPECT_GT(middleAbove[0][1], middleAbove[1][1] + aLine) << rate;
    EXPECT_LT(middleAbove[0][0], middleAbove[1][0] - aLine) << rate;
  }
}

TEST_F(LayoutTemplates, FractionBaselineRules) {
  for (int align : {0, 1, 2}) {
    NewEquation(300);
    CEq* t = eq_make_vertical_fraction(EQVAR_hline);
    t->GetTemplateInfo()->m_Param.m_Align = align;
    Place(t);
    CEq* den = t->m_Child;
    CEq* line = den->m_Next->m_Next;
    if (align == 2) {
      EXPECT_EQ(t->m_Baseline, den->m_Frame.top + den->m_Baseline);
    } else if (align == 0) {
      // The middle of the line sits on the middle of the minus sign, above the line's bottom.
      EXPECT_LT(t->m_Baseline, line->m_Frame.bottom + 20);
      EXPECT_GT(t->m_Baseline, line->m_Frame.top);
    } else {
      const int a = t->m_CharInfo.m_Ascent, d = t->m_CharInfo.m_Descent;
      EXPECT_EQ(t->m_Baseline, (t->m_Frame.top + t->m_Frame.bottom) / 2 + a - (a + d) / 2);
    }
  }
}

// The radicand is widened to entry 75, the hook is vs x 0.58 wide for a
// radicand one font size high, and rules thin out at the script sizes.
TEST_F(LayoutTemplates, Roots) {
  NewEquation(100);
  CEq* t = eq_make_sqrt();
  Place(t);
  CEq* R = t->m_Child;
  CEq* Q = R->m_Next;
  const int ov = static_cast<int>(eqn_->eq_get_view_value(eqn_->m_EqDefineSpaceTbl[75], eqn_->eq_get_size_full()));
  EXPECT_EQ(W(R), ov);
  EXPECT_GE(W(Q), W(R) + View(27));
  EXPECT_EQ(Q->m_RuleThickness, std::max(1, View(28)));

  // The drawers take the hook width and the strokes' thinning from the sign:
  // the hook as wide as the frame makes room for (the whole-unit frame
  // truncates it), the strokes at the full size unthinned.
  const int hookRoom = W(Q) - W(R) - View(26) - View(27);
  EXPECT_GT(hookRoom, 0);
  EXPECT_NEAR(Q->m_Radical.m_HookWidth, static_cast<float>(hookRoom), 2.0f);
  EXPECT_EQ(Q->m_Radical.m_ScriptThinningPercent, 0.0f);
  EXPECT_FALSE(Q->m_Radical.m_SmallestScript);

  struct Thin {
    int size;
    float basePoints;
    int thickness;
    float thinningPercent;
  } thin[] = {{0, 5, 5, 0}, {1, 5, 3, 60}, {10, 5, 2, 60}, {10, 1, 1, 60}};
  for (const auto& c : thin) {
    NewEquation(100);
    eqn_->m_EqDefineSpaceTbl[28] = HUnit(kUnitPoint, c.basePoints);
    CEq* r = eq_make_sqrt();
    r->m_Size = c.size;
    Place(r);
    const CEq* sign = r->m_Child->m_Next;
    EXPECT_EQ(sign->m_RuleThickness, c.thickness) << "size " << c.size;
    EXPECT_EQ(sign->m_Radical.m_ScriptThinningPercent, c.thinningPercent) << "size " << c.size;
    EXPECT_EQ(sign->m_Radical.m_SmallestScript, c.size == EQSIZE_SUBSUB2) << "size " << c.size;
  }

  // With an index the template never starts with empty room on the left.
  NewEquation(300);
  CEq* ri = eq_make_root_of();
  Place(ri);
  int left = 1 << 30;
  for (CEq* c = ri->m_Child; c != nullptr; c = c->m_Next) left = std::min(left, c->m_Frame.left);
  EXPECT_EQ(left, 0);
}

// Rows of small cells are e17 apart, columns e18 apart; equal widths make
// every column as wide as the widest cell; a rule line between rows reaches
// e20 beyond the outer columns.
TEST_F(LayoutTemplates, Matrix) {
  for (bool equal : {false, true}) {
    NewEquation(100);
    CEq* m = eq_make_matrix(2, 2, EQALIGN_H{}, EQALIGN_V{});
    ASSERT_NE(m, nullptr);
    EQ_MATRIX_INFO* info = m->GetMatrixInfo();
    if (equal) info->m_Options[0] |= kMatrixEqualColumnWidths;
    CEq* col0 = m->m_Child;
    CEq* col1 = col0->m_Next;
    eq_set_leaf(col0->m_Child, Char('w'));  // a wide cell in the first column
    eq_set_append(col0->m_Child->m_Child, Char('w'));
    CEq* rule = eq_create_node(EQVAR_hline, 0);
    rule->m_Parent = m;
    info->m_HLines[0] = EQ_MATRIX_LINE{0, 1, rule};
    Place(m);
    CEq* r0 = col0->m_Child;
    CEq* r1 = r0->m_Next;
    EXPECT_EQ(r1->m_Frame.top + r1->m_Baseline - (r0->m_Frame.top + r0->m_Baseline), View(17)) << equal;
    const int widest = std::max(W(col0), W(col1));
    EXPECT_EQ(col1->m_Frame.left - col0->m_Frame.left, View(18) + (equal ? widest : W(col0))) << equal;
    EXPECT_LT(rule->m_Frame.left, col0->m_Frame.left);
    EXPECT_GT(rule->m_Frame.right, col1->m_Frame.left);
    EXPECT_GE(rule->m_Frame.left, 0);
    EXPECT_EQ(rule->m_Flags & (EQF_ADDED | EQF_CALCED | EQF_RECALC), EQF_CALCED);
  }
}

// The matrix dialog can choose the line after the last row and the one after
// the last column: they are drawn below and right of the cells, inside the
// matrix's frame, never left at the matrix's corner.
TEST_F(LayoutTemplates, LinesAfterTheLastRowAndColumnLieOutsideTheCells) {
  NewEquation(100);
  CEq* m = eq_make_matrix(2, 2, EQALIGN_H{}, EQALIGN_V{});
  ASSERT_NE(m, nullptr);
  EQ_MATRIX_INFO* info = m->GetMatrixInfo();
  CEq* below = eq_create_node(EQVAR_hline, 0);
  CEq* right = eq_create_node(EQVAR_vline, 0);
  below->m_Parent = right->m_Parent = m;
  info->m_HLines[1] = EQ_MATRIX_LINE{0, 1, below};
  info->m_VLines[1] = EQ_MATRIX_LINE{0, 1, right};
  Place(m);
  CEq* col0 = m->m_Child;
  CEq* col1 = col0->m_Next;
  const int cellsBottom = std::max(col0->m_Frame.bottom, col1->m_Frame.bottom);
  EXPECT_GE(below->m_Frame.top, cellsBottom);
  EXPECT_LT(below->m_Frame.left, col0->m_Frame.left);
  EXPECT_GT(below->m_Frame.right, col1->m_Frame.right);
  EXPECT_GE(right->m_Frame.left, col1->m_Frame.right);
  EXPECT_LT(right->m_Frame.top, col1->m_Frame.top + col1->m_Child->m_Frame.bottom);
  // Inside the frame, and ink: a picture cut to the ink keeps them whole.
  for (CEq* line : {below, right}) {
    EXPECT_LE(line->m_Frame.bottom, m->m_Frame.bottom - m->m_Frame.top);
    EXPECT_LE(line->m_Frame.right, m->m_Frame.right - m->m_Frame.left);
    EXPECT_LE(m->m_Bounds.top, line->m_Frame.top);
    EXPECT_GE(m->m_Bounds.bottom, line->m_Frame.bottom);
  }
}

TEST_F(LayoutTemplates, MatrixBeyondTheLineTablesIsRefused) {
  NewEquation(100);
  CEq* m = eq_make_matrix(2, 2, EQALIGN_H{}, EQALIGN_V{});
  m->GetMatrixInfo()->m_Rows = 40;  // as a damaged tree could claim
  const HRect before = m->m_Frame;
  eqn_->eq_fix_matrix(m);
  EXPECT_EQ(m->m_Frame, before);
  eq_dispose_all(m);
}

// Lines of a multibox: marks line up at the larger natural position; centre
// alignment centres each line on the widest; alignment at '=' lines up the
// equals signs.
TEST_F(LayoutTemplates, LineAlignment) {
  struct Case {
    int align;
    const char* first;
    const char* second;
  } cases[] = {{0, "a&=b", "abc&=d"}, {1, "a=b", "abcd=e"}, {3, "a=b", "abc=d"}};
  for (const auto& c : cases) {
    NewEquation(300);
    CEq* mb = eq_create_node(static_cast<EQALIGN_H>(c.align), EQALIGN_V{});
    CEq* prevLine = nullptr;
    for (const char* text : {c.first, c.second}) {
      CEq* line = eq_create_node(EQBOX_NORMAL);
      CEq* prev = nullptr;
      for (const char* p = text; *p != 0; ++p) {
        CEq* n = *p == '&' ? eq_make_align() : Char(*p);
        if (*p != '&') n->m_Style = eq_first_char_style(EQCHAR_SINGLE, static_cast<unsigned char>(*p));
        if (prev != nullptr)
          eq_set_append(prev, n);
        else
          eq_set_leaf(line, n);
        prev = n;
      }
      if (prevLine != nullptr)
        eq_set_append(prevLine, line);
      else
        eq_set_leaf(mb, line);
      prevLine = line;
    }
    CEq* row = eq_create_node(EQBOX_NORMAL);
    eq_set_leaf(row, mb);
    eqn_->eq_reset_all_array(row);
    Lay(row);
    CEq* l0 = mb->m_Child;
    CEq* l1 = l0->m_Next;
    const auto equalsAt = [](CEq* line) {
      for (CEq* n = line->m_Child; n != nullptr; n = n->m_Next)
        if (n->m_Type == EQ_CHAR && n->m_Code == '=') return line->m_Frame.left + n->m_Frame.left;
      return -1;
    };
    if (c.align == 1) {
      EXPECT_EQ(l0->m_Frame.left, (std::max(W(l0), W(l1)) - W(l0)) / 2);
    } else {
      EXPECT_EQ(equalsAt(l0), equalsAt(l1)) << "alignment " << c.align;
    }
    EXPECT_LT(l0->m_Frame.bottom, l1->m_Frame.top + 1);  // stacked
  }
}

}  // namespace
