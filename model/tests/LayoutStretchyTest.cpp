// Stretchy delimiters, wide shapes, arrows and the integral sign.
#include "model/tests/LayoutTestSupport.h"

#include <cmath>

#include "model/layout/LayoutMath.h"
#include "model/layout/StretchyRows.h"

using namespace vorne::test;
using vorne::layout::RoundToInt;

namespace {

// The tests mostly call the sizing functions directly on a template whose content frame is written
// by hand, so the expected numbers follow from known input instead of a full layout. Such a
// template is never passed to SetContent, so the fixture keeps it in owned_ and deletes it itself.
class LayoutStretchy : public LayoutTest {
 protected:
  // A fence template whose content box stands for content of the given extent.
  CEq* Fence(EQVARIABLE left, EQVARIABLE right, int contentHeight, int align = 0) {
    CEq* t = eq_make_left_right(left, right);
    eqn_->eq_reset_all_array(t);
    t->GetTemplateInfo()->m_Param.m_Align = align;
    // The content box is the first child and the left delimiter its next sibling; the tests reach
    // both by this order.
    CEq* content = t->m_Child;
    content->m_Frame = HRect{0, 0, 20, contentHeight};
    content->m_Bounds = content->m_Frame;
    // The baseline lies three quarters down, so a height of 100 gives 75.
    content->m_Baseline = contentHeight * 3 / 4;
    // This overwrites the previous pointer, so a test that builds several fences must delete the
    // old one and clear owned_ before calling again.
    owned_ = t;
    return t;
  }
  void TearDown() override {
    // The tree goes before the base class destroys the equation. Tests that delete it themselves
    // set owned_ to null, which prevents a second deletion here.
    if (owned_ != nullptr) eq_delete_all(owned_);
    LayoutTest::TearDown();
  }
  // The full size in view units. It reads the current equation, so NewEquation must have run
  // first.
  float Em() { return eqn_->eq_get_view_size(eqn_->eq_get_size_full()); }

  // The variant the midpoint rule picks, from the variant glyphs' own heights.
  int ExpectedVariant(CEq* node, const char* row, int wanted) {
    const EQ_SYMBOL sym = eqn_->eq_get_stretchy_row(vorne::layout::SymbolRowNamed(row));
    const HString font = eqn_->eq_get_font_name(node);
    // Eleven slots, because a stop at variant 9 still writes h[10].
    int h[11] = {};
    int measured = -1;
    for (int i = 0; i <= 9; ++i) {
      const HCharInfo ci = vorne::layout::MeasureGlyph(font, 0, eqn_->eq_get_font_view_size(node),
                                                       static_cast<uint16_t>(sym.m_Glyph + i));
      h[i] = std::abs(ci.m_GlyphBox.bottom - ci.m_GlyphBox.top);
      measured = i;
      // The first variant taller than wanted ends the search, and an invented successor 1.7 times
      // as high gives it a midpoint too. With heights 20, 30, 50 and wanted 38, the stop is at 50,
      // the next height becomes 85, the midpoints are 25, 40 and 67, and variant 1 is chosen
      // because 38 is below 40.
      if (h[i] > wanted) {
        h[i + 1] = static_cast<int>(h[i] * 1.7);
        measured = i + 1;
        break;
      }
    }
    // The measured bound keeps unmeasured zero heights out of the midpoints.
    for (int i = 0; i < 9 && i + 1 <= measured; ++i)
      if (wanted < (h[i] + h[i + 1]) / 2) return i;
    // No midpoint lies above the wanted height, so the last variant is taken.
    return 9;
  }

  CEq* owned_ = nullptr;
};

// Below the single-glyph limit (entry 67, 500 % of the size) a parenthesis is
// one variant glyph, the one nearest in height; above it, it is assembled from
// pieces and holds the top piece. A lower limit switches earlier.
TEST_F(LayoutStretchy, ParenthesesFromOneToEightEm) {
  struct Case {
    // A percentage of the full size: 500 means five em. The five em row at 500 sits on the limit
    // itself and still expects a single glyph.
    float limitPercent;
    int em;
    bool single;
  } cases[] = {
      {500, 1, true},  {500, 2, true},  {500, 3, true}, {500, 4, true}, {500, 6, false},
      {500, 7, false}, {500, 8, false}, {200, 1, true}, {500, 5, true}, {200, 5, false},
  };
  for (const auto& c : cases) {
    NewEquation(300);
    // This must follow NewEquation, which replaces the equation and its spacing table.
    eqn_->m_EqDefineSpaceTbl[67] = HUnit(kUnitPercent, c.limitPercent);
    const int height = static_cast<int>(c.em * Em());
    CEq* t = Fence(EQVAR_lparen, EQVAR_rparen, height);
    CEq* content = t->m_Child;
    CEq* paren = content->m_Next;
    eqn_->eq_size_variable_lparen(paren, content);
    const std::string what = std::to_string(c.em) + " em, limit " + std::to_string(c.limitPercent);
    const int H = paren->m_Frame.bottom;
    // The gap is rounded before it is doubled: a gap of 1.4 adds 2, not 3.
    EXPECT_EQ(H,
              height + 2 * RoundToInt(eqn_->eq_get_view_value(eqn_->m_EqDefineSpaceTbl[0], eqn_->eq_get_size_full())))
        << what;
    EXPECT_EQ(paren->GetVariableInfo()->m_SingleGlyph, c.single ? 1 : 0) << what;
    if (c.single) {
      // The variant is chosen for the height including both gaps, not for the content's height.
      EXPECT_EQ(paren->GetVariableInfo()->m_VariantIdx, ExpectedVariant(paren, "\\lparen", H)) << what;
    } else {
      const EQ_SYMBOL top = *CEqn::eq_get_symbol(vorne::layout::SymbolRowNamed("\\parenlefttp"));
      EXPECT_EQ(paren->m_CharInfo.m_CharCode, top.m_Glyph) << what;
    }
    // Glyph width and frame width agree in both cases, whether the glyph is a whole parenthesis or
    // just the top piece.
    EXPECT_EQ(paren->m_Frame.right, std::abs(paren->m_CharInfo.m_GlyphBox.right - paren->m_CharInfo.m_GlyphBox.left));
    EXPECT_EQ(paren->m_Bounds, paren->m_Frame);
    eq_delete_all(owned_);
    owned_ = nullptr;
  }
}

// The fence rules of a vertical line for each alignment, restated from the
// quantities they use: the gap g (entry 61), the size Vs, the axis B.
TEST_F(LayoutStretchy, SixFenceAlignments) {
  for (int align = 0; align <= 5; ++align) {
    NewEquation(300);
    const int hc = 100;
    CEq* t = Fence(EQVAR_vline, EQVAR_vline, hc, align);
    CEq* content = t->m_Child;
    CEq* line = content->m_Next;
    const float Vs = Em();
    const int g = RoundToInt(eqn_->eq_get_view_value(eqn_->m_EqDefineSpaceTbl[61], eqn_->eq_get_size_full()));
    const double A = 0.85 * Vs, D = 0.15 * Vs, B = A - (D + A) * 0.5;
    // Read before the call, because alignments 2 and 4 expect the sizing to move the content's own
    // baseline.
    const int contentBaseline = content->m_Baseline;
    eqn_->eq_size_vertical_line(line, content, SpacingEntry::kFenceRuleThickness);
    const int H = line->m_Frame.bottom;
    const std::string what = "alignment " + std::to_string(align);
    switch (align) {
      case 0:
        EXPECT_EQ(H, hc + 2 * g) << what;
        EXPECT_EQ(line->m_Baseline, RoundToInt(H * 0.5 + B)) << what;
        break;
      // The line starts one gap above the content's top, so its baseline is the content's shifted
      // down by g.
      case 1:
        EXPECT_EQ(H, 2 * g + content->m_Bounds.bottom) << what;
        EXPECT_EQ(line->m_Baseline, g + contentBaseline) << what;
        break;
      // The height is that of alignment 1, but here the content moves: its middle is put on the
      // axis.
      case 2:
        EXPECT_EQ(H, 2 * g + content->m_Bounds.bottom) << what;
        EXPECT_EQ(content->m_Baseline, RoundToInt(hc * 0.5 + B)) << what;
        break;
      case 3: {
        const float s = eqn_->eq_get_view_value(eqn_->m_EqDefineSpaceTbl[84], eqn_->eq_get_size_full());
        // The excess over one em is rounded to whole steps of s. With hc = 100, Vs = 40 and s =
        // 25, 60 / 25 = 2.4 becomes 2 steps, so E is 50.
        const int E = RoundToInt(RoundToInt((hc - Vs) / s) * s);
        EXPECT_EQ(H, static_cast<int>(Vs + g + E + g)) << what;
        // Half the extra height goes above the content: H = 106 moves the baseline down by 3.
        EXPECT_EQ(line->m_Baseline, contentBaseline - (hc - H) / 2) << what;
        break;
      }
      case 4: EXPECT_EQ(content->m_Baseline, RoundToInt(hc * 0.5 + B)) << what; break;
      // The height depends on the size and the gap alone; the content's height of 100 plays no
      // part.
      case 5:
        EXPECT_EQ(H, static_cast<int>(Vs + 2 * g)) << what;
        EXPECT_EQ(line->m_Baseline, RoundToInt(A + g)) << what;
        break;
    }
    EXPECT_EQ(line->m_Bounds, line->m_Frame) << what;
    EXPECT_GE(line->m_RuleThickness, 1) << what;
    eq_delete_all(owned_);
    owned_ = nullptr;
  }
}

TEST_F(LayoutStretchy, FenceHeightQueryAndEmptyContent) {
  NewEquation(300);
  CEq* t = Fence(EQVAR_lparen, EQVAR_rparen, 0);
  CEq* paren = t->m_Child->m_Next;
  paren->m_Bounds = HRect{0, 0, 10, 300};
  // At view rate 300 three view units make one point, so ink 300 high reads as 100 points.
  EXPECT_FLOAT_EQ(eqn_->eq_get_fence_height(t), 100.0f);
  EXPECT_EQ(eqn_->eq_get_fence_height(nullptr), 0.0f);
  // An empty content never makes the delimiter shorter than two points.
  eqn_->eq_size_vertical_line(paren, t->m_Child, SpacingEntry::kFenceRuleThickness);
  EXPECT_GE(paren->m_Frame.bottom, static_cast<int>(eqn_->eq_get_view_size(2.0f)));
}

TEST_F(LayoutStretchy, ArrowsAndBracesOverKnownWidths) {
  NewEquation(300);
  CEq* t = eq_make_over(EQVAR_overbrace, 0);
  eqn_->eq_reset_all_array(t);
  owned_ = t;
  CEq* content = t->m_Child;
  CEq* shape = content->m_Next;
  content->m_Frame = HRect{0, 0, 100, 30};
  eqn_->eq_size_variable_overbrace(shape, content);
  EXPECT_EQ(shape->m_Frame.right, 100);
  // The brace rests on its baseline, with nothing below it.
  EXPECT_EQ(shape->m_Baseline, shape->m_Frame.bottom);

  // Arrows: a minimum longer than the head wins; double arrows are twice as high.
  const float V = Em();
  const GLYPH& head = eqn_->m_RightArrowGlyph;
  // Converts the head's design units to view units; the expected lengths and heights below are
  // multiples of it.
  const float d = V / (head.m_Units * eqn_->eq_get_size_full());
  shape->m_SubType = EQVAR_rightarrow;
  eqn_->eq_size_variable_rightarrow(shape, 100);
  EXPECT_EQ(shape->m_Frame.right, 100);
  const int single = shape->m_Frame.bottom;
  EXPECT_EQ(single, vorne::layout::RoundToIntF(static_cast<float>(head.m_Height * d)));
  shape->m_SubType = EQVAR_lright_sleft_arrows;
  eqn_->eq_size_variable_rightarrow(shape, 0);
  // The doubled height is rounded once, not twice the rounded single one: 10.4 gives 10 for a
  // single arrow but 21 for a double.
  EXPECT_EQ(shape->m_Frame.bottom, RoundToInt(head.m_Height * d * 2.0));
  // With a minimum of 0 the head's own length decides.
  EXPECT_EQ(shape->m_Frame.right, static_cast<int>(head.m_Length * d));
  shape->m_SubType = EQVAR_right_harpoon_up;
  eqn_->eq_size_variable_rightarrow(shape, 0);
  EXPECT_EQ(shape->m_Frame.bottom, vorne::layout::RoundToIntF(44 * d));
  const int s = vorne::layout::RoundToIntF(44 * d - 36 * d);
  // The baseline lies half of s above the bottom, but at least one unit: s = 6 gives 3, s = 1
  // gives 1.
  EXPECT_EQ(shape->m_Baseline, vorne::layout::RoundToIntF(shape->m_Frame.bottom - std::max(0.5f * s, 1.0f)));
}

// The integral sign covers the integrand's ink around its centre.
TEST_F(LayoutStretchy, IntegralSizing) {
  NewEquation(300);
  CEq* t = eq_make_int_box(1, EQINTEGRAL_INT, 1);
  eqn_->eq_reset_all_array(t);
  owned_ = t;
  CEq* integrand = t->m_Child;
  CEq* sign = integrand->m_Next;
  ASSERT_EQ(sign->m_Type, EQ_VARIABLE);
  const float Vs =
      eqn_->eq_get_view_size(eqn_->eq_get_value(eqn_->eq_get_size_unit(t->m_Size), eqn_->eq_get_size_full()));

  integrand->m_Frame = HRect{0, 0, 50, 140};
  integrand->m_Bounds = integrand->m_Frame;
  eqn_->eq_size_variable_integral(sign, integrand);
  // The ink decides the height only if it exceeds twice the size, the sign's minimum; the sign is
  // then one unit shorter than the ink.
  if (2 * Vs < 140) {
    EXPECT_EQ(sign->m_Frame.bottom, 139);
  }

  // Ink this small leaves the minimum of twice the size in charge.
  integrand->m_Frame = HRect{0, 0, 10, 20};
  integrand->m_Bounds = integrand->m_Frame;
  eqn_->eq_size_variable_integral(sign, integrand);
  EXPECT_EQ(sign->m_Frame.bottom, static_cast<int>(2 * Vs - 1));
  const int oneWide = sign->m_Frame.right;
  // A code of 2 widens the sign by one more glyph advance.
  sign->m_Code = 2;
  eqn_->eq_size_variable_integral(sign, integrand);
  EXPECT_EQ(sign->m_Frame.right, oneWide + sign->m_CharInfo.m_Width);
}

// Each equation draws its own integral design: sizing one never changes the
// shared symbol table, so another equation keeps its design.
TEST_F(LayoutStretchy, IntegralDesignIsPerEquation) {
  const long xint = vorne::layout::SymbolRowNamed("\\xint");
  // Copied by value, so the later comparison would notice a write to the shared row.
  const EQ_SYMBOL before = *CEqn::eq_get_symbol(xint);
  CEqn first, second;
  first.m_IntSymbolIdx = 1;
  second.m_IntSymbolIdx = 3;
  CEq* t = eq_make_int_box(1, EQINTEGRAL_INT, 1);
  second.eq_reset_all_array(t);
  // Sizing with the second design comes before the lookups, so any leak into the shared table
  // would show in them.
  second.eq_size_variable_integral(t->m_Child->m_Next, t->m_Child);
  EXPECT_EQ(second.eq_get_stretchy_row(xint).m_Glyph, 53u);
  EXPECT_EQ(first.eq_get_stretchy_row(xint).m_Glyph, 33u);
  EXPECT_EQ(CEqn::eq_get_symbol(xint)->m_Glyph, before.m_Glyph);
  EXPECT_EQ(CEqn::eq_get_symbol(xint)->m_FontSlot, before.m_FontSlot);
  eq_delete_all(t);
}

}  // namespace

namespace {

// Zero unit counts, a zero view rate and a zero full size never divide by
// zero nor make an undefined integer: layout still completes.
TEST_F(LayoutStretchy, DegenerateRatesAndUnits) {
  NewEquation(300);
  // The unit count is a divisor in the arrow scale, so zero must be set before the layout runs.
  eqn_->m_RightArrowGlyph.m_Units = 0;
  eqn_->m_LeftArrowGlyph.m_Units = 0;
  CEq* t = eq_make_overarrow(EQVAR_rightarrow);
  CEq* row = Row("x");
  eq_set_append(row->m_Child, t);
  eq_set_append(t, eq_make_longarrow_under_over_box(EQVAR_leftrightarrow));
  eqn_->eq_reset_all_array(row);
  Lay(row);
  EXPECT_GE(t->m_Child->m_Next->m_Frame.right, 1);

  // Rate 0 makes every length zero; rate 1 makes a point a hundredth of a unit, so ordinary sizes
  // round to nothing.
  for (short rate : {0, 1}) {
    NewEquation(rate);
    eqn_->m_EqDefineSizeTbl[0] = HUnit(kUnitPoint, 0);
    CEq* r = Row("a+b");
    CEq* frac = eq_make_vertical_fraction(EQVAR_hline);
    eq_set_append(r->m_Child, frac);
    eq_set_append(frac, eq_make_sqrt());
    eqn_->eq_reset_all_array(r);
    Lay(r);
    // Zero width is acceptable here; the point is that layout finishes with a sane frame.
    EXPECT_GE(r->m_Frame.right, 0);
  }
}

}  // namespace
