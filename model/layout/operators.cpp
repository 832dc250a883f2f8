// Operators with limits: a user-filled operator slot with limits beside it
// or centred below and above it.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

// Upper limit beside a symbol: its middle one point below the symbol's ink
// top (or frame top), its bottom never below one point above the symbol's middle.
void CEqn::PlaceUpperBeside(CEq* X, CEq* P, std::int32_t topOfSymbol, float one, std::int32_t x) {
  MoveX(P, x);
  MoveY(P, TruncToInt(topOfSymbol + one - P->eq_get_center()));
  const double d = X->eq_get_center() - one - P->m_Frame.bottom;
  // Here d is zero or negative, so the limit moves up: a symbol middle at 30, one point as 1 and a
  // limit bottom at 34 give -5.
  if (d <= 0) MoveY(P, TruncToInt(d));
}

// Counterpart of PlaceUpperBeside for the lower limit. Its baseline goes one point below the
// symbol's ink bottom; if its top is then higher than one point below the symbol's middle, it is
// pushed down. A middle at 30, one point as 1 and a top at 26 push it by 5.
void CEqn::PlaceLowerBeside(CEq* X, CEq* S, float one) {
  MoveY(S, TruncToInt(X->m_Frame.top + X->m_Bounds.bottom + one - S->m_Baseline));
  const double d = X->eq_get_center() + one - S->m_Frame.top;
  if (d >= 0) MoveY(S, TruncToInt(d));
}

// Shared by the six operator forms: sorts the slots into lower and upper limit, places them beside
// or above and below the operator, then fits the frame and sets the baseline. Nothing is placed
// when a slot the kind needs is missing.
void CEqn::PlaceOperatorLimits(CEq* T, int kind) {
  CEq* O = Slot(T, 0);
  CEq* first = Slot(T, 1);
  CEq* second = Slot(T, 2);
  const bool two = kind == EQTEMP_op_sub_super || kind == EQTEMP_op_under_over;
  if (O == nullptr || first == nullptr || (two && second == nullptr)) return;
  eq_get_char_info(T);
  const std::int32_t asc = T->m_CharInfo.m_Ascent, desc = T->m_CharInfo.m_Descent;
  // With two limits, slot 1 is the lower and slot 2 the upper. A single limit is in slot 1 for
  // either side, so the kind decides which it is.
  CEq* lower = (kind == EQTEMP_op_super || kind == EQTEMP_op_over) ? nullptr : first;
  CEq* upper = two ? second : ((kind == EQTEMP_op_super || kind == EQTEMP_op_over) ? first : nullptr);

  // Relies on the numbering of the kinds: the three forms with limits beside the operator must
  // come before the three stacked ones.
  if (kind <= EQTEMP_op_super) {
    const float one = eq_get_view_size(1.0f);
    const std::int32_t x = TruncToInt(O->m_Frame.right + m_ViewRate / 100.0);  // one point after the operator
    if (upper != nullptr) PlaceUpperBeside(O, upper, O->m_Frame.top, one, x);
    if (lower != nullptr) {
      MoveX(lower, x);
      PlaceLowerBeside(O, lower, one);
    }
    // An upper limit that rises above 0 pushes all children down together, which keeps their
    // distances: a top of -6 moves each by 6.
    if (upper != nullptr && upper->m_Frame.top < 0) {
      const std::int32_t dy = -upper->m_Frame.top;
      for (CEq* c = T->m_Child; c != nullptr; c = c->m_Next) MoveY(c, dy);
    }
    fix_frame(T);
    // Puts the operator's middle at the middle of the text: a middle at 30, ascent 16 and descent
    // 4 give 30 + 16 - 10 = 36.
    T->m_Baseline = (O->m_Frame.top + O->m_Frame.bottom) / 2 + asc - (asc + desc) / 2;
    fix_rect(T);
    return;
  }

  // The stacked distances follow the operator's own point size, not the template's.
  const float p = NodePointSize(O);
  const auto a = [&](SpacingEntry k) { return RoundToIntF(eq_get_view_value(k, p)); };
  const std::int32_t upperBaseline = a(SpacingEntry::kUpperLimitBaseline),
                     lowerBaseline = a(SpacingEntry::kLowerLimitBaseline),
                     inkClearance = a(SpacingEntry::kLimitInkClearance);
  // The upper limit stays where it is and the operator moves below it, by whichever is larger: the
  // ink clearance or the baseline distance.
  if (upper != nullptr)
    MoveY(O, std::max(upper->m_Frame.top + inkClearance + upper->m_Bounds.bottom - O->m_Frame.top - O->m_Bounds.top,
                      upperBaseline + upper->m_Baseline - O->m_Baseline));
  // Must follow the operator's move above, since the lower limit is placed from the operator's
  // final frame.
  if (lower != nullptr) {
    std::int32_t ub = lower->m_Baseline;
    // A multi-line limit is measured from its first line's baseline.
    if (lower->m_Type == EQ_MULTIBOX && lower->m_Child != nullptr) ub = lower->m_Child->m_Baseline;
    MoveY(lower, std::max(inkClearance + O->m_Frame.top + O->m_Bounds.bottom - lower->m_Frame.top - lower->m_Bounds.top,
                          lowerBaseline + O->m_Frame.top + O->m_Baseline - ub));
  }
  // The widest part stays put and the others are centred on it. An operator 20 wide with limits of
  // 10 above and 30 below moves by 5, and the upper limit by 10.
  if (!two) {
    CEq* limit = lower != nullptr ? lower : upper;
    if (FW(O) < FW(limit))
      MoveX(O, (FW(limit) - FW(O)) / 2);
    else
      MoveX(limit, (FW(O) - FW(limit)) / 2);
  } else if (FW(O) >= FW(upper) && FW(O) >= FW(lower)) {
    MoveX(upper, (FW(O) - FW(upper)) / 2);
    MoveX(lower, (FW(O) - FW(lower)) / 2);
  } else if (FW(upper) < FW(lower)) {
    MoveX(upper, (FW(lower) - FW(upper)) / 2);
    MoveX(O, (FW(lower) - FW(O)) / 2);
  } else {
    MoveX(O, (FW(upper) - FW(O)) / 2);
    MoveX(lower, (FW(upper) - FW(lower)) / 2);
  }
  fix_frame(T);
  // The operator's vertical middle lies at the middle of the font's ascent and descent.
  T->m_Baseline =
      RoundToIntF(static_cast<float>((O->m_Frame.top + O->m_Frame.bottom) * 0.5 + (asc - (asc + desc) * 0.5)));
  fix_rect(T);
}

void CEqn::eq_fix_op_sub_super(CEq* T) {
  if (T != nullptr) PlaceOperatorLimits(T, EQTEMP_op_sub_super);
}
void CEqn::eq_fix_op_sub(CEq* T) {
  if (T != nullptr) PlaceOperatorLimits(T, EQTEMP_op_sub);
}
void CEqn::eq_fix_op_super(CEq* T) {
  if (T != nullptr) PlaceOperatorLimits(T, EQTEMP_op_super);
}
void CEqn::eq_fix_op_under_over(CEq* T) {
  if (T != nullptr) PlaceOperatorLimits(T, EQTEMP_op_under_over);
}
void CEqn::eq_fix_op_under(CEq* T) {
  if (T != nullptr) PlaceOperatorLimits(T, EQTEMP_op_under);
}
void CEqn::eq_fix_op_over(CEq* T) {
  if (T != nullptr) PlaceOperatorLimits(T, EQTEMP_op_over);
}
