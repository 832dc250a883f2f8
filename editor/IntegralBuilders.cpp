// The integral and large-operator builders: the operand box takes the caret
// and a kept selection, limit and script boxes take the script size, and the
// sign or operator, at symbol size, is the one child the Option key makes bold.
#include "editor/CEqEdit.h"
#include "model/EqBuild.h"

namespace {

using S = SlotSize;
// Operand box and sign.
constexpr TemplateProfile k_sign_only{S::Current, 2, {S::Current, S::Symbol}, 0, 0b10, ScriptDefaults::None};
// Operand box, one limit box and sign.
constexpr TemplateProfile k_one_limit{S::Current, 3,     {S::Current, S::Script, S::Symbol},
                                      0,          0b100, ScriptDefaults::None};
// Operand box, lower and upper limit boxes and sign.
constexpr TemplateProfile k_two_limits{S::Current, 4,      {S::Current, S::Script, S::Script, S::Symbol},
                                       0,          0b1000, ScriptDefaults::None};

}  // namespace

unsigned char CEqEdit::ed_make_temp_int_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind, int count) {
  return ed_insert_template(
      info, [=] { return eq_make_int_box(stretchy, kind, count); }, k_sign_only);
}

unsigned char CEqEdit::ed_make_temp_int_sub_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind, int count) {
  return ed_insert_template(
      info, [=] { return eq_make_int_sub_box(stretchy, kind, count); }, k_one_limit);
}

unsigned char CEqEdit::ed_make_temp_int_sub_super_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind,
                                                      int count) {
  return ed_insert_template(
      info, [=] { return eq_make_int_sub_super_box(stretchy, kind, count); }, k_two_limits);
}

unsigned char CEqEdit::ed_make_temp_int_under_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind, int count) {
  return ed_insert_template(
      info, [=] { return eq_make_int_under_box(stretchy, kind, count); }, k_one_limit);
}

unsigned char CEqEdit::ed_make_temp_int_under_over_box(do_info_t* info, unsigned char stretchy, EQINTEGRAL kind,
                                                       int count) {
  return ed_insert_template(
      info, [=] { return eq_make_int_under_over_box(stretchy, kind, count); }, k_two_limits);
}

unsigned char CEqEdit::ed_make_temp_op_box(do_info_t* info, int symbol, int count) {
  return ed_insert_template(
      info, [=] { return eq_make_op_box(symbol, count); }, k_sign_only);
}

unsigned char CEqEdit::ed_make_temp_op_sub_box(do_info_t* info, int symbol, int count) {
  return ed_insert_template(
      info, [=] { return eq_make_op_sub_box(symbol, count); }, k_one_limit);
}

unsigned char CEqEdit::ed_make_temp_op_sub_super_box(do_info_t* info, int symbol, int count) {
  return ed_insert_template(
      info, [=] { return eq_make_op_sub_super_box(symbol, count); }, k_two_limits);
}

unsigned char CEqEdit::ed_make_temp_op_under_box(do_info_t* info, int symbol, int count) {
  return ed_insert_template(
      info, [=] { return eq_make_op_under_box(symbol, count); }, k_one_limit);
}

unsigned char CEqEdit::ed_make_temp_op_under_over_box(do_info_t* info, int symbol, int count) {
  return ed_insert_template(
      info, [=] { return eq_make_op_under_over_box(symbol, count); }, k_two_limits);
}
