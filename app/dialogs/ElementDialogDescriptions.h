#pragma once
// The window descriptions of the element dialogs and the classes their
// windows are made by.
#include "platform/ui/PaneDescription.h"

#include <vector>

namespace vorne::dialogs {

// Every description of the element dialogs, for registering and for tests.
std::vector<ui::WindowDescription> ElementDialogDescriptions();
// Registers the dialog classes and the descriptions.
void RegisterElementDialogs();

}  // namespace vorne::dialogs
