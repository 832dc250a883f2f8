// Under and over shapes and the wide symbol over a content.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

void CEqn::PlaceUnderOver(CEq* T, bool over) {
  CEq* C = Slot(T, 0);
  CEq* S = Slot(T, 1);
  if (C == nullptr || S == nullptr) return;
  const float v = NodePointSize(T);
  const auto Lk = [&](SpacingEntry k) { return eq_get_view_value(k, v); };
  const auto Rk = [&](SpacingEntry k) { return RoundToIntF(Lk(k)); };
  const std::int32_t lw = ShapeThickness(S, v);
  S->m_RuleThickness = lw;
  const std::int32_t g = m_ViewRate / 100;
  const std::int32_t minW = std::max(Rk(SpacingEntry::kShapeMinWidth), g);
  std::int32_t E1 = Rk(SpacingEntry::kShapeExtensionLeft), E2 = Rk(SpacingEntry::kShapeExtensionRight);
  T->m_CharInfo.get_font_info(eq_get_font_num(T), eq_get_font_face(T),
                              static_cast<float>(RoundToIntF(eq_get_font_size(T))));

  if (over && (S->m_SubType == 41 || S->m_SubType == 42)) {
    if (S->m_SubType == 41)
      eq_size_variable_overtilde(S, C);
    else
      eq_size_variable_overhat(S, C);
  } else {
    SizeDecorationShape(S, C, over, lw, v);
  }
  const std::int32_t cw = FW(C);
  const std::int32_t w = E1 + E2 + cw;
  if (w < minW) {
    const std::int32_t grow = std::abs(w - minW) / 2;
    E1 += grow;
    E2 += grow;
  }
  CEq* inner = C->m_Child;
  const bool exact =
      inner != nullptr && inner->m_Type == EQ_TEMPLATE && inner->m_Next == nullptr &&
      (inner->m_SubType == 3 || inner->m_SubType == 4 || inner->m_SubType == 45 || inner->m_SubType == 46);
  S->m_Frame.right = SatAdd(S->m_Frame.left, exact ? cw : std::max(minW, E1 + E2 + cw));
  const std::int16_t p = TempFlag(T);
  if (p != 0) {
    S->m_Frame.right = SatAdd(S->m_Frame.right, RoundToIntF(p * Lk(SpacingEntry::kShapeWidthStep)));
    if (S->m_Frame.right - S->m_Frame.left <= minW * 0.5) S->m_Frame.right = TruncToInt(S->m_Frame.left + minW * 0.5);
  }
  MoveX(S, (cw - FW(S)) / 2);
  if (!exact && E1 != E2) MoveX(S, -((E1 - E2) / 2));
  if (S->m_Frame.left < C->m_Frame.left) {
    const std::int32_t dx = C->m_Frame.left - S->m_Frame.left;
    MoveX(S, dx);
    MoveX(C, dx);
  }
  if (over && EndsInItalic(C)) S->m_Frame.right = SatAdd(S->m_Frame.right, Rk(SpacingEntry::kShapeItalicExtra));
  S->m_Bounds = S->m_Frame;

  long y = 0;
  if (!over) {
    if (Lk(SpacingEntry::kInnerBarGap) > 0 && is_under_bar_or_arrow_inside(C, y)) {
      MoveY(S, RoundToInt(std::max<double>(y + Lk(SpacingEntry::kInnerBarGap) - S->m_Baseline,
                                           Rk(SpacingEntry::kUnderShapeBaselineGap) - S->m_Baseline + C->m_Baseline)));
    } else {
      MoveY(S, RoundToInt(std::max<double>(
                   Rk(SpacingEntry::kUnderShapeBaselineGap) + C->m_Baseline - S->m_Baseline,
                   std::max(Rk(SpacingEntry::kUnderShapeInkGap), 0) - S->m_Baseline + C->m_Bounds.bottom)));
    }
  } else {
    if (Rk(SpacingEntry::kInnerBarGap) > 0 && is_over_bar_or_arrow_inside(C, y)) {
      MoveY(C, RoundToInt(std::max<double>(S->m_Baseline + Rk(SpacingEntry::kInnerBarGap) - y,
                                           S->m_Baseline + Rk(SpacingEntry::kOverShapeBaselineGap) - C->m_Baseline)));
    } else {
      MoveY(C, RoundToInt(std::max<double>(
                   S->m_Baseline + Rk(SpacingEntry::kOverShapeBaselineGap) - C->m_Baseline,
                   S->m_Baseline + std::max(Rk(SpacingEntry::kOverShapeInkGap), 0) - C->m_Bounds.top)));
    }
  }
  fix_frame(T);
  // clang-format off
  switch (TemplAlign(T)) {
    case 2: {
      const std::int32_t x = std::max(eq_get_bottom_baseline(C, C->m_Size), C->m_Baseline);
      T->m_Baseline = x + T->m_Frame.top;
      break;
    }
    case 1: {
      const std::int32_t a = T->m_CharInfo.m_Ascent, d = T->m_CharInfo.m_Descent;
      T->m_Baseline = (T->m_Frame.top + T->m_Frame.bottom) / 2 + a - (a + d) / 2;
      break;
    }
    default: T->m_Baseline = C->m_Baseline + C->m_Frame.top; break;
  }
  // clang-format on
  fix_rect(T);
}

void CEqn::eq_fix_under(CEq* T) {
  if (T == nullptr) return;
  if (T->m_SubType != EQTEMP_under) vorne::ThrowFramework(vorne::kErrAssertion);
  PlaceUnderOver(T, false);
}

void CEqn::eq_fix_over(CEq* T) {
  if (T == nullptr) return;
  if (T->m_SubType != EQTEMP_over) vorne::ThrowFramework(vorne::kErrAssertion);
  PlaceUnderOver(T, true);
}

void CEqn::eq_fix_wide(CEq* T) {
  CEq* C = Slot(T, 0);
  CEq* W = Slot(T, 1);
  if (C == nullptr || W == nullptr) return;
  // The size row itself, without the redirection of the integral sizes.
  const std::int32_t s = (T->m_Size >= 0 && T->m_Size < kSizeCount) ? T->m_Size : 0;
  const float v = eq_get_value(m_EqDefineSizeTbl[s], eq_get_size_full());
  const auto Lk = [&](SpacingEntry k) { return eq_get_view_value(k, v); };
  eq_size_wide_symbol(W);
  if (FW(C) < FW(W))
    MoveX(C, (FW(W) - FW(C)) / 2);
  else
    MoveX(W, (FW(C) - FW(W)) / 2);
  MoveY(C, TruncToInt(std::max(W->m_Baseline + Lk(SpacingEntry::kOverShapeBaselineGap) - C->m_Baseline,
                               W->m_Bounds.bottom + Lk(SpacingEntry::kOverShapeInkGap) - C->m_Bounds.top)));
  fix_frame(T);
  T->m_Baseline = C->m_Baseline + C->m_Frame.top;
  fix_rect(T);
}
