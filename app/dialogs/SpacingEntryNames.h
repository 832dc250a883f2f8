#pragma once
// What the preference window calls each entry of an equation's spacing
// table: the caption beside its field, worded for the user.
#include <string>

namespace vorne::dialogs {

// The caption of spacing entry `entry` (0 to 145); "Spacing N" for a number
// outside the table.
std::string SpacingEntryName(int entry);

}  // namespace vorne::dialogs
