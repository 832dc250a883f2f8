#pragma once
// What a window's built menu depends on, as one text two builds can compare:
// the menu's identifier and title, and each item's kind, command and key,
// with submenus nested as deep as they are built. Item texts, enabled and
// checked states are left out: they are set on the built actions at every
// sync, so a change of them needs no rebuild. A submenu item's text is in,
// as it titles the built submenu.
#include "platform/ui/Menus.h"

#include <string>

namespace vorne::ui {

// maxDepth: the deepest submenu level that is built (the menu itself is 0).
std::string BuiltMenuShape(const LMenuBar& bar, const LMenu& menu, int maxDepth);

}  // namespace vorne::ui
