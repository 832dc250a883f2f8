// The build-relation template: two boxes at the current size, one set over
// the other.
#include "editor/CEqEdit.h"
#include "model/EqBuild.h"

namespace {

using S = SlotSize;
// The caret-movement preference picks the second box, as it picks a numerator.
constexpr TemplateProfile k_buildrel{S::Current,          2, {S::Current, S::Current},
                                     kTargetByCursorMove, 0, ScriptDefaults::None};

}  // namespace

unsigned char CEqEdit::ed_make_temp_buildrel(do_info_t* info) {
  return ed_insert_template(
      info, [] { return eq_make_buildrel(); }, k_buildrel);
}
