#pragma once
// The user's Trash as the freedesktop.org desktops keep it: a "files" folder
// holding what was thrown away and an "info" folder saying where each came
// from. QX_HOME, when set, holds the Trash of tests.
#include <string>

namespace vorne {

enum class TrashResult { Moved, NameTaken, Failed };

// $XDG_DATA_HOME/Trash, else HOME/.local/share/Trash; made when missing
// (false when it cannot be).
bool UserTrashFolder(std::string& folder);

// Moves `path` into the Trash under `name`; NameTaken when the Trash holds
// that name already (nothing is moved then).
TrashResult MoveToTrash(const std::string& path, const std::string& name);

}  // namespace vorne
