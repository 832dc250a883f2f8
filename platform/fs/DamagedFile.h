#pragma once
// A file that cannot be read is kept for the user under a name of its own.
#include <string>

namespace vorne {

// Moves the file at `path` to the first free name of "<path>.damaged",
// "<path>.damaged-2", "<path>.damaged-3", ..., never replacing a copy kept
// before (a second damage keeps the first). Returns the name used; empty
// when the file could not be moved.
std::string MoveDamagedFileAside(const std::string& path);

}  // namespace vorne
