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
// The relation page's own picture: neighbours of several classes.
inline constexpr int kRelationTablePicture = kIllustrationBase + 158;
// The sizes panel's illustrations, numbered apart from the spacing ones
// (both series start at 0).
inline constexpr int kSizeIllustrationBase = 6200;
// The sum and integral symbol pictures; their views count from the first.
inline constexpr int kFirstSymbolPicture = 20006;

}  // namespace vorne::dialogs
