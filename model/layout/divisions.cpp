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
  const std::int32_t k = T->m_SubType;
  const bool quotient = k == EQTEMP_division_quotient || k == EQTEMP_rdivision_quotient;
  CEq* A = nullptr;
  CEq* Q = nullptr;
  CEq* B = nullptr;
  if (k == EQTEMP_division_quotient) {
    A = Slot(T, 0);
    Q = Slot(T, 1);
    B = Slot(T, 2);
  } else if (k == EQTEMP_rdivision_quotient) {
    Q = Slot(T, 0);
    A = Slot(T, 1);
    B = Slot(T, 2);
  } else {
    A = Slot(T, 0);
    B = Slot(T, 1);
  }
  if (A == nullptr || B == nullptr || (quotient && Q == nullptr)) return;
  const double r1 = m_ViewRate / 100.0;
  const bool angle = k == EQTEMP_angle_division;
  const float pT = angle ? NodePointSize(A) : NodePointSize(T);
  const auto sp = [&](SpacingEntry e, float p) { return eq_get_view_value(e, p); };
  const std::int32_t t = TruncToInt(FractionRule(angle ? A : T, B));
  B->m_RuleThickness = t;
  const std::int32_t overhang = RoundToIntF(sp(SpacingEntry::kFractionRuleOverhang, pT));
  const std::int32_t clearance = RoundToIntF(sp(SpacingEntry::kFractionRuleClearance, pT));

  if (angle) {
    B->m_Size = IntegralSizeIndex(A->m_Size);
    T->m_CharInfo.get_char_info();
    const std::int32_t aboveRule = TruncToInt(sp(SpacingEntry::kNumeratorToRule, pT));
    const std::int32_t angleWidth = RoundToIntF(sp(SpacingEntry::kAngleDivisionWidth, pT));
    const std::int32_t angleHeight = RoundToIntF(sp(SpacingEntry::kAngleDivisionHeight, pT));
    std::int32_t h = angleHeight;
    if (B->m_SubType == 56) h = std::max(AbsDiff(A->m_Bounds.bottom, A->m_Bounds.top), angleHeight);
    B->m_Frame = HRect{0, 0, FW(A) + angleWidth + 2 * overhang, t + aboveRule + h};
    B->m_Bounds = B->m_Frame;
    MoveX(A, FW(B) - FW(A) - overhang);
    CEq* Y = LastLine(*this, A);
    MoveY(B, Y->m_Baseline + t - FHt(B) +
                 std::max(A->m_Bounds.bottom - Y->m_Baseline + clearance, aboveRule + Y->m_Frame.top));
  } else {
    const double gw = DivisionCurveWidth(T, k == EQTEMP_division);
    if (k == EQTEMP_division || k == EQTEMP_division_quotient) {
      CEq* X = FirstLine(A);
      const std::int32_t belowRule = RoundToIntF(sp(SpacingEntry::kRuleToDenominator, NodePointSize(A)));
      const double inner = k == EQTEMP_division ? FW(A) : std::max(FW(Q), FW(A));
      B->m_Frame =
          HRect{0, 0, TruncToInt(overhang + (inner + (2 * r1 + gw))), TruncToInt(RoundToInt(t + r1 + FHt(X) + r1))};
      B->m_Bounds = B->m_Frame;
      if (k == EQTEMP_division) {
        MoveX(A, TruncToInt(gw + 2 * r1));
        MoveY(A, std::max(belowRule - X->m_CharInfo.m_Ascent, clearance) + t);
      } else {
        const std::int32_t aboveRule = RoundToIntF(sp(SpacingEntry::kNumeratorToRule, NodePointSize(Q)));
        MoveX(Q, FW(B) - FW(Q) - overhang);
        MoveX(A, FW(B) - FW(A) - overhang);
        CEq* Y = LastLine(*this, Q);
        MoveY(B, std::max(Q->m_Bounds.bottom - Y->m_Baseline + clearance, aboveRule + Y->m_Frame.top) + Y->m_Baseline);
        MoveY(A, TruncToInt(B->m_Frame.top + t + std::max(belowRule - A->m_CharInfo.m_Ascent, clearance)));
      }
    } else {
      CEq* Y = LastLine(*this, A);
      const std::int32_t aboveRule = k == EQTEMP_rdivision
                                         ? TruncToInt(sp(SpacingEntry::kNumeratorToRule, NodePointSize(A)))
                                         : RoundToIntF(sp(SpacingEntry::kNumeratorToRule, NodePointSize(A)));
      const double inner = k == EQTEMP_rdivision ? FW(A) : std::max(FW(A), FW(Q));
      B->m_Frame = HRect{0, 0, TruncToInt(overhang + (inner + (2 * r1 + gw))), TruncToInt(FHt(Y) + r1 + t)};
      B->m_Bounds = B->m_Frame;
      MoveX(A, FW(B) - FW(A) - overhang);
      if (Q != nullptr) MoveX(Q, FW(B) - FW(Q) - overhang);
      MoveY(B, TruncToInt((Y->m_Baseline - FHt(B)) + t +
                          std::max(A->m_Bounds.bottom - Y->m_Baseline + clearance, aboveRule + Y->m_Frame.top)));
      if (Q != nullptr) {
        const std::int32_t belowRule = RoundToIntF(sp(SpacingEntry::kRuleToDenominator, NodePointSize(Q)));
        MoveY(Q, B->m_Frame.bottom + std::max(belowRule - Q->m_CharInfo.m_Ascent, clearance));
      }
    }
  }
  fix_frame(T);
  std::int32_t natural;
  if (k == EQTEMP_division || k == EQTEMP_division_quotient) {
    CEq* F = FirstLine(A);
    natural = A->m_Frame.top + (F != A ? F->m_Frame.top : 0) + F->m_Baseline;
  } else {
    CEq* Z = LastLine(*this, A);
    natural = (Z != A ? Z->m_Frame.top : 0) + A->m_Frame.top + Z->m_Baseline;
  }
  T->m_Baseline = DivisionBaseline(T, Slot(T, 0), natural);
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
  MoveY(L, TruncToInt(m_ViewRate / 100.0 + (U->m_Frame.top + U->m_Bounds.bottom - L->m_Bounds.top)));
  fix_frame(T);
  T->m_Baseline = L->m_Frame.top + L->m_Baseline;
  fix_rect(T);
}
