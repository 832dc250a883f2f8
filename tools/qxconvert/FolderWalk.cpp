#include "tools/qxconvert/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/qxconvert/WholeMessage.h"

namespace qxconvert {
namespace {

std::string ErrorText(int error) { return std::error_code(error, std::generic_category()).message(); }

// An open folder being read, and its path as the walk names it.
struct OpenFolder {
  DIR* stream;
  std::string path;
};

// The path of a name in a folder: one separator between them, none added
// after a folder path that ends with one.
std::string Joined(const std::string& folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path.append(folder);
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

// What an entry is, from the kind the folder tells where it tells one that
// needs no look; a link (or an entry of no told kind) is looked up through.
enum class EntryKind { kRegular, kFolder, kOther, kUnreadable };
struct Entry {
  EntryKind kind;
  bool linked;  // a link, looked up through
  int error;    // with kUnreadable
};

Entry KindOf(int folder, const dirent& entry) {
  if (entry.d_type == DT_REG) return {EntryKind::kRegular, false, 0};
  if (entry.d_type == DT_DIR) return {EntryKind::kFolder, false, 0};
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return {EntryKind::kOther, false, 0};
  bool linked = entry.d_type == DT_LNK;
  struct stat info;
  if (entry.d_type == DT_UNKNOWN) {
    if (::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return {EntryKind::kUnreadable, false, errno};
    linked = S_ISLNK(info.st_mode);
  }
  if ((entry.d_type == DT_LNK || linked) && ::fstatat(folder, entry.d_name, &info, 0) != 0)
    return {EntryKind::kUnreadable, linked, errno};
  if (S_ISREG(info.st_mode)) return {EntryKind::kRegular, linked, 0};
  if (S_ISDIR(info.st_mode)) return {EntryKind::kFolder, linked, 0};
  return {EntryKind::kOther, linked, 0};
}

DIR* OpenBelow(int folder, const char* name) {
  const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* stream = ::fdopendir(fd);
  if (!stream) ::close(fd);
  return stream;
}

// The key that orders walked paths as their names compare one by one,
// without splitting them: every name is joined with one separator below
// the same folder path, so the order is that of their bytes with the
// separator before every other byte ("a/b" before "a-b", as "a" is before
// "a-b"), which no byte of a name can be.
std::string OrderKey(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\0');
  return path;
}

void SortByName(std::vector<WalkedFile>& files) {
  // Their places are ordered and each file moved once: moving the paths
  // about in the sort cost more than the comparisons.
  std::vector<std::string> keys;
  keys.reserve(files.size());
  for (const WalkedFile& file : files) keys.push_back(OrderKey(file.path));
  std::vector<std::size_t> order(files.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<WalkedFile> walked = std::move(files);
  files.clear();
  files.reserve(walked.size());
  for (const std::size_t place : order) files.push_back(std::move(walked[place]));
}

}  // namespace

FolderWalk WalkFolder(const std::string& folder, const std::function<bool(std::string_view name)>& isSource) {
  FolderWalk walk;
  DIR* top = ::opendir(folder.c_str());
  if (!top) {
    walk.failure = ErrorText(errno);
    return walk;
  }
  const std::size_t placeStart = folder.empty() || folder.back() == '/' ? folder.size() : folder.size() + 1;
  // Each folder's entries in the order it gives them, a subfolder's before
  // the rest of its folder's.
  std::vector<OpenFolder> open{{top, folder}};
  while (!open.empty()) {
    OpenFolder& current = open.back();
    errno = 0;
    const dirent* entry = ::readdir(current.stream);
    if (!entry) {
      if (errno != 0 && walk.failure.empty()) walk.failure = ErrorText(errno);
      ::closedir(current.stream);
      open.pop_back();
      if (!walk.failure.empty()) break;
      continue;
    }
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    const Entry kind = KindOf(::dirfd(current.stream), *entry);
    std::string path = Joined(current.path, name);
    if (kind.kind == EntryKind::kFolder) {
      // A subfolder that cannot be read is skipped and told, as a file that
      // cannot be: the rest of the walk goes on. A linked one is only looked at.
      DIR* below = OpenBelow(::dirfd(current.stream), entry->d_name);
      if (!below) {
        TellWhole("qxconvert: skipped the folder ", path, ": ", ErrorText(errno), "\n");
        ++walk.unreadable;
      } else if (kind.linked) {
        ::closedir(below);
      } else {
        open.push_back({below, std::move(path)});
      }
      continue;
    }
    if (!isSource(name)) continue;
    if (kind.kind == EntryKind::kUnreadable) {
      TellWhole("qxconvert: cannot read ", path, ": ", ErrorText(kind.error), "\n");
      ++walk.unreadable;
    } else if (kind.kind == EntryKind::kRegular) {
      std::string place = path.substr(std::min(placeStart, path.size()));
      walk.files.push_back({std::move(path), std::move(place)});
    } else {
      TellWhole("qxconvert: skipped ", path, ": not a regular file\n");
    }
  }
  for (OpenFolder& left : open) ::closedir(left.stream);
  SortByName(walk.files);
  return walk;
}

}  // namespace qxconvert
