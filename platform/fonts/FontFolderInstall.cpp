#include "platform/fonts/FontFolderInstall.h"

#include "platform/fs/Trash.h"
#include "platform/fs/UserFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

extern char** environ;

namespace vorne {
namespace {

namespace fs = std::filesystem;

// fc-cache reads every file of the folder; a few seconds are usual, and the
// fonts are in place whether it finishes or not.
constexpr std::chrono::milliseconds kFontCacheLimit{30000};
// How often a running fc-cache is looked at.
constexpr std::chrono::milliseconds kFontCachePoll{20};
// Copy buffer size.
constexpr std::size_t kCopyChunk = 64 * 1024;
// New files and folders: readable by the user's other programs.
constexpr mode_t kFileMode = 0644;
constexpr mode_t kFolderMode = 0755;

std::string ErrorText(int error) { return std::strerror(error); }

bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

struct FileCloser {
  void operator()(int* fd) const {
    if (*fd >= 0) ::close(*fd);
    delete fd;
  }
};

// Copies one regular file without following a link; empty on success, else why not.
std::string CopyFontFile(const std::string& from, const std::string& to) {
  // Non-blocking, so that a pipe put in the file's place cannot hold the copy.
  const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return from + ": " + ErrorText(errno);
  std::unique_ptr<int, FileCloser> inGuard(new int(in));
  struct stat info {};
  if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) return from + ": not a regular file";
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
  if (out < 0) return to + ": " + ErrorText(errno);
  std::unique_ptr<int, FileCloser> outGuard(new int(out));
  std::vector<char> buffer(kCopyChunk);
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return from + ": " + ErrorText(errno);
    }
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return to + ": " + ErrorText(errno);
      }
      done += put;
    }
  }
  if (::fsync(out) != 0) return to + ": " + ErrorText(errno);
  const int closing = *outGuard;
  *outGuard = -1;
  if (::close(closing) != 0) return to + ": " + ErrorText(errno);
  return {};
}

// The same bytes in both files.
bool SameBytes(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::FILE* fa = std::fopen(a.c_str(), "rb");
  std::FILE* fb = std::fopen(b.c_str(), "rb");
  bool same = fa && fb;
  std::vector<char> ba(kCopyChunk), bb(kCopyChunk);
  while (same) {
    const std::size_t na = std::fread(ba.data(), 1, ba.size(), fa);
    const std::size_t nb = std::fread(bb.data(), 1, bb.size(), fb);
    same = na == nb && std::memcmp(ba.data(), bb.data(), na) == 0;
    if (na == 0) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}

// The font files of a folder (no link, no other kind of file); empty
// reason on success.
std::string ListFontFiles(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return folder + ": " + ErrorText(errno);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || !IsFontFileName(name)) continue;
    struct stat info {};
    if (::lstat(JoinPath(folder, name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
  }
  ::closedir(dir);
  if (names.empty()) return folder + ": no font files";
  return {};
}

// Moves the old copy to the Trash under its own name, or a numbered one
// when the Trash holds that name already.
bool TrashOldCopy(const std::string& path) {
  constexpr int kMostNumberedNames = 1000;
  for (int n = 1; n <= kMostNumberedNames; ++n) {
    const std::string name = n == 1 ? std::string(kInstalledFontsFolderName)
                                    : std::string(kInstalledFontsFolderName) + " " + std::to_string(n);
    switch (MoveToTrash(path, name)) {
      case TrashResult::Moved: return true;
      case TrashResult::NameTaken: continue;
      case TrashResult::Failed: return false;
    }
  }
  return false;
}

FontFolderInstall Refused(std::string reason) {
  FontFolderInstall result;
  result.reason = std::move(reason);
  return result;
}

}  // namespace

std::string UserFontsFolder() {
  const std::string data = DataFolder();
  return data.empty() ? std::string() : JoinPath(data, "fonts");
}

bool IsFontFileName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "otf" || extension == "ttf" || extension == "ttc";
}

FontFolderInstall InstallFontFolder(const std::string& source) {
  const std::string fontsFolder = UserFontsFolder();
  if (fontsFolder.empty()) return Refused("no home folder");
  const std::string target = JoinPath(fontsFolder, kInstalledFontsFolderName);
  if (IsLink(fontsFolder)) return Refused(fontsFolder + " is a link");
  if (IsLink(target)) return Refused(target + " is a link");
  if (Exists(target) && !FolderExists(target)) return Refused(target + " is not a folder");
  std::vector<std::string> names;
  if (std::string why = ListFontFiles(source, names); !why.empty()) return Refused(why);
  if (!MakeFolders(fontsFolder) || IsLink(fontsFolder)) return Refused(fontsFolder + ": cannot be made");

  std::string pattern = JoinPath(fontsFolder, std::string(".") + kInstalledFontsFolderName + ".XXXXXX");
  if (!::mkdtemp(pattern.data())) return Refused(fontsFolder + ": " + ErrorText(errno));
  const std::string temporary = pattern;
  auto fail = [&](std::string why) {
    std::error_code ignored;
    fs::remove_all(temporary, ignored);  // removes links, never follows them
    return Refused(std::move(why));
  };
  ::chmod(temporary.c_str(), kFolderMode);
  for (const std::string& name : names) {
    if (std::string why = CopyFontFile(JoinPath(source, name), JoinPath(temporary, name)); !why.empty())
      return fail(why);
    if (!SameBytes(JoinPath(source, name), JoinPath(temporary, name))) return fail(name + ": the copy differs");
  }

  if (Exists(target)) {
    // The new folder takes the old one's place in one step; the old one
    // then stands where the temporary one was, and only then goes.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
      return fail(target + ": " + ErrorText(errno));
    if (!TrashOldCopy(temporary)) {
      std::error_code ignored;
      fs::remove_all(temporary, ignored);
    }
  } else if (::rename(temporary.c_str(), target.c_str()) != 0) {
    return fail(target + ": " + ErrorText(errno));
  }
  // Programs that start from now on find the fonts at once; fontconfig
  // would also notice the new folder by itself, later.
  RefreshFontCache(target, kFontCacheLimit);
  FontFolderInstall result;
  result.installed = true;
  result.folder = target;
  return result;
}

bool RefreshFontCache(const std::string& folder, std::chrono::milliseconds limit) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program = "fc-cache";
  std::string path = folder;
  char* argv[] = {program.data(), path.data(), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, "fc-cache", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(kFontCachePoll);
  }
}

}  // namespace vorne
