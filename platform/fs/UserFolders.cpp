#include "platform/fs/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace vorne {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool IsTestHome() { return !Env("QX_HOME").empty(); }

// The documents folder named in user-dirs.dirs: a line
// XDG_DOCUMENTS_DIR="$HOME/Papers" or ="/absolute/path"; empty when none.
std::string DocumentsFromUserDirs(const std::string& home) {
  std::ifstream in(ConfigFolder() + "/user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
  constexpr std::string_view kHomePrefix = "$HOME";
  while (std::getline(in, line)) {
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    const std::size_t end = line.find('"', kKey.size());
    if (end == std::string::npos) return {};
    std::string value = line.substr(kKey.size(), end - kKey.size());
    if (value.compare(0, kHomePrefix.size(), kHomePrefix) == 0) return home + value.substr(kHomePrefix.size());
    // Only absolute paths are meant; anything else is ignored.
    return !value.empty() && value[0] == '/' ? value : std::string();
  }
  return {};
}

}  // namespace

std::string HomeFolder() {
  if (std::string home = Env("QX_HOME"); !home.empty()) return home;
  if (std::string home = Env("HOME"); !home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

std::string ConfigFolder() {
  if (!IsTestHome())
    if (std::string config = Env("XDG_CONFIG_HOME"); !config.empty() && config[0] == '/') return config;
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.config";
}

std::string DocumentsFolder(bool create) {
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  std::string documents = DocumentsFromUserDirs(home);
  if (documents.empty()) documents = home + "/Documents";
  if (FolderExists(documents)) return documents;
  if (!create || !MakeFolder(documents)) return {};
  return documents;
}

bool MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  return errno == EEXIST && FolderExists(path);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace vorne
