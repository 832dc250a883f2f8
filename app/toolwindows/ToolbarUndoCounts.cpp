/*
 * Asks its callback for the toolbar at each change and drops the counts when there is none.
 */
#include "app/toolwindows/ToolbarUndoCounts.h"

#include "app/toolwindows/LTopFloatToolbar.h"

namespace vorne::toolwindows {

void ToolbarUndoCounts::SetUndoRedoValue(unsigned undo, unsigned redo) {
  if (LTopFloatToolbar* toolbar = m_Toolbar ? m_Toolbar() : nullptr) toolbar->SetUndoRedoValue(undo, redo);
}

}  // namespace vorne::toolwindows
