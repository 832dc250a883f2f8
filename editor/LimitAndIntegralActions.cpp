// Two toggles of the operator and integral templates around the caret: the
// limits beside the sign or above and below it, and the integral sign as a
// stretchy shape or a fixed sign. Each toggle is its own inverse.
#include "editor/PropertyActions.h"
#include "editor/RegisteredOperation.h"

#include <utility>

namespace {

// Limits at the side against limits above and below.
// clang-format off
constexpr std::pair<EQTEMP, EQTEMP> kLimitPairs[] = {
    {EQTEMP_op_sub_super, EQTEMP_op_under_over}, {EQTEMP_op_sub, EQTEMP_op_under},
    {EQTEMP_op_super, EQTEMP_op_over},           {EQTEMP_int_sub_box, EQTEMP_int_under_box},
    {EQTEMP_int_sub_super_box, EQTEMP_int_under_over_box}, {EQTEMP_op_sub_box, EQTEMP_op_under_box},
    {EQTEMP_op_sub_super_box, EQTEMP_op_under_over_box},
};
// clang-format on

// The other kind of a limit pair; -1 for a kind in no pair.
std::int32_t OtherLimitKind(std::int32_t kind) {
  for (auto [side, above] : kLimitPairs) {
    if (kind == side) return above;
    if (kind == above) return side;
  }
  return -1;
}

// The stretchy shape of each fixed integral kind, in kind order.
constexpr EQVARIABLE kStretchyIntegrals[] = {EQVAR_integral, EQVAR_ointegral, EQVAR_oint_arrowR, EQVAR_oint_arrowL};

CEq* Innermost(const CEqEdit& ed, bool (*fits)(const CEq*)) {
  for (CEq* node = ed.m_CurNode ? ed.m_CurNode : ed.m_CurBox; node; node = node->m_Parent)
    if (node->m_Type == EQ_TEMPLATE && fits(node)) return node;
  return nullptr;
}

// The integral sign: the last child of an integral template.
CEq* IntegralSign(CEq* templ) {
  int index = 2;
  if (templ->m_SubType == EQTEMP_int_box) index = 1;
  if (templ->m_SubType == EQTEMP_int_sub_super_box || templ->m_SubType == EQTEMP_int_under_over_box) index = 3;
  CEq* sign = templ->m_Child;
  for (int i = 0; sign && i < index; ++i) sign = sign->m_Next;
  return sign && (sign->m_Type == EQ_VARIABLE || sign->m_Type == EQ_INTEGRAL) ? sign : nullptr;
}

}  // namespace

unsigned char CAction_Change_Limit_Position::Do() {
  CEqEdit& ed = *m_Editor;
  CEq* templ = Innermost(ed, [](const CEq* node) { return OtherLimitKind(node->m_SubType) >= 0; });
  if (!templ) return false;
  m_Caret.Save(ed);
  m_Target = templ;
  Swap();
  ed_finish_property_change(ed);
  m_State = kActionDone;
  return true;
}

void CAction_Change_Limit_Position::Swap() { m_Target->m_SubType = OtherLimitKind(m_Target->m_SubType); }

unsigned char CAction_Change_Variable_Integral::Do() {
  CEqEdit& ed = *m_Editor;
  CEq* templ = Innermost(ed, [](const CEq* node) {
    return node->m_SubType >= EQTEMP_int_box && node->m_SubType <= EQTEMP_int_under_over_box;
  });
  CEq* sign = templ ? IntegralSign(templ) : nullptr;
  if (!sign) return false;
  m_Caret.Save(ed);
  m_Target = sign;
  Swap();
  ed_finish_property_change(ed);
  m_State = kActionDone;
  return true;
}

void CAction_Change_Variable_Integral::Swap() {
  CEq* sign = m_Target;
  if (sign->m_Type == EQ_VARIABLE) {
    std::int32_t kind = 0;
    for (std::int32_t k = 0; k < 4; ++k)
      if (sign->m_SubType == kStretchyIntegrals[k]) kind = k;
    const std::int32_t count = sign->m_Code;
    sign->m_Type = EQ_INTEGRAL;
    sign->m_SubType = kind;
    sign->m_Data.m_SignCount = count;
  } else {
    const std::int32_t kind = sign->m_SubType;
    const std::int32_t count = sign->m_Data.m_SignCount;
    sign->m_Type = EQ_VARIABLE;
    sign->m_SubType = kind >= 0 && kind < 4 ? kStretchyIntegrals[kind] : EQVAR_integral;
    sign->m_Data = EQ_DATA{};
    sign->m_Code = static_cast<std::int16_t>(count);
  }
}

unsigned char CEqEdit::ELimit_Position() { return RunRegistered<CAction_Change_Limit_Position>(); }

unsigned char CEqEdit::EChange_Variable_Integral() { return RunRegistered<CAction_Change_Variable_Integral>(); }
