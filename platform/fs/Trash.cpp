#include "platform/fs/Trash.h"

#include "platform/fs/UserFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>

namespace vorne {

namespace {

namespace fs = std::filesystem;

// A path as the info file's Path key holds it: percent-escaped except for
// the characters a URL keeps as they are.
std::string EscapedPath(std::string_view path) {
  std::string out;
  for (unsigned char c : path) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("/-_.~").find(static_cast<char>(c)) != std::string_view::npos;
    if (kept) {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
  return stamp;
}

}  // namespace

bool UserTrashFolder(std::string& folder) {
  std::string data;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (!std::getenv("QX_HOME") && dataHome && dataHome[0] == '/') {
    data = dataHome;
  } else {
    const std::string home = HomeFolder();
    if (home.empty()) return false;
    data = home + "/.local/share";
  }
  folder = data + "/Trash";
  std::error_code ec;
  fs::create_directories(folder + "/files", ec);
  fs::create_directories(folder + "/info", ec);
  return FolderExists(folder + "/files") && FolderExists(folder + "/info");
}

TrashResult MoveToTrash(const std::string& path, const std::string& name) {
  std::string trash;
  if (name.empty() || name.find('/') != std::string::npos || !UserTrashFolder(trash)) return TrashResult::Failed;
  const std::string info = trash + "/info/" + name + ".trashinfo";
  // The info file is made first and exclusively: it claims the name.
  const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return errno == EEXIST ? TrashResult::NameTaken : TrashResult::Failed;
  std::error_code ec;
  const std::string text = "[Trash Info]\nPath=" + EscapedPath(fs::absolute(path, ec).string()) +
                           "\nDeletionDate=" + LocalTimeStamp() + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  const std::string target = trash + "/files/" + name;
  if (written && !fs::exists(target, ec) && std::rename(path.c_str(), target.c_str()) == 0) return TrashResult::Moved;
  ::unlink(info.c_str());
  return fs::exists(target, ec) ? TrashResult::NameTaken : TrashResult::Failed;
}

}  // namespace vorne
