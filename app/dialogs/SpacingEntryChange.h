#pragma once
// One entry of the equation's spacing table changed as an undoable step (the
// whole table swapped, as the definition commands do).
#include "foundation/HUnit.h"
#include "model/SpacingEntry.h"

class CEqEdit;

namespace vorne::dialogs {

// False, and no step, when the entry holds that length already.
bool SetSpacingEntry(CEqEdit& edit, SpacingEntry entry, const HUnit& length);

}  // namespace vorne::dialogs
