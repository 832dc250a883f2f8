#pragma once
// The window description of the import and export options dialog.
#include "platform/ui/PaneDescription.h"

namespace vorne::dialogs {

ui::WindowDescription ImportExportOptionsDescription();

}  // namespace vorne::dialogs
