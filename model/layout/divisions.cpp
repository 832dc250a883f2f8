// Long divisions (plain, with quotient, reversed, angle) and build-relation.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"

#include <algorithm>

using namespace vorne::layout;

namespace {

CEq* FirstLine(CEq* X) { return X->m_Type == EQ_MULTIBOX && X->m_Child != nullptr ? X->m_Child : X; }
CEq* LastLine(CEqn& e, CEq* X) {
  return X->m_Type == EQ_MULTIBOX && X->m_Child != nullptr ? e.eq_get_end_node(X->m_Child) : X;
}
// One long division being laid out: the dividend, the optional quotient and
// the division sign (its rule and curve), with the values every form shares.
struct DivisionLayout {
  CEqn& e;
  CEq* T;
  std::int32_t kind;
  CEq* dividend = nullptr;
  CEq* quotient = nullptr;
  CEq* sign = nullptr;
  // One point: the division sign leaves that much room at each side of its
  // curve and above and below the dividend's line.
  double onePoint = 0;
  float pointSize = 0;
  std::int32_t ruleThickness = 0;
  std::int32_t overhang = 0;   // how far the rule reaches past the dividend
  std::int32_t clearance = 0;  // least gap between the rule and the ink beside it

  DivisionLayout(CEqn& eqn, CEq* t) : e(eqn), T(t), kind(t->m_SubType) {}

  float Sp(SpacingEntry k, float p) const { return e.eq_get_view_value(k, p); }
  bool Angle() const { return kind == EQTEMP_angle_division; }
  // The forward forms open to the right, the dividend after the curve.
  bool Forward() const { return kind == EQTEMP_division || kind == EQTEMP_division_quotient; }

  // The quotient stands first in the reversed form with a quotient, second
  // in the forward one. A missing slot leaves the template as it is.
  bool FindSlots() {
    if (kind == EQTEMP_division_quotient) {
      dividend = Slot(T, 0);
      quotient = Slot(T, 1);
      sign = Slot(T, 2);
    } else if (kind == EQTEMP_rdivision_quotient) {
      quotient = Slot(T, 0);
      dividend = Slot(T, 1);
      sign = Slot(T, 2);
    } else {
      dividend = Slot(T, 0);
      sign = Slot(T, 1);
    }
    const bool withQuotient = kind == EQTEMP_division_quotient || kind == EQTEMP_rdivision_quotient;
    return dividend != nullptr && sign != nullptr && (!withQuotient || quotient != nullptr);
  }

  // The angle: a rule over the dividend that turns down at its right end, as
  // tall as the dividend's ink or the least angle height.
  void PlaceAngle() {
    CEq* A = dividend;
    CEq* B = sign;
    const float pT = pointSize;
    B->m_Size = IntegralSizeIndex(A->m_Size);
    T->m_CharInfo.get_char_info();
    const std::int32_t aboveRule = TruncToInt(Sp(SpacingEntry::kNumeratorToRule, pT));
    const std::int32_t angleWidth = RoundToIntF(Sp(SpacingEntry::kAngleDivisionWidth, pT));
    const std::int32_t angleHeight = RoundToIntF(Sp(SpacingEntry::kAngleDivisionHeight, pT));
    std::int32_t h = angleHeight;
    if (B->m_SubType == EQVAR_angle_division_variable)
      h = std::max(AbsDiff(A->m_Bounds.bottom, A->m_Bounds.top), angleHeight);
    B->m_Frame = HRect{0, 0, FW(A) + angleWidth + 2 * overhang, ruleThickness + aboveRule + h};
    B->m_Bounds = B->m_Frame;
    MoveX(A, FW(B) - FW(A) - overhang);
    CEq* Y = LastLine(e, A);
    MoveY(B, Y->m_Baseline + ruleThickness - FHt(B) +
                 std::max(A->m_Bounds.bottom - Y->m_Baseline + clearance, aboveRule + Y->m_Frame.top));
  }

  // The forward forms: the sign spans the dividend (or the wider of dividend
  // and quotient) after its curve; the dividend hangs below the rule, a
  // quotient stands on it.
  void PlaceForward(double curveWidth) {
    CEq* A = dividend;
    CEq* Q = quotient;
    CEq* B = sign;
    const double r1 = onePoint;
    const std::int32_t t = ruleThickness;
    CEq* X = FirstLine(A);
    const std::int32_t belowRule = RoundToIntF(Sp(SpacingEntry::kRuleToDenominator, e.NodePointSize(A)));
    const double inner = kind == EQTEMP_division ? FW(A) : std::max(FW(Q), FW(A));
    B->m_Frame = HRect{0, 0, TruncToInt(overhang + (inner + (2 * r1 + curveWidth))),
                       TruncToInt(RoundToInt(t + r1 + FHt(X) + r1))};
    B->m_Bounds = B->m_Frame;
    if (kind == EQTEMP_division) {
      MoveX(A, TruncToInt(curveWidth + 2 * r1));
      MoveY(A, std::max(belowRule - X->m_CharInfo.m_Ascent, clearance) + t);
      return;
    }
    const std::int32_t aboveRule = RoundToIntF(Sp(SpacingEntry::kNumeratorToRule, e.NodePointSize(Q)));
    MoveX(Q, FW(B) - FW(Q) - overhang);
    MoveX(A, FW(B) - FW(A) - overhang);
    CEq* Y = LastLine(e, Q);
    MoveY(B, std::max(Q->m_Bounds.bottom - Y->m_Baseline + clearance, aboveRule + Y->m_Frame.top) + Y->m_Baseline);
    MoveY(A, TruncToInt(B->m_Frame.top + t + std::max(belowRule - A->m_CharInfo.m_Ascent, clearance)));
  }

  // The reversed forms: the dividend stands on the rule, a quotient hangs
  // below it.
  void PlaceReversed(double curveWidth) {
    CEq* A = dividend;
    CEq* Q = quotient;
    CEq* B = sign;
    const double r1 = onePoint;
    const std::int32_t t = ruleThickness;
    CEq* Y = LastLine(e, A);
    const std::int32_t aboveRule = kind == EQTEMP_rdivision
                                       ? TruncToInt(Sp(SpacingEntry::kNumeratorToRule, e.NodePointSize(A)))
                                       : RoundToIntF(Sp(SpacingEntry::kNumeratorToRule, e.NodePointSize(A)));
    const double inner = kind == EQTEMP_rdivision ? FW(A) : std::max(FW(A), FW(Q));
    B->m_Frame = HRect{0, 0, TruncToInt(overhang + (inner + (2 * r1 + curveWidth))), TruncToInt(FHt(Y) + r1 + t)};
    B->m_Bounds = B->m_Frame;
    MoveX(A, FW(B) - FW(A) - overhang);
    if (Q != nullptr) MoveX(Q, FW(B) - FW(Q) - overhang);
    MoveY(B, TruncToInt((Y->m_Baseline - FHt(B)) + t +
                        std::max(A->m_Bounds.bottom - Y->m_Baseline + clearance, aboveRule + Y->m_Frame.top)));
    if (Q != nullptr) {
      const std::int32_t belowRule = RoundToIntF(Sp(SpacingEntry::kRuleToDenominator, e.NodePointSize(Q)));
      MoveY(Q, B->m_Frame.bottom + std::max(belowRule - Q->m_CharInfo.m_Ascent, clearance));
    }
  }

  // The template's own baseline: the dividend's first line in the forward
  // forms, its last line in the others.
  std::int32_t NaturalBaseline() const {
    CEq* A = dividend;
    if (Forward()) {
      CEq* F = FirstLine(A);
      return A->m_Frame.top + (F != A ? F->m_Frame.top : 0) + F->m_Baseline;
    }
    CEq* Z = LastLine(e, A);
    return (Z != A ? Z->m_Frame.top : 0) + A->m_Frame.top + Z->m_Baseline;
  }
};
}  // namespace

double CEqn::DivisionCurveWidth(CEq* T, bool scriptBlocks) {
  T->m_CharInfo.get_char_info();
  const long row = SymbolRowNamed("\\rparen");
  const EQ_SYMBOL sym = eq_get_stretchy_row(row);
  int slot = sym.m_FontSlot;
  if (scriptBlocks) slot += FontGroupOfSize(IntegralSizeIndex(T->m_Size));
  const HCharInfo g = MeasureGlyph(FontSlotName(*this, slot), 0, eq_get_font_view_size(T),
                                   static_cast<std::uint16_t>(sym.m_Glyph & 0xFFFF));
  return AbsDiff(g.m_GlyphBox.right, g.m_GlyphBox.left);
}

// The template's baseline by its alignment: 2 the lowest baseline of the
// slot's size, 1 where the template's vertical middle is the middle of the
// font's ascent and descent, otherwise its natural baseline.
std::int32_t CEqn::DivisionBaseline(CEq* T, CEq* slot0, std::int32_t natural) {
  const std::int32_t asc = T->m_CharInfo.m_Ascent, desc = T->m_CharInfo.m_Descent;
  switch (TemplAlign(T)) {
    case 1: return (T->m_Frame.top + T->m_Frame.bottom) / 2 + asc - (asc + desc) / 2;
    case 2:
      return T->m_Frame.top +
             std::max(slot0->m_Baseline, eq_get_bottom_baseline(slot0, IntegralSizeIndex(slot0->m_Size)));
    default: return natural;
  }
}

void CEqn::PlaceDivision(CEq* T) {
  DivisionLayout d(*this, T);
  if (!d.FindSlots()) return;
  d.onePoint = m_ViewRate / 100.0;  // the view rate is in percent: at 100 a point is a pixel
  d.pointSize = d.Angle() ? NodePointSize(d.dividend) : NodePointSize(T);
  d.ruleThickness = TruncToInt(FractionRule(d.Angle() ? d.dividend : T, d.sign));
  d.sign->m_RuleThickness = d.ruleThickness;
  d.overhang = RoundToIntF(d.Sp(SpacingEntry::kFractionRuleOverhang, d.pointSize));
  d.clearance = RoundToIntF(d.Sp(SpacingEntry::kFractionRuleClearance, d.pointSize));
  if (d.Angle())
    d.PlaceAngle();
  else if (d.Forward())
    d.PlaceForward(DivisionCurveWidth(T, T->m_SubType == EQTEMP_division));
  else
    d.PlaceReversed(DivisionCurveWidth(T, T->m_SubType == EQTEMP_division));
  fix_frame(T);
  T->m_Baseline = DivisionBaseline(T, Slot(T, 0), d.NaturalBaseline());
  fix_rect(T);
}

void CEqn::eq_fix_division(CEq* T) {
  if (T != nullptr) PlaceDivision(T);
}
void CEqn::eq_fix_division_quotient(CEq* T) {
  if (T != nullptr) PlaceDivision(T);
}
void CEqn::eq_fix_rdivision(CEq* T) {
  if (T != nullptr) PlaceDivision(T);
}
void CEqn::eq_fix_rdivision_quotient(CEq* T) {
  if (T != nullptr) PlaceDivision(T);
}
void CEqn::eq_fix_angle_division(CEq* T) {
  if (T != nullptr) PlaceDivision(T);
}

void CEqn::eq_fix_buildrel(CEq* T) {
  CEq* L = Slot(T, 0);
  CEq* U = Slot(T, 1);
  if (L == nullptr || U == nullptr) return;
  eq_get_char_info(T);
  if (FW(L) < FW(U))
    MoveX(L, (FW(U) - FW(L)) / 2);
  else
    MoveX(U, (FW(L) - FW(U)) / 2);
  // The lower box's ink starts one point below the upper one's.
  MoveY(L, TruncToInt(m_ViewRate / 100.0 + (U->m_Frame.top + U->m_Bounds.bottom - L->m_Bounds.top)));
  fix_frame(T);
  T->m_Baseline = L->m_Frame.top + L->m_Baseline;
  fix_rect(T);
}
