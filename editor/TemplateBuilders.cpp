// The fence, fraction, root, division, script, slot and operator builders:
// each is the shared template procedure with its own profile (the sizes of
// the template and its children, the target slot, the bold children and the
// script-box defaults).
#include "editor/CEqEdit.h"
#include "model/EqBuild.h"

namespace {

using S = SlotSize;
// clang-format off
constexpr TemplateProfile k_left_right{S::Current, 3, {S::Current, S::Current, S::Current}, 0, 0b110, ScriptDefaults::None};
constexpr TemplateProfile k_left{S::Current, 2, {S::Current, S::Current}, 0, 0b10, ScriptDefaults::None};
constexpr TemplateProfile k_right{S::Current, 2, {S::Current, S::Current}, 0, 0b10, ScriptDefaults::None};
constexpr TemplateProfile k_upper_horizontal{S::Current, 3, {S::Current, S::Script, S::Current}, 0, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_lower_horizontal{S::Current, 3, {S::Current, S::Script, S::Current}, 0, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_mid{S::Current, 3, {S::Current, S::Current, S::Current}, 0, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_vertical_fraction{S::Current, 3, {S::Current, S::Current, S::Current}, kTargetByCursorMove, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_script_vertical_fraction{S::Current, 3, {S::Script, S::Script, S::Current}, kTargetByCursorMove, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_diagonal_fraction{S::Current, 3, {S::Current, S::Current, S::Current}, 0, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_script_diagonal_fraction{S::Current, 3, {S::Script, S::Script, S::Current}, 0, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_slash_fraction{S::Current, 3, {S::Current, S::Current, S::Current}, 0, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_sqrt{S::Current, 2, {S::Current, S::Current}, 0, 0b10, ScriptDefaults::None};
constexpr TemplateProfile k_root_of{S::Current, 3, {S::Current, S::Script, S::Current}, 0, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_rsqrt{S::Current, 2, {S::Current, S::Current}, 0, 0b10, ScriptDefaults::None};
constexpr TemplateProfile k_rroot_of{S::Current, 3, {S::Current, S::Script, S::Current}, 0, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_division{S::Current, 2, {S::Current, S::Current}, 0, 0b10, ScriptDefaults::None};
constexpr TemplateProfile k_division_quotient{S::Current, 3, {S::Current, S::Current, S::Current}, 0, 0b100, ScriptDefaults::None};
constexpr TemplateProfile k_subscript_superscript{S::Current, 2, {S::Script, S::Script}, 0, 0, ScriptDefaults::Superscript};
constexpr TemplateProfile k_subscript{S::Current, 1, {S::Script}, 0, 0, ScriptDefaults::Subscript};
constexpr TemplateProfile k_superscript{S::Current, 1, {S::Script}, 0, 0, ScriptDefaults::Superscript};
constexpr TemplateProfile k_lsubscript_lsuperscript{S::Current, 2, {S::Script, S::Script}, 0, 0, ScriptDefaults::Superscript};
constexpr TemplateProfile k_lsubscript{S::Current, 1, {S::Script}, 0, 0, ScriptDefaults::Subscript};
constexpr TemplateProfile k_lsuperscript{S::Current, 1, {S::Script}, 0, 0, ScriptDefaults::Superscript};
constexpr TemplateProfile k_under_over_script{S::Current, 3, {S::Current, S::Script, S::Script}, 0, 0, ScriptDefaults::None};
constexpr TemplateProfile k_under_script{S::Current, 2, {S::Current, S::Script}, 0, 0, ScriptDefaults::None};
constexpr TemplateProfile k_over_script{S::Current, 2, {S::Current, S::Script}, 0, 0, ScriptDefaults::None};
constexpr TemplateProfile k_slot_full{S::Current, 1, {S::Current}, 0, 0, ScriptDefaults::None};
constexpr TemplateProfile k_slot_symbol{S::Symbol, 1, {S::Symbol}, 0, 0, ScriptDefaults::None};
constexpr TemplateProfile k_op_sub_super{S::Current, 3, {S::Symbol, S::Script, S::Script}, 0, 0b1, ScriptDefaults::None};
constexpr TemplateProfile k_op_sub{S::Current, 2, {S::Symbol, S::Script}, 0, 0b1, ScriptDefaults::None};
constexpr TemplateProfile k_op_super{S::Current, 2, {S::Symbol, S::Script}, 0, 0b1, ScriptDefaults::None};
constexpr TemplateProfile k_op_under_over{S::Current, 3, {S::Symbol, S::Script, S::Script}, 0, 0b1, ScriptDefaults::None};
constexpr TemplateProfile k_op_under{S::Current, 2, {S::Symbol, S::Script}, 0, 0b1, ScriptDefaults::None};
constexpr TemplateProfile k_op_over{S::Current, 2, {S::Symbol, S::Script}, 0, 0b1, ScriptDefaults::None};
// clang-format on

}  // namespace

unsigned char CEqEdit::ed_make_temp_left_right(do_info_t* info, EQVARIABLE left, EQVARIABLE right) {
  return ed_insert_template(
      info, [=] { return eq_make_left_right(left, right); }, k_left_right);
}

unsigned char CEqEdit::ed_make_temp_left(do_info_t* info, EQVARIABLE kind) {
  return ed_insert_template(
      info, [=] { return eq_make_left(kind); }, k_left);
}

unsigned char CEqEdit::ed_make_temp_right(do_info_t* info, EQVARIABLE kind) {
  return ed_insert_template(
      info, [=] { return eq_make_right(kind); }, k_right);
}

unsigned char CEqEdit::ed_make_temp_upper_horizontal(do_info_t* info, EQVARIABLE kind, int code) {
  return ed_insert_template(
      info, [=] { return eq_make_upper_horizontal(kind, code); }, k_upper_horizontal);
}

unsigned char CEqEdit::ed_make_temp_lower_horizontal(do_info_t* info, EQVARIABLE kind, int code) {
  return ed_insert_template(
      info, [=] { return eq_make_lower_horizontal(kind, code); }, k_lower_horizontal);
}

unsigned char CEqEdit::ed_make_temp_mid(do_info_t* info, EQVARIABLE kind) {
  return ed_insert_template(
      info, [=] { return eq_make_mid(kind); }, k_mid);
}

unsigned char CEqEdit::ed_make_temp_vertical_fraction(do_info_t* info, EQVARIABLE kind) {
  return ed_insert_template(
      info, [=] { return eq_make_vertical_fraction(kind); }, k_vertical_fraction);
}

unsigned char CEqEdit::ed_make_temp_script_vertical_fraction(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_script_vertical_fraction(); }, k_script_vertical_fraction);
}

unsigned char CEqEdit::ed_make_temp_diagonal_fraction(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_diagonal_fraction(); }, k_diagonal_fraction);
}

unsigned char CEqEdit::ed_make_temp_script_diagonal_fraction(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_script_diagonal_fraction(); }, k_script_diagonal_fraction);
}

unsigned char CEqEdit::ed_make_temp_slash_fraction(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_slash_fraction(); }, k_slash_fraction);
}

unsigned char CEqEdit::ed_make_temp_sqrt(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_sqrt(); }, k_sqrt);
}

unsigned char CEqEdit::ed_make_temp_root_of(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_root_of(); }, k_root_of);
}

unsigned char CEqEdit::ed_make_temp_rsqrt(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_rsqrt(); }, k_rsqrt);
}

unsigned char CEqEdit::ed_make_temp_rroot_of(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_rroot_of(); }, k_rroot_of);
}

unsigned char CEqEdit::ed_make_temp_division(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_division(); }, k_division);
}

unsigned char CEqEdit::ed_make_temp_division_quotient(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_division_quotient(); }, k_division_quotient);
}

unsigned char CEqEdit::ed_make_temp_subscript_superscript(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_subscript_superscript(); }, k_subscript_superscript);
}

unsigned char CEqEdit::ed_make_temp_subscript(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_subscript(); }, k_subscript);
}

unsigned char CEqEdit::ed_make_temp_superscript(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_superscript(); }, k_superscript);
}

unsigned char CEqEdit::ed_make_temp_lsubscript_lsuperscript(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_lsubscript_lsuperscript(); }, k_lsubscript_lsuperscript);
}

unsigned char CEqEdit::ed_make_temp_lsubscript(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_lsubscript(); }, k_lsubscript);
}

unsigned char CEqEdit::ed_make_temp_lsuperscript(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_lsuperscript(); }, k_lsuperscript);
}

unsigned char CEqEdit::ed_make_temp_under_over_script(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_under_over_script(); }, k_under_over_script);
}

unsigned char CEqEdit::ed_make_temp_under_script(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_under_script(); }, k_under_script);
}

unsigned char CEqEdit::ed_make_temp_over_script(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_over_script(); }, k_over_script);
}

unsigned char CEqEdit::ed_make_temp_slot_full(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_slot_full(); }, k_slot_full);
}

unsigned char CEqEdit::ed_make_temp_slot_symbol(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_slot_symbol(); }, k_slot_symbol);
}

unsigned char CEqEdit::ed_make_temp_op_sub_super(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_op_sub_super(); }, k_op_sub_super);
}

unsigned char CEqEdit::ed_make_temp_op_sub(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_op_sub(); }, k_op_sub);
}

unsigned char CEqEdit::ed_make_temp_op_super(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_op_super(); }, k_op_super);
}

unsigned char CEqEdit::ed_make_temp_op_under_over(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_op_under_over(); }, k_op_under_over);
}

unsigned char CEqEdit::ed_make_temp_op_under(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_op_under(); }, k_op_under);
}

unsigned char CEqEdit::ed_make_temp_op_over(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_op_over(); }, k_op_over);
}
