// The builders that decorate one box with a stretchy shape: arrows under,
// over and through it, braces, brackets and lines under or over it, wide
// accents, strike-throughs and frames. Every child takes the current size
// and the box takes the caret and a kept selection.
#include "editor/CEqEdit.h"
#include "model/EqBuild.h"

namespace {

using S = SlotSize;
// The box, then its shape (or wide symbol).
constexpr TemplateProfile k_decorated_box{S::Current, 2, {S::Current, S::Current}, 0, 0, ScriptDefaults::None};

}  // namespace

unsigned char CEqEdit::ed_make_temp_underarrow(do_info_t* info, EQVARIABLE shape) {
  return ed_insert_template(
      info, [=] { return eq_make_underarrow(shape); }, k_decorated_box);
}

unsigned char CEqEdit::ed_make_temp_overarrow(do_info_t* info, EQVARIABLE shape) {
  return ed_insert_template(
      info, [=] { return eq_make_overarrow(shape); }, k_decorated_box);
}

unsigned char CEqEdit::ed_make_temp_centerarrow(do_info_t* info, EQVARIABLE shape) {
  return ed_insert_template(
      info, [=] { return eq_make_centerarrow(shape); }, k_decorated_box);
}

unsigned char CEqEdit::ed_make_temp_under(do_info_t* info, EQVARIABLE shape, int code) {
  return ed_insert_template(
      info, [=] { return eq_make_under(shape, code); }, k_decorated_box);
}

unsigned char CEqEdit::ed_make_temp_over(do_info_t* info, EQVARIABLE shape, int code) {
  return ed_insert_template(
      info, [=] { return eq_make_over(shape, code); }, k_decorated_box);
}

unsigned char CEqEdit::ed_make_temp_wide(do_info_t* info, int code) {
  return ed_insert_template(
      info, [=] { return eq_make_wide(static_cast<unsigned>(code)); }, k_decorated_box);
}

unsigned char CEqEdit::ed_make_temp_negate(do_info_t* info, EQVARIABLE shape) {
  return ed_insert_template(
      info, [=] { return eq_make_negate(shape); }, k_decorated_box);
}

unsigned char CEqEdit::ed_make_temp_box(do_info_t* info, BOX_STYLE style) {
  return ed_insert_template(
      info, [=] { return eq_make_box(style); }, k_decorated_box);
}
