#pragma once
// One palette item put into an equation, the same way from a pop-up, a
// tear-off window or the user toolbar.
#include <functional>

class CEqEdit;

namespace vorne::palettes {

// Runs `insert` on the equation and `refresh` after it. Inside a selection
// that ends in a template or a character's own box no item fits: a beep and
// nothing runs. An exception on the way is no success: what of the
// insertion was recorded is taken back, with a beep. Returns whether the
// item went in.
bool InsertPaletteItem(CEqEdit& ed, const std::function<bool()>& insert, const std::function<void()>& refresh);

}  // namespace vorne::palettes
