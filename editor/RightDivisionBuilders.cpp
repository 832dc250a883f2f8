// The right and angle divisions: one or two boxes at the current size beside
// the division shape.
#include "editor/CEqEdit.h"
#include "model/EqBuild.h"

namespace {

using S = SlotSize;
constexpr TemplateProfile k_rdivision{S::Current, 2, {S::Current, S::Current}, 0, 0, ScriptDefaults::None};
// Dividend, then quotient; the caret goes to the quotient.
constexpr TemplateProfile k_rdivision_quotient{S::Current, 3, {S::Current, S::Current, S::Current},
                                               1,          0, ScriptDefaults::None};
constexpr TemplateProfile k_angle_division{S::Current, 2, {S::Current, S::Current}, 0, 0, ScriptDefaults::None};

}  // namespace

unsigned char CEqEdit::ed_make_temp_rdivision(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_rdivision(); }, k_rdivision);
}

unsigned char CEqEdit::ed_make_temp_rdivision_quotient(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_rdivision_quotient(); }, k_rdivision_quotient);
}

// A shape other than the two angle divisions raises the framework's 'asrt'.
unsigned char CEqEdit::ed_make_temp_angle_division(do_info_t* info, EQVARIABLE shape) {
  return ed_insert_template(
      info, [=] { return eq_make_angle_division(shape); }, k_angle_division);
}
