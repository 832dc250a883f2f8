// Fractions: vertical (with single, double or triple rule), diagonal and slash.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"

#include <algorithm>

using namespace vorne::layout;

namespace {}  // namespace

double CEqn::FractionRule(CEq* T, CEq* L) {
  // With this flag set eq_get_font_face returns 0, and a bold rule would come out at the plain
  // thickness.
  L->m_Flags &= ~EQF_FULLNAME;
  const double base = eq_get_view_value(eq_size_line(T), NodePointSize(T));
  double t;
  if ((eq_get_font_face(L) & 0x01) != 0)  // a bold rule is thicker by a percentage
    t = RoundToInt(base * (1.0 + eq_spacing(SpacingEntry::kBoldThickening).m_Value / 100.0));
  else
    t = RoundToInt(base);
  // A thin rule at a small view size can round to 0; it is still given one pixel.
  return std::max(t, 1.0);
}

// The template's baseline by its alignment: 2 the lowest baseline of the
// slot's size, 1 where the template's vertical middle is the middle of the
// font's ascent and descent, otherwise its natural baseline.
std::int32_t CEqn::TemplateBaselineByAlign(CEq* T, CEq* lowest, std::int32_t natural) {
  // The caller must have measured T and fixed its frame, since the ascent, descent and frame are
  // read here.
  const std::int32_t asc = T->m_CharInfo.m_Ascent, desc = T->m_CharInfo.m_Descent;
  switch (TemplAlign(T)) {
    case 2:
      return T->m_Frame.top +
             std::max(lowest->m_Baseline, eq_get_bottom_baseline(lowest, IntegralSizeIndex(lowest->m_Size)));
    // With a frame from 0 to 40, ascent 12 and descent 4, the baseline is 20 + 12 - 8 = 24: the
    // font then reaches from 12 to 28, whose middle is 20 as well.
    case 1: return (T->m_Frame.top + T->m_Frame.bottom) / 2 + asc - (asc + desc) / 2;
    default: return natural;
  }
}

// The numerator keeps its height; the rule is placed below it and the denominator below the rule,
// so the vertical moves must run in that order.
void CEqn::eq_fix_vertical_fraction(CEq* T) {
  CEq* D = Slot(T, 0);
  CEq* N = Slot(T, 1);
  CEq* L = Slot(T, 2);
  if (D == nullptr || N == nullptr || L == nullptr) return;
  const float pT = NodePointSize(T);
  const std::int32_t numGap = RoundToIntF(eq_get_view_value(SpacingEntry::kNumeratorToRule, NodePointSize(N)));
  const std::int32_t denGap = RoundToIntF(eq_get_view_value(SpacingEntry::kRuleToDenominator, NodePointSize(D)));
  const std::int32_t overhang = RoundToIntF(eq_get_view_value(SpacingEntry::kFractionRuleOverhang, pT));
  const std::int32_t clear = RoundToIntF(eq_get_view_value(SpacingEntry::kFractionRuleClearance, pT));
  const std::int32_t t = TruncToInt(FractionRule(T, L));
  eq_get_char_info(T);
  const HCharInfo minus = MeasureGlyph(FontSlotName(*this, kAxisFontSlot), 0, eq_get_font_view_size(T), kMinus);
  // Added to the rule's middle further down, this ties the natural baseline to the height of a
  // minus sign.
  const double minusMid = (static_cast<double>(minus.m_GlyphBox.top) + minus.m_GlyphBox.bottom) / 2.0;

  // Double and triple rules leave a point between their lines.
  const float V1 = eq_get_view_size(1.0f);
  // With a thickness of 2 and a view point of 1, a double rule is 1 + 4 = 5 high and a triple one
  // 1 + 2 + 2 + 1 + 2 = 8.
  std::int32_t H = t;
  if (L->m_SubType == EQVAR_horizontal_double_line) H = TruncToInt(V1 + 2.0f * t);
  if (L->m_SubType == EQVAR_horizontal_triple_line) H = TruncToInt(V1 + t + t + V1 + t);
  // Parts 30 and 20 wide with an overhang of 2 give a rule of 34; the numerator then moves right
  // by 2 and the denominator by 7.
  L->m_Frame = HRect{0, 0, SatAdd(std::max(FW(N), FW(D)), 2 * overhang), H};
  L->m_Bounds = L->m_Frame;
  L->m_RuleThickness = t;
  MoveX(N, RoundToInt((FW(L) - FW(N)) * 0.5));
  MoveX(D, RoundToInt((FW(L) - FW(D)) * 0.5));

  // In a numerator of several lines the gap to the rule is measured from the baseline of the last
  // line.
  std::int32_t b = N->m_Baseline;
  if (N->m_Type == EQ_MULTIBOX && N->m_Child != nullptr) {
    CEq* last = eq_get_end_node(N->m_Child);
    b = last->m_Frame.top + last->m_Baseline;
  }
  // Two distances must hold, ink to rule and baseline to rule, and the larger push wins. The
  // denominator below follows the same pattern with its ascent and the top of its ink.
  MoveY(L, std::max(N->m_Bounds.bottom + clear, b + numGap));
  MoveY(D, L->m_Frame.bottom - 1 + std::max(denGap - D->m_CharInfo.m_Ascent, clear - D->m_Bounds.top));
  // Must come before the baseline, because alignments 1 and 2 read the template's frame.
  fix_frame(T);
  T->m_Baseline = TemplateBaselineByAlign(T, D, RoundToInt((L->m_Frame.top + L->m_Frame.bottom) * 0.5 + minusMid));
  fix_rect(T);
}

void CEqn::eq_fix_diagonal_fraction(CEq* T) {
  CEq* A = Slot(T, 0);
  CEq* B = Slot(T, 1);
  CEq* L = Slot(T, 2);
  if (A == nullptr || B == nullptr || L == nullptr) return;
  const std::int32_t t = TruncToInt(FractionRule(T, L));
  const std::int32_t g = RoundToIntF(eq_get_view_value(SpacingEntry::kSlashGap, NodePointSize(T)));
  eq_get_char_info(T);
  const std::int32_t asc = T->m_CharInfo.m_Ascent, desc = T->m_CharInfo.m_Descent;
  // The second part starts right of the first, with room for the rule and a gap on both sides, and
  // one pixel below the first part's ink.
  MoveX(B, A->m_Frame.right + t + 2 * g);
  MoveY(B, A->m_Frame.top + A->m_Bounds.bottom + 1);
  const double y0 = A->m_Frame.top + A->m_Bounds.bottom + 1;
  const double yb = B->m_Frame.top + B->m_Bounds.bottom;
  const double x0 = A->m_Frame.right + g + 1;
  // The rule's slope: it rises the font's whole height over a run as wide
  // as the font's ascent.
  const float k = asc != 0 ? -static_cast<float>(asc + desc) / static_cast<float>(asc) : -1.0f;
  // The rule runs through (x0, y0), and its x at height y is (y - y0) / k + x0. With ascent 10 and
  // descent 5, k is -1.5, so going down 15 moves it 10 to the left. The bottom gives the left
  // edge, the top of the first part the right one.
  L->m_Frame = HRect{RoundToInt((yb - y0) / k + x0), 0, RoundToInt(t + (A->m_Frame.top - y0) / k + x0), TruncToInt(yb)};
  // Moving the three by the same amount brings the leftmost edge to 0 and keeps their distances.
  const std::int32_t m = std::min(A->m_Frame.left, L->m_Frame.left);
  MoveX(A, -m);
  MoveX(B, -m);
  MoveX(L, -m);
  L->m_Bounds = HRect{0, 0, FW(L), FHt(L)};
  L->m_RuleThickness = t;
  fix_frame(T);
  T->m_Baseline = TemplateBaselineByAlign(T, B, B->m_Frame.top + asc - (asc + desc) / 2);
  fix_rect(T);
}

void CEqn::eq_fix_slash_fraction(CEq* T) {
  CEq* A = Slot(T, 0);
  CEq* B = Slot(T, 1);
  CEq* L = Slot(T, 2);
  if (A == nullptr || B == nullptr || L == nullptr) return;
  const double t = FractionRule(T, L);
  const std::int32_t g = RoundToIntF(eq_get_view_value(SpacingEntry::kSlashGap, NodePointSize(T)));
  eq_get_char_info(T);
  const std::int32_t asc = T->m_CharInfo.m_Ascent, desc = T->m_CharInfo.m_Descent;
  // The part with the higher baseline moves down, so both end on one line.
  if (A->m_Baseline > B->m_Baseline)
    MoveY(B, A->m_Baseline - B->m_Baseline);
  else
    MoveY(A, B->m_Baseline - A->m_Baseline);
  const double y0 = A->m_Baseline + g + std::max(A->m_Bounds.bottom - A->m_Baseline, desc);
  const double yb = std::max(A->m_Frame.bottom, B->m_Frame.bottom);
  const double x0 = A->m_Frame.right + g;
  // A slash is twice as steep as a diagonal rule: the font's whole height
  // over half its ascent.
  const float k = asc != 0 ? -static_cast<float>(asc + desc) / (asc * 0.5f) : -1.0f;
  // Ascent 10 and descent 5 give k = -3 here, so going down 15 moves the rule only 5 to the left.
  // The right edge is the line's x at height 0 plus the thickness.
  L->m_Frame = HRect{RoundToInt((yb - y0) / k + x0), 0, RoundToInt(x0 - y0 / k + t), TruncToInt(yb)};
  // Puts the first part's right edge one gap left of the line, measured at that part's bottom,
  // where the slanted line comes closest to it. The second part is placed from the line's x at its
  // own top.
  MoveX(A, RoundToInt((A->m_Frame.bottom - y0) / k + x0 - (A->m_Frame.right + g)));
  MoveX(B, RoundToInt(g + (B->m_Frame.top - y0) / k + x0 + t));
  L->m_Bounds = HRect{0, 0, FW(L), FHt(L)};
  L->m_RuleThickness = TruncToInt(t);
  const std::int32_t m = std::min(A->m_Frame.left, L->m_Frame.left);
  MoveX(A, -m);
  MoveX(B, -m);
  MoveX(L, -m);
  fix_frame(T);
  std::int32_t natural = std::max(A->m_Frame.top + A->m_Baseline, B->m_Frame.top + B->m_Baseline);
  // Both parts share a line here, so the lowest baseline is taken over the two, whereas
  // TemplateBaselineByAlign looks at one slot only.
  if (TemplAlign(T) == 2) {
    const std::int32_t a = eq_get_bottom_baseline(A, IntegralSizeIndex(A->m_Size));
    const std::int32_t bb = eq_get_bottom_baseline(B, IntegralSizeIndex(B->m_Size));
    T->m_Baseline = std::max(a, bb) + T->m_Frame.top;
  } else {
    T->m_Baseline = TemplateBaselineByAlign(T, B, natural);
  }
  fix_rect(T);
}
