#pragma once
// A dialog that cannot be made (its window description, or a pane it needs,
// is missing) ends its command with an alert saying so, and nothing changes.
#include "platform/core/FrameworkException.h"
#include "platform/ui/UiTypes.h"

namespace vorne::widgets {

// The caution alert that the dialog could not be opened.
void ReportDialogCannotOpen(ui::ResIDT descriptionId);

// Runs a dialog command's body; a missing part ('nilP', what a dialog's
// FinishCreateSelf throws) becomes the alert and false. Other failures pass.
template <typename Body>
bool RunDialogCommand(ui::ResIDT descriptionId, Body&& body) {
  try {
    body();
    return true;
  } catch (const FrameworkException& e) {
    if (e.code() != kErrNilPointer) throw;
    ReportDialogCannotOpen(descriptionId);
    return false;
  }
}

}  // namespace vorne::widgets
