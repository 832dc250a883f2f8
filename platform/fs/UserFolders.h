#pragma once
// The user's folders: home, Documents (the XDG documents folder) and the
// configuration folder. QX_HOME, when set, stands for the home folder and
// every folder is taken below it, whatever the XDG variables say, so tests
// never touch the real ones.
#include <string>

namespace vorne {

// Empty when no home folder can be found.
std::string HomeFolder();
// $XDG_CONFIG_HOME, else HOME/.config.
std::string ConfigFolder();
// The XDG documents folder (user-dirs.dirs), else HOME/Documents. With
// `create` it is made when missing; empty when it cannot be found or made.
std::string DocumentsFolder(bool create);

// Makes one folder (its parent must exist); true when it exists afterwards.
bool MakeFolder(const std::string& path);
bool FolderExists(const std::string& path);

}  // namespace vorne
