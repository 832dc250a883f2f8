// Under and over scripts: script boxes centred under or over the template's own base.
#include "model/CEqn.h"
#include "model/layout/DecorationRules.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/ModelAccess.h"

#include <algorithm>

using namespace vorne::layout;

// The base must exist, and at least one script with it. Vertically the over script stays put and
// the base moves below it, then the under script below the base; the horizontal pass follows on
// its own.
void CEqn::PlaceUnderOverScripts(CEq* T, CEq* base, CEq* under, CEq* over) {
  eq_get_char_info(T);
  // The distances scale with the base's size, not the template's.
  const float v = eq_get_value(eq_get_size_unit(base->m_Size), eq_get_size_full());
  const auto R = [&](SpacingEntry k) { return RoundToIntF(eq_get_view_value(k, v)); };
  if (over != nullptr)
    MoveY(base, std::max(R(SpacingEntry::kUpperLimitBaseline) + over->m_Baseline - base->m_Baseline,
                         over->m_Frame.top + R(SpacingEntry::kLimitInkClearance) + over->m_Bounds.bottom -
                             base->m_Frame.top - base->m_Bounds.top));
  // This must follow the base's move, because both distances start from where the base's frame now
  // is.
  if (under != nullptr) {
    std::int32_t ub = under->m_Baseline;
    // A multibox is placed by its first child's baseline instead of its own.
    if (under->m_Type == EQ_MULTIBOX && under->m_Child != nullptr) ub = under->m_Child->m_Baseline;
    MoveY(under, std::max(R(SpacingEntry::kLowerLimitBaseline) + base->m_Frame.top + base->m_Baseline - ub,
                          R(SpacingEntry::kLimitInkClearance) + base->m_Frame.top + base->m_Bounds.bottom -
                              under->m_Frame.top - under->m_Bounds.top));
  }
  const std::int32_t wb = FW(base);
  if (under != nullptr && over != nullptr) {
    const std::int32_t wu = FW(under), wo = FW(over);
    // The widest of the three stays and the others centre on it: with base 40, over 60 and under
    // 100, over moves 20 and base 30.
    if (wb >= wo && wb >= wu) {
      MoveX(over, (wb - wo) / 2);
      MoveX(under, (wb - wu) / 2);
    } else if (wo < wu) {
      MoveX(over, (wu - wo) / 2);
      MoveX(base, (wu - wb) / 2);
    } else {
      MoveX(base, (wo - wb) / 2);
      MoveX(under, (wo - wu) / 2);
    }
  } else {
    CEq* script = under != nullptr ? under : over;
    const std::int32_t ws = FW(script);
    if (wb < ws)
      MoveX(base, (ws - wb) / 2);
    else
      MoveX(script, (wb - ws) / 2);
  }
  // Needs the final positions, so it comes after all moves; the template then takes the base's
  // baseline, whatever the scripts' heights.
  fix_frame(T);
  T->m_Baseline = base->m_Baseline + base->m_Frame.top;
  fix_rect(T);
}

// If a slot is missing, nothing is moved and the template keeps its frame and baseline.
void CEqn::eq_fix_under_over_script(CEq* T) {
  CEq* b = Slot(T, 0);
  CEq* u = Slot(T, 1);
  CEq* o = Slot(T, 2);
  if (b != nullptr && u != nullptr && o != nullptr) PlaceUnderOverScripts(T, b, u, o);
}
void CEqn::eq_fix_under_script(CEq* T) {
  CEq* b = Slot(T, 0);
  CEq* u = Slot(T, 1);
  if (b != nullptr && u != nullptr) PlaceUnderOverScripts(T, b, u, nullptr);
}
// Here the over script is in slot 1, not slot 2 as when both scripts are present.
void CEqn::eq_fix_over_script(CEq* T) {
  CEq* b = Slot(T, 0);
  CEq* o = Slot(T, 1);
  if (b != nullptr && o != nullptr) PlaceUnderOverScripts(T, b, nullptr, o);
}
