// Integral and large-operator boxes: a built-in symbol, its limits and the
// main box it applies to.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"
#include "model/layout/StretchyRows.h"

#include <algorithm>

using namespace vorne::layout;

namespace {
constexpr std::uint16_t kMinus = 0x2D;
}  // namespace

void CEqn::PlaceLargeOpBox(CEq* T) {
  const std::int32_t k = T->m_SubType;
  const bool integral = k <= EQTEMP_int_under_over_box;
  const int form =
      integral ? k - EQTEMP_int_box : k - EQTEMP_op_box;  // 0 none, 1 sub, 2 sub+sup, 3 under, 4 under+over
  const int slots = form == 0 ? 2 : (form == 2 || form == 4) ? 4 : 3;
  CEq* M = Slot(T, 0);
  CEq* X = Slot(T, slots - 1);
  CEq* lower = form >= 1 ? Slot(T, 1) : nullptr;
  CEq* upper = (form == 2 || form == 4) ? Slot(T, 2) : nullptr;
  if (M == nullptr || X == nullptr || (form >= 1 && lower == nullptr) || ((form == 2 || form == 4) && upper == nullptr))
    return;
  if (integral && X->m_Type == EQ_VARIABLE) eq_size_variable_integral(X, M);
  const float p = NodePointSize(T);
  const auto sp = [&](SpacingEntry e) { return eq_get_view_value(e, p); };
  const std::int32_t gap = RoundToIntF(sp(integral ? SpacingEntry::kIntegralGap : SpacingEntry::kOperatorGap));
  eq_get_char_info(T);
  if (M->m_Type == EQ_MULTIBOX || TemplAlign(T) == 1) {
    const HCharInfo minus = MeasureGlyph(FontSlotName(*this, 3), 0, eq_get_font_view_size(M), kMinus);
    M->m_Baseline = RoundToInt((M->m_Frame.top + M->m_Frame.bottom) * 0.5 +
                               (static_cast<double>(minus.m_GlyphBox.top) + minus.m_GlyphBox.bottom) * 0.5);
  }
  if (M->m_Baseline < X->m_Baseline)
    MoveY(M, X->m_Baseline - M->m_Baseline);
  else
    MoveY(X, M->m_Baseline - X->m_Baseline);

  const float one = eq_get_view_size(1.0f);
  const double pt1 = m_ViewRate / 100.0;
  const bool glyphRules = integral && (m_IntSymbolIdx == 1 || m_IntSymbolIdx == 3);
  const std::int32_t lsb = X->m_CharInfo.m_LeftBearing, adv = X->m_CharInfo.m_Width;

  if (form == 1 || form == 2) {
    if (upper != nullptr)
      PlaceUpperBeside(X, upper, X->m_Frame.top + X->m_Bounds.top, one, TruncToInt(X->m_Frame.right + pt1));
    PlaceLowerBeside(X, lower, one);
    if (!integral) {
      MoveX(lower, TruncToInt(X->m_Frame.right + pt1));
    } else {
      const std::int32_t lowerLimitOffset = RoundToIntF(sp(SpacingEntry::kIntegralLowerLimitOffset));
      double base;
      if (X->m_Type == EQ_VARIABLE)
        base = lowerLimitOffset + X->m_Frame.right;
      else
        base = lowerLimitOffset + X->m_Frame.left - lsb + static_cast<double>(std::max(SignCount(X), 1)) * adv;
      if (glyphRules) {
        MoveX(lower, TruncToInt(base + pt1 + (m_IntSymbolIdx == 3 ? pt1 : 0.0)));
        if (lower->m_Frame.left < X->m_Frame.left) MoveX(lower, X->m_Frame.left - lower->m_Frame.left);
      } else {
        MoveX(lower, TruncToInt(pt1 + (lowerLimitOffset + X->m_Frame.right)));
      }
    }
    if (upper != nullptr && upper->m_Frame.top < 0) {
      const std::int32_t dy = -upper->m_Frame.top;
      for (CEq* c : {M, lower, upper, X}) MoveY(c, dy);
    }
  } else if (form >= 3) {
    const std::int32_t inkClearance = RoundToIntF(sp(SpacingEntry::kLimitInkClearance));
    if (upper != nullptr) {
      const std::int32_t upperLimitToInk = RoundToIntF(sp(SpacingEntry::kUpperLimitToOperatorInk));
      const std::int32_t top = X->m_Frame.top + X->m_Bounds.top;
      const std::int32_t u =
          std::max(upper->m_Bounds.bottom + inkClearance - top, upperLimitToInk - top + upper->m_Baseline) +
          upper->m_Frame.top;
      if (u < 1)
        MoveY(upper, -u);
      else {
        MoveY(M, u);
        MoveY(X, u);
      }
      if (integral)
        MoveX(upper, -(glyphRules ? FW(upper) / 2 - (adv - lsb + FW(X)) / 2 : (FW(upper) - FW(X)) / 2));
      else
        MoveX(upper, FW(X) / 2 - FW(upper) / 2);
    }
    const std::int32_t inkToLowerLimit = RoundToIntF(sp(SpacingEntry::kOperatorInkToLowerLimit));
    MoveY(lower, X->m_Frame.top + X->m_Bounds.bottom + std::max(inkToLowerLimit - lower->m_Baseline, inkClearance));
    if (integral)
      MoveX(lower, -(glyphRules ? FW(lower) / 2 - (lsb - adv + FW(X)) / 2 : (FW(lower) - FW(X)) / 2));
    else if (upper == nullptr)
      MoveX(lower, (FW(X) - FW(lower)) / 2);
    else
      MoveX(lower, FW(X) / 2 - FW(lower) / 2);
    if (upper == nullptr) {
      if (lower->m_Frame.left < 0) {
        const std::int32_t dx = -lower->m_Frame.left;
        MoveX(X, dx);
        MoveX(lower, dx);
      }
    } else if (lower->m_Frame.left < 0 || upper->m_Frame.left < 0) {
      const std::int32_t dx = -std::min(lower->m_Frame.left, upper->m_Frame.left);
      MoveX(X, dx);
      MoveX(lower, dx);
      MoveX(upper, dx);
    }
  }

  if (form == 0) {
    MoveX(M, gap + X->m_Frame.right);
  } else {
    const float slideHeight = sp(SpacingEntry::kOperatorSlideHeight);
    const bool mayslide =
        slideHeight == 0 || (slideHeight > 0 && AbsDiff(M->m_Bounds.bottom, M->m_Bounds.top) < slideHeight);
    const bool belowClear = M->m_Frame.top + M->m_Bounds.bottom < lower->m_Frame.top + lower->m_Bounds.top;
    const bool aboveClear =
        upper == nullptr || upper->m_Frame.top + upper->m_Bounds.bottom < M->m_Frame.top + M->m_Bounds.top;
    if (mayslide && belowClear && aboveClear) {
      MoveX(M, gap + X->m_Frame.right);
    } else {
      std::int32_t right = lower->m_Frame.right;
      if (upper != nullptr) right = std::max(right, upper->m_Frame.right);
      if (form >= 3) right = std::max(right, X->m_Frame.right);
      MoveX(M, gap + right);
    }
  }
  if (integral) MoveY(X, -RoundToIntF(sp(SpacingEntry::kIntegralRaise)));
  fix_frame(T);
  T->m_Baseline = M->m_Frame.top + M->m_Baseline;
  fix_rect(T);
}

void CEqn::eq_fix_int_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_int_sub_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_int_sub_super_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_int_under_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_int_under_over_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_sub_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_sub_super_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_under_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
void CEqn::eq_fix_op_under_over_box(CEq* T) {
  if (T != nullptr) PlaceLargeOpBox(T);
}
