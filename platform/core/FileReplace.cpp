#include "platform/core/FileReplace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne {
namespace {

// Links followed before giving up, as the system does for a path.
constexpr int kMaxLinkHops = 40;
// Unique temporary names tried before giving up.
constexpr int kMaxTemporaryNameTries = 100;
// Permissions of a new file before the process's file mode mask.
constexpr mode_t kNewFileMode = 0666;

std::string Reason() { return std::strerror(errno); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with every symbolic link at its end followed; a link to nothing
// gives the path of the missing file it names.
bool FollowLinks(std::string& path, std::string& error) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) {
      error = Reason();
      return false;
    }
    target.resize(static_cast<std::size_t>(length));
    path = !target.empty() && target[0] == '/' ? target : FolderOf(path) + "/" + target;
  }
  error = std::strerror(ELOOP);
  return false;
}

// The simulated failure of tests: bytes still allowed, and the error after them.
struct SimulatedFailure {
  bool on = false;
  std::size_t bytesLeft = 0;
  int error = 0;
};
SimulatedFailure gSimulated;

ssize_t WriteSome(int fd, const char* bytes, std::size_t count) {
  if (!gSimulated.on) return ::write(fd, bytes, count);
  if (gSimulated.bytesLeft == 0) {
    errno = gSimulated.error;
    return -1;
  }
  const ssize_t written = ::write(fd, bytes, std::min(count, gSimulated.bytesLeft));
  if (written > 0) gSimulated.bytesLeft -= static_cast<std::size_t>(written);
  return written;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = WriteSome(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A device or a pipe takes the bytes where it is.
std::string WriteInPlace(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Reason();
  if (!WriteAll(fd, bytes)) {
    std::string reason = Reason();
    ::close(fd);
    return reason;
  }
  if (::close(fd) != 0) return Reason();
  return {};
}

// A new file beside `path` that nobody else opens: another writer of the same
// target gets a name of its own.
int CreateTemporary(const std::string& path, mode_t mode, std::string& name) {
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  for (int attempt = 0; attempt < kMaxTemporaryNameTries; ++attempt) {
    name = path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(seed()) +
           ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

std::string WriteAndRename(const std::string& path, std::string_view bytes, const struct stat* existing) {
  std::string temporary;
  const int fd = CreateTemporary(path, existing ? existing->st_mode & 07777 : kNewFileMode, temporary);
  if (fd < 0) return Reason();
  std::string reason;
  if (existing && ::fchmod(fd, existing->st_mode & 07777) != 0) reason = Reason();
  if (reason.empty() && !WriteAll(fd, bytes)) reason = Reason();
  if (reason.empty() && ::fsync(fd) != 0) reason = Reason();
  if (::close(fd) != 0 && reason.empty()) reason = Reason();
  if (reason.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) reason = Reason();
  if (!reason.empty()) {
    ::unlink(temporary.c_str());
    return reason;
  }
  // The new name itself reaches the disk with the folder.
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

}  // namespace

void SimulateWriteFailure(std::size_t bytesBeforeFailure, int error) { gSimulated = {true, bytesBeforeFailure, error}; }
void ClearSimulatedWriteFailure() { gSimulated = {}; }

std::string ReplaceFileContents(const std::string& path, std::string_view bytes) {
  if (path.empty()) return std::strerror(ENOENT);
  std::string target = path, error;
  if (!FollowLinks(target, error)) return error;
  struct stat info;
  if (::stat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) return Reason();
    return WriteAndRename(target, bytes, nullptr);
  }
  if (S_ISREG(info.st_mode)) return WriteAndRename(target, bytes, &info);
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  return WriteInPlace(target, bytes);
}

}  // namespace vorne
