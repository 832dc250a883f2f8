#pragma once
// The window descriptions of the main toolbar (3000), the nudge window
// (1600) and the size window (1650), and their registration with the
// classes that make them.
#include "platform/ui/PaneDescription.h"

namespace vorne::toolwindows {

ui::WindowDescription MainToolbarDescription();
ui::WindowDescription NudgeWindowDescription();
ui::WindowDescription SizeWindowDescription();

// Registers the three classes, the picture buttons and the descriptions.
void RegisterToolWindows();

}  // namespace vorne::toolwindows
