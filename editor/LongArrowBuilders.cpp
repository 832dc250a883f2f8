// The long-arrow builders: a stretchy arrow at the current size with script
// boxes above, below or on both sides, the caret entering a script box.
#include "editor/CEqEdit.h"
#include "model/EqBuild.h"

namespace {

using S = SlotSize;
// Lower and upper script box, then the arrow; the caret-movement preference
// picks the upper box, as it picks the numerator of a fraction.
constexpr TemplateProfile k_longarrow_under_over{S::Current,          3, {S::Script, S::Script, S::Current},
                                                 kTargetByCursorMove, 0, ScriptDefaults::None};
// One script box, then the arrow.
constexpr TemplateProfile k_longarrow_one_box{S::Current, 2, {S::Script, S::Current}, 0, 0, ScriptDefaults::None};

}  // namespace

unsigned char CEqEdit::ed_make_temp_longarrow_under_over(do_info_t* info, EQVARIABLE shape) {
  return ed_insert_template(
      info, [=] { return eq_make_longarrow_under_over_box(shape); }, k_longarrow_under_over);
}

unsigned char CEqEdit::ed_make_temp_longarrow_under(do_info_t* info, EQVARIABLE shape) {
  return ed_insert_template(
      info, [=] { return eq_make_longarrow_under_box(shape); }, k_longarrow_one_box);
}

unsigned char CEqEdit::ed_make_temp_longarrow_over(do_info_t* info, EQVARIABLE shape) {
  return ed_insert_template(
      info, [=] { return eq_make_longarrow_over_box(shape); }, k_longarrow_one_box);
}
