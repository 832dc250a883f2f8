#pragma once
// The mouse while a pane tracks a drag: whether the button is still down and
// where the pointer is in the pane that took the press. The pane's press
// handler runs the drag; pending events are handled while it asks.
#include "platform/core/GraphicsTypes.h"

namespace vorne::ui {

class LPane;

// Handles the events waiting, then answers whether the left button is down.
bool PointerButtonStillDown();
// The pointer in the coordinates of the pane that took the last press; false
// when there is none.
bool PointerInPressedPane(Point& where);
// Called by the pane widgets as they take a press.
void SetPressedPane(const LPane* pane);

}  // namespace vorne::ui
