#include "platform/fs/UserFolders.h"

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>

namespace vorne {
namespace {

// Permissions of a new folder before the process's file mode mask.
constexpr mode_t kNewFolderMode = 0777;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// An XDG variable, ignored under QX_HOME and when it is not an absolute path
// (the XDG rules say a relative value is invalid).
std::string XdgVariable(const char* name) {
  if (std::getenv("QX_HOME")) return {};
  std::string value = Variable(name);
  return !value.empty() && value[0] == '/' ? value : std::string();
}

}  // namespace

std::string HomeFolder() {
  std::string home = Variable("QX_HOME");
  if (home.empty()) home = Variable("HOME");
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string ProgramConfigFolder() {
  std::string base = XdgVariable("XDG_CONFIG_HOME");
  if (base.empty()) {
    std::string home = HomeFolder();
    if (home.empty()) return {};
    base = JoinPath(home, ".config");
  }
  return JoinPath(base, "Quorvitex");
}

std::string DocumentsFolder() {
  std::string documents = XdgVariable("XDG_DOCUMENTS_DIR");
  if (!documents.empty()) return documents;
  std::string home = HomeFolder();
  return home.empty() ? std::string() : JoinPath(home, "Documents");
}

std::string UserDataFolder() {
  std::string documents = DocumentsFolder();
  return documents.empty() ? std::string() : JoinPath(documents, "Quorvitex User Data3");
}

bool FolderExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RegularFileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  if (FolderExists(path)) return true;
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string parent = path.substr(0, slash);
    if (!FolderExists(parent) && ::mkdir(parent.c_str(), kNewFolderMode) != 0 && errno != EEXIST) return false;
  }
  if (::mkdir(path.c_str(), kNewFolderMode) != 0 && errno != EEXIST) return false;
  return FolderExists(path);
}

}  // namespace vorne
