#pragma once
// The window descriptions of the fence-type, horizontal-fence and matrix
// dialogs and of the palette's frame-style and large-operator choices, and
// the classes their windows and panes are made by.
#include "platform/ui/PaneDescription.h"

#include <vector>

namespace vorne::dialogs {

std::vector<ui::WindowDescription> ShapeDialogDescriptions();
void RegisterShapeDialogs();

}  // namespace vorne::dialogs
