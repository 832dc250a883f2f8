// The per-template placement table: one entry per template kind, each a
// small trampoline to the member that places that kind.
#include "model/CEqn.h"
#include "model/layout/LayoutKinds.h"
#include "model/layout/LayoutMath.h"
#include "platform/core/FrameworkException.h"

using namespace vorne::layout;

namespace {

// Sends a template to the member that places it, through a table of plain functions indexed by the
// template's m_SubType. This macro makes one such function per member: VORNE_FIX(sqrt) defines
// __fix_sqrt, which calls eq_fix_sqrt on the given CEqn. A member's return value, such as that of
// eq_fix_equation, is dropped. The order of the entries in fix_action is the numbering of the
// kinds, so an entry out of place sends a kind to another kind's placement.
#define VORNE_FIX(name) \
  void __fix_##name(CEqn* e, CEq* t) { e->eq_fix_##name(t); }

// The order of these lines does not matter, only the order in fix_action does. A new kind needs
// its function here, its entry at the matching index and a larger kTemplateKindCount; a table with
// fewer entries than that count ends in null pointers, which the range check in PlaceTemplate does
// not catch.
VORNE_FIX(left_right)
VORNE_FIX(left)
VORNE_FIX(right)
VORNE_FIX(upper_horizontal)
VORNE_FIX(lower_horizontal)
VORNE_FIX(mid)
VORNE_FIX(vertical_fraction)
VORNE_FIX(diagonal_fraction)
VORNE_FIX(slash_fraction)
VORNE_FIX(sqrt)
VORNE_FIX(root_of)
VORNE_FIX(division)
VORNE_FIX(division_quotient)
VORNE_FIX(subscript_superscript)
VORNE_FIX(subscript)
VORNE_FIX(superscript)
VORNE_FIX(lsubscript_lsuperscript)
VORNE_FIX(lsubscript)
VORNE_FIX(lsuperscript)
VORNE_FIX(under_over_script)
VORNE_FIX(under_script)
VORNE_FIX(over_script)
VORNE_FIX(op_sub_super)
VORNE_FIX(op_sub)
VORNE_FIX(op_super)
VORNE_FIX(op_under_over)
VORNE_FIX(op_under)
VORNE_FIX(op_over)
VORNE_FIX(int_box)
VORNE_FIX(int_sub_box)
VORNE_FIX(int_sub_super_box)
VORNE_FIX(int_under_box)
VORNE_FIX(int_under_over_box)
VORNE_FIX(op_box)
VORNE_FIX(op_sub_box)
VORNE_FIX(op_sub_super_box)
VORNE_FIX(op_under_box)
VORNE_FIX(op_under_over_box)
void __fix_longarrow_under_over(CEqn* e, CEq* t) { e->eq_fix_longarrow_under_over_box(t); }
// Written out by hand because the member's name ends in _box and the function's does not, while
// the macro uses one name for both.
void __fix_longarrow_under(CEqn* e, CEq* t) { e->eq_fix_longarrow_under_box(t); }
void __fix_longarrow_over(CEqn* e, CEq* t) { e->eq_fix_longarrow_over_box(t); }
VORNE_FIX(underarrow)
VORNE_FIX(overarrow)
VORNE_FIX(under)
VORNE_FIX(over)
VORNE_FIX(matrix)
VORNE_FIX(left_accent)
VORNE_FIX(upper_accent)
VORNE_FIX(right_accent)
VORNE_FIX(equation)
VORNE_FIX(buildrel)
VORNE_FIX(wide)
VORNE_FIX(rdivision)
VORNE_FIX(rdivision_quotient)
VORNE_FIX(negate)
VORNE_FIX(templ_box)
void __fix_templ_slot_full(CEqn* e, CEq* t) { e->eq_fix_templ_box_slot(t); }
// Both slot kinds go to the same member, which is handed no kind and has only the node itself to
// tell them apart.
void __fix_templ_slot_symbol(CEqn* e, CEq* t) { e->eq_fix_templ_box_slot(t); }
VORNE_FIX(angle_division)
VORNE_FIX(rsqrt)
VORNE_FIX(rroot_of)
VORNE_FIX(centerarrow)

#undef VORNE_FIX

}  // namespace

// Script-sized fractions share the placement of their full-sized forms.
// clang-format off
const CEqn::FixAction CEqn::fix_action[kTemplateKindCount] = {
    __fix_left_right, __fix_left, __fix_right, __fix_upper_horizontal, __fix_lower_horizontal,
    __fix_mid, __fix_vertical_fraction, __fix_vertical_fraction, __fix_diagonal_fraction,
    __fix_diagonal_fraction, __fix_slash_fraction, __fix_sqrt, __fix_root_of, __fix_division,
    __fix_division_quotient, __fix_subscript_superscript, __fix_subscript, __fix_superscript,
    __fix_lsubscript_lsuperscript, __fix_lsubscript, __fix_lsuperscript, __fix_under_over_script,
    __fix_under_script, __fix_over_script, __fix_op_sub_super, __fix_op_sub, __fix_op_super,
    __fix_op_under_over, __fix_op_under, __fix_op_over, __fix_int_box, __fix_int_sub_box,
    __fix_int_sub_super_box, __fix_int_under_box, __fix_int_under_over_box, __fix_op_box,
    __fix_op_sub_box, __fix_op_sub_super_box, __fix_op_under_box, __fix_op_under_over_box,
    __fix_longarrow_under_over, __fix_longarrow_under, __fix_longarrow_over, __fix_underarrow,
    __fix_overarrow, __fix_under, __fix_over, __fix_matrix, __fix_left_accent, __fix_upper_accent,
    __fix_right_accent, __fix_equation, __fix_buildrel, __fix_wide, __fix_rdivision,
    __fix_rdivision_quotient, __fix_negate, __fix_templ_box, __fix_templ_slot_full,
    __fix_templ_slot_symbol, __fix_angle_division, __fix_rsqrt, __fix_rroot_of, __fix_centerarrow,
};
// clang-format on

// Template kinds outside the table are refused as an internal inconsistency.
void CEqn::PlaceTemplate(CEq* t) {
  // The check comes before the table is indexed. The node is read here without a null test, so the
  // caller must pass a real one.
  if (t->m_SubType < 0 || t->m_SubType >= kTemplateKindCount) vorne::ThrowFramework(vorne::kErrAssertion);
  // Subtype 11 reaches eq_fix_sqrt; 6 and 7 both reach eq_fix_vertical_fraction.
  fix_action[t->m_SubType](this, t);
}
