#pragma once
// The user's folders on a freedesktop system: the home folder, the
// configuration folder of the program and the Documents folder, and
// creating a folder with its parents. `QX_HOME` replaces the home folder
// and, with it, every XDG variable, so that a test never touches the real
// user's files.
#include <string>

namespace vorne {

// QX_HOME when set, else HOME; empty when neither is set.
std::string HomeFolder();
// $XDG_CONFIG_HOME/Quorvitex (or ~/.config/Quorvitex); empty without a home.
std::string ProgramConfigFolder();
// The XDG Documents folder (XDG_DOCUMENTS_DIR, else ~/Documents); empty without a home.
std::string DocumentsFolder();

// The program's user-data folder, "Quorvitex User Data3" in the Documents
// folder; empty without a home.
std::string UserDataFolder();

// True when `path` names an existing folder (links followed).
bool FolderExists(const std::string& path);
// True when `path` names an existing regular file (links followed).
bool RegularFileExists(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

// `folder` and `name` joined by one slash.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace vorne
