/*
 * Finds the user-data folder and makes it when it is missing, filling it from the shipped folder
 * where it can. PrepareUserDataFolder clears the global path first and sets it once the Documents
 * folder is there, so code reading the path must run after it.
 */
#include "app/application/UserDataFolder.h"

#include "platform/fs/UserFolders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace vorne {

std::string g_qxUserDataPath;

namespace {

namespace fs = std::filesystem;

// Copies the folder tree, leaving out what cannot be read; false when the
// top folder cannot be made.
bool CopyReadable(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // create_directory also returns false when the folder is already there, so is_directory decides
  // whether that is a failure.
  if (!fs::create_directory(to, ec) && !fs::is_directory(to)) return false;
  for (fs::directory_iterator it(from, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    const fs::path target = to / it->path().filename();
    std::error_code entryError;
    // Links are not followed: the copy holds only the program's own files.
    if (it->is_symlink(entryError)) continue;
    if (it->is_directory(entryError)) {
      CopyReadable(it->path(), target);
    } else if (it->is_regular_file(entryError) && ::access(it->path().c_str(), R_OK) == 0) {
      fs::copy_file(it->path(), target, fs::copy_options::skip_existing, entryError);
    }
  }
  // Entries that could not be copied do not count as failure.
  return true;
}

}  // namespace

std::string ProgramUserDataFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // An executable at /usr/bin/vorne, for example, leads to /usr/share/vorne/ and the folder name.
  return (exe.parent_path().parent_path() / "share" / "vorne" / kUserDataFolderName).string();
}

UserDataOutcome PrepareUserDataFolder(const std::string& programFolder, bool shiftHeld) {
  g_qxUserDataPath.clear();
  const std::string documents = DocumentsFolder();
  if (documents.empty() || !MakeFolders(documents)) return UserDataOutcome::NoDocumentsFolder;
  const std::string folder = UserDataFolder();
  g_qxUserDataPath = folder + "/";
  std::error_code ec;
  // An error other than a missing folder also counts as found, so a folder that cannot be examined
  // is left alone.
  if (fs::exists(folder, ec) || (ec && ec != std::errc::no_such_file_or_directory)) return UserDataOutcome::Found;
  const bool copied = !shiftHeld && !programFolder.empty() && fs::is_directory(programFolder, ec) &&
                      CopyReadable(programFolder, folder);
  // Also reached when the copy fails at its top folder.
  if (!copied) MakeFolders(folder);
  return UserDataOutcome::Made;
}

}  // namespace vorne
