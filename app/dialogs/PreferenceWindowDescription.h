#pragma once
// The preference window's description (window 1901): five panels under a
// row of tabs, the spacing panel's grid, illustration and eighteen pages,
// and the buttons along the bottom.
#include "platform/ui/PaneDescription.h"

#include <string>
#include <vector>

namespace vorne::dialogs {

ui::WindowDescription PreferenceWindowDescription();
// The items of every space-kind menu (item n at index n - 1).
std::vector<std::string> SpaceKindItems();
// The illustrations are the program's pictures from this number on.
inline constexpr int kIllustrationBase = 6000;

}  // namespace vorne::dialogs
