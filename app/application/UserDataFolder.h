#pragma once
// The user-data folder "Quorvitex User Data3" in the user's Documents
// folder: auto-recovery files, style sets, hot keys, clips and the MathML DTD
// live there. It is made at start when missing: a copy of the program's own
// folder, or empty when Shift is held or there is nothing to copy.
#include "platform/fs/UserFolders.h"

#include <string>

namespace vorne {

// The folder's path ending in "/", empty when the Documents folder cannot be
// found. Set by PrepareUserDataFolder.
extern std::string g_qxUserDataPath;

enum class UserDataOutcome { Found, Made, NoDocumentsFolder };

// `programFolder` is the folder shipped with the program (may be missing);
// `shiftHeld` asks for an empty folder. An existing folder is never touched.
UserDataOutcome PrepareUserDataFolder(const std::string& programFolder, bool shiftHeld);

// The shipped folder: beside the executable in ../share/vorne/.
std::string ProgramUserDataFolder();

}  // namespace vorne
