#pragma once
// The user's folders on a freedesktop system: the home folder, the
// configuration folders, the Documents folder and the program's user-data
// folder in it, and creating a folder with its parents. `QX_HOME` replaces
// the home folder and, with it, every XDG variable and user-dirs.dirs, so
// that a test never touches the real user's files.
#include <string>

namespace vorne {

// The program's user-data folder name inside the Documents folder.
inline constexpr const char* kUserDataFolderName = "Quorvitex User Data3";

// QX_HOME when set, else HOME, else the password entry's; empty when none.
std::string HomeFolder();
// $XDG_CONFIG_HOME (or ~/.config); empty without a home.
std::string ConfigFolder();
// The program's own configuration folder: ConfigFolder()/Quorvitex.
std::string ProgramConfigFolder();
// $XDG_DATA_HOME (or ~/.local/share); empty without a home.
std::string DataFolder();
// $XDG_STATE_HOME (or ~/.local/state); empty without a home.
std::string StateFolder();
// The program's own state folder: StateFolder()/Quorvitex.
std::string ProgramStateFolder();
// $XDG_CACHE_HOME (or ~/.cache); empty without a home.
std::string CacheFolder();
// The program's own cache folder: CacheFolder()/Quorvitex.
std::string ProgramCacheFolder();

// The XDG Documents folder ($XDG_DOCUMENTS_DIR, the user-dirs.dirs entry,
// else ~/Documents); empty without a home. It may not exist yet.
std::string DocumentsFolder();
// The XDG Desktop folder, found as the Documents folder is (~/Desktop by
// default); empty without a home. It may not exist yet.
std::string DesktopFolder();
// The program's user-data folder in the Documents folder; empty without a home.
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
