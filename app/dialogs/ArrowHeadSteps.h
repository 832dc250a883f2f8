#pragma once
// The arrowhead editor's ten buttons: each moves points of the left head one
// step and mirrors the change into the right head, or refuses a step that
// would leave the head's box or turn it inside out.
#include "model/EqTables.h"
#include "platform/ui/UiTypes.h"

namespace vorne::dialogs {

struct ArrowHeads {
  GLYPH left;
  GLYPH_POINT p[kArrowPointCount];  // the left head's points
  GLYPH right;
  GLYPH_POINT q[kArrowPointCount];  // the right head's points
};

// Buttons 4550 to 4559; false (and nothing changed) for a refused step or
// another message.
bool StepArrowHeads(ui::MessageT button, ArrowHeads& heads);

}  // namespace vorne::dialogs
