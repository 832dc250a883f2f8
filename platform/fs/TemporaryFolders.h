#pragma once
// The folders a program makes for its own passing use (a conversion's
// scratch folder), known while they exist, so that a program ended by a
// signal removes them on its way out instead of leaving them behind.
#include <string>

namespace vorne {

// Makes a new private folder from `pattern` (ending in XXXXXX, as mkdtemp
// takes it) and keeps track of it; empty when it cannot be made.
std::string MakeTrackedTemporaryFolder(const std::string& pattern);
// Makes a new private folder named `path` and the process's unique ending
// (as CreateTemporaryFolder names it: a hidden stem there lets the next run
// into the folder remove it when this process is killed) and keeps track of
// it; empty when it cannot be made.
std::string MakeTrackedProcessFolder(const std::string& path);
// Removes the folder with its contents and forgets it.
void RemoveTrackedTemporaryFolder(const std::string& path);
// Removes every folder still tracked; from then on a folder made is removed
// at once (the program is ending). Safe from any thread.
void RemoveEveryTrackedTemporaryFolder();

}  // namespace vorne
