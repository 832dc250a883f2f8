#pragma once
// Radio buttons: of the buttons of one group exactly one is on. A group is
// the buttons of one window with the same group number, or, for buttons
// without a number, the buttons of one radio-group view.
#include "platform/ui/Pane.h"

#include <vector>

namespace vorne::ui {

// The buttons of the group `button` belongs to, itself included, in
// description order; only `button` when it belongs to none.
std::vector<LPane*> RadioGroupOf(LPane& button);
// Turns the button on and the others of its group off.
void TurnRadioButtonOn(LPane& button);

}  // namespace vorne::ui
