#include "platform/core/FileReplace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne {
namespace {

// The hidden name a file being written takes until it replaces its target.
const std::string kWriteTemporaryStem = std::string(kTemporaryStem) + "write";
// Unique temporary names tried before giving up.
constexpr int kMaxTemporaryNameTries = 100;
// Permissions of a new file before the process's file mode mask.
constexpr mode_t kNewFileMode = 0666;
// A scratch folder only its user enters: what is extracted into it on the
// way is nobody else's to read.
constexpr mode_t kPrivateFolderMode = 0700;
// New files of a run after which its own thread starts flushing them: a few
// hundred small files are written to the disk in one batch of a few
// milliseconds; flushing more often forces more journal commits, more
// rarely leaves more for the run's end to wait for.
constexpr std::size_t kNewFilesPerEarlyFlush = 256;
// Threads that rename a batch of flushed files over the files they replace:
// each such rename frees the old file's blocks and waits for the journal,
// and renames made together share that wait (eight renamed 2,620 files over
// written ones about eight times faster than one).
constexpr std::size_t kReplacingThreads = 8;
// Flushed replacing files the run's own thread leaves for later, renaming
// them only when more are waiting: a rename over a written file holds its
// folder while it waits for the journal, and every writer creating a file
// in the folder waits with it (renamed in batches of 256 while 2,620 files
// were written, the run took four times as long). Bounds the temporary
// files a crash can leave behind.
constexpr std::size_t kReplacementsPerEarlyRename = 4096;

std::string Reason() { return std::strerror(errno); }

bool InGroup(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// Read-only by the permission bits of the class we are in (owner, group,
// others), even for the superuser, or by the system's own check (which also
// knows access lists): a read-only mark is the owner's wish to keep the file.
bool IsReadOnlyForUs(const std::string& path, const struct stat& info) {
  const mode_t writeBit = ::geteuid() == info.st_uid ? S_IWUSR : InGroup(info.st_gid) ? S_IWGRP : S_IWOTH;
  return (info.st_mode & writeBit) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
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
  // A link put in the special file's place since we looked is not followed,
  // and the open never waits: a pipe nobody reads is refused at once
  // (ENXIO) instead of holding the program until a reader comes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return Reason();
  // Open, the bytes go at the reader's pace.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    std::string reason = Reason();
    ::close(fd);
    return reason;
  }
  if (!WriteAll(fd, bytes)) {
    std::string reason = Reason();
    ::close(fd);
    return reason;
  }
  if (::close(fd) != 0) return Reason();
  return {};
}

// The ending CreateTemporary gives every name: ".PID-N-SALT.tmp".
constexpr std::string_view kTemporaryEnding = ".tmp";

// The process that made a temporary file of the program's own, told by its
// name; nothing when the name is not one CreateTemporary makes below the
// program's hidden stem.
std::optional<pid_t> MakerOfTemporary(std::string_view name) {
  if (name.substr(0, std::strlen(kTemporaryStem)) != kTemporaryStem || name.size() <= kTemporaryEnding.size() ||
      name.substr(name.size() - kTemporaryEnding.size()) != kTemporaryEnding)
    return std::nullopt;
  name.remove_suffix(kTemporaryEnding.size());
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  // PID-N-SALT, three decimal numbers.
  const std::string_view numbers = name.substr(dot + 1);
  long parts[3] = {};
  std::size_t at = 0;
  for (int part = 0; part < 3; ++part) {
    const std::size_t start = at;
    while (at < numbers.size() && numbers[at] >= '0' && numbers[at] <= '9' && at - start < 10)
      parts[part] = parts[part] * 10 + (numbers[at++] - '0');
    if (at == start || (part < 2 ? at >= numbers.size() || numbers[at++] != '-' : at != numbers.size()))
      return std::nullopt;
  }
  if (parts[0] <= 0 || parts[0] > std::numeric_limits<pid_t>::max()) return std::nullopt;
  return static_cast<pid_t>(parts[0]);
}

}  // namespace

std::size_t RemoveStaleTemporaries(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    ::close(fd);
    return 0;
  }
  std::size_t removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::optional<pid_t> maker = MakerOfTemporary(entry->d_name);
    if (!maker) continue;
    // Only a regular file or a folder of this user, whose maker has ended: a
    // run beside this one (or this very process) is still using its own.
    struct stat info {};
    if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) || info.st_uid != ::geteuid() || *maker == ::getpid() ||
        ::kill(*maker, 0) == 0 || errno != ESRCH)
      continue;
    if (S_ISDIR(info.st_mode)) {
      // A scratch folder goes with what it holds; links inside it are
      // removed, never followed.
      std::error_code failed;
      if (std::filesystem::remove_all(std::filesystem::path(folder) / entry->d_name, failed) > 0 && !failed) ++removed;
    } else if (::unlinkat(fd, entry->d_name, 0) == 0) {
      ++removed;
    }
  }
  ::closedir(listing);
  return removed;
}

namespace {

// Gives `path` the unique ending ".PID-N-SALT.tmp" and hands the name to
// `make`, which makes the entry exclusively (-1 with errno when it cannot):
// a name taken meanwhile is tried again with the next number. Returns what
// `make` returned last.
int MakeUniquelyNamed(const std::string& path, std::string& name, const std::function<int(const std::string&)>& make) {
  static std::atomic<unsigned> counter{0};
  // Drawn once per process: the process number and the counter already tell
  // this process's names apart, the random part only guards against another
  // process with the same number (another PID namespace on a shared folder).
  static const unsigned salt = std::random_device{}();
  const std::string processPart = "." + std::to_string(::getpid()) + "-";
  const std::string saltPart = "-" + std::to_string(salt) + std::string(kTemporaryEnding);
  for (int attempt = 0; attempt < kMaxTemporaryNameTries; ++attempt) {
    name = path + processPart + std::to_string(counter++) + saltPart;
    const int made = make(name);
    if (made >= 0 || errno != EEXIST) return made;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

int CreateTemporary(const std::string& path, mode_t mode, std::string& name) {
  return MakeUniquelyNamed(path, name, [mode](const std::string& candidate) {
    return ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  });
}

std::string CreateTemporaryFolder(const std::string& path) {
  std::string name;
  const int made = MakeUniquelyNamed(
      path, name, [](const std::string& candidate) { return ::mkdir(candidate.c_str(), kPrivateFolderMode); });
  return made == 0 ? name : std::string();
}

namespace {

void FlushFolder(const std::string& path) {
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// With a `run`, the flush is the run's: a new file is named at once, and a
// file that replaces an `existing` one is handed to the run, which names it
// once its contents are on the disk.
std::string WriteAndRename(const std::string& path, std::string_view bytes, const struct stat* existing,
                           RunDurability* run) {
  std::string temporary;
  // A hidden name of the program's own beside the target, not one made from
  // the target's: a run that is killed leaves nothing the user sees among
  // the outputs, and its next run knows the name as one to sweep away.
  const int fd = CreateTemporary(FolderOf(path) + "/" + kWriteTemporaryStem,
                                 existing ? existing->st_mode & 07777 : kNewFileMode, temporary);
  if (fd < 0) return Reason();
  std::string reason;
  // The new file keeps the old one's group where the user may give it (a
  // group the user is in; the system refuses any other); the owner is the
  // user's. The mode comes after, since a change of group clears the
  // set-group bit.
  if (existing) (void)::fchown(fd, static_cast<uid_t>(-1), existing->st_gid);
  if (existing && ::fchmod(fd, existing->st_mode & 07777) != 0) reason = Reason();
  if (reason.empty() && !WriteAll(fd, bytes)) reason = Reason();
  if (reason.empty() && !run && ::fsync(fd) != 0) reason = Reason();
  if (::close(fd) != 0 && reason.empty()) reason = Reason();
  if (reason.empty() && run && existing) {
    run->AddReplacement(std::move(temporary), path);
    return {};
  }
  if (reason.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) reason = Reason();
  if (!reason.empty()) {
    ::unlink(temporary.c_str());
    return reason;
  }
  // The new name itself reaches the disk with the folder.
  if (run)
    run->AddNewFile(FolderOf(path));
  else
    FlushFolder(FolderOf(path));
  return {};
}

// A new file written without a name and named only once it is complete:
// one change to the folder instead of two (a temporary name, then the
// rename), and that change is what many writers into one folder queue for.
// A failure leaves nothing behind: an unnamed file goes with its descriptor.
// Nothing is returned where the system cannot do this (a file system without
// unnamed files, no /proc to name one through) or the name was taken since it
// was looked at: the caller then writes through a temporary name, which
// replaces what took the name.
std::optional<std::string> WriteUnnamedThenName(const std::string& path, std::string_view bytes, RunDurability* run) {
  const std::string folder = FolderOf(path);
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return std::nullopt;
  std::string reason;
  if (!WriteAll(fd, bytes)) reason = Reason();
  if (reason.empty() && !run && ::fsync(fd) != 0) reason = Reason();
  if (!reason.empty()) {
    ::close(fd);
    return reason;
  }
  const std::string handle = "/proc/self/fd/" + std::to_string(fd);
  const bool named = ::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
  if (::close(fd) != 0 && named) {
    reason = Reason();
    ::unlink(path.c_str());
    return reason;
  }
  if (!named) return std::nullopt;
  // The new name itself reaches the disk with the folder.
  if (run)
    run->AddNewFile(folder);
  else
    FlushFolder(folder);
  return std::string();
}

}  // namespace

void SimulateWriteFailure(std::size_t bytesBeforeFailure, int error) { gSimulated = {true, bytesBeforeFailure, error}; }
void ClearSimulatedWriteFailure() { gSimulated = {}; }

namespace {

// Every run not yet destroyed, for a process that ends early.
std::mutex gLiveRunsLock;
std::vector<RunDurability*>& LiveRuns() {
  static std::vector<RunDurability*> runs;
  return runs;
}

}  // namespace

RunDurability::RunDurability() {
  std::lock_guard<std::mutex> hold(gLiveRunsLock);
  LiveRuns().push_back(this);
}

RunDurability::~RunDurability() {
  Finish();
  std::lock_guard<std::mutex> hold(gLiveRunsLock);
  LiveRuns().erase(std::find(LiveRuns().begin(), LiveRuns().end(), this));
}

void RunDurability::AbandonPendingReplacements() {
  std::lock_guard<std::mutex> runs(gLiveRunsLock);
  for (RunDurability* run : LiveRuns()) {
    std::lock_guard<ShortLock> hold(run->lock_);
    run->abandoned_ = true;
    for (const Replacement& replacement : run->replacements_) ::unlink(replacement.temporary.c_str());
  }
}

void RunDurability::KeepFileSystemOf(const std::string& path) {
  if (std::find(folders_.begin(), folders_.end(), path) != folders_.end()) return;
  folders_.push_back(path);
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;  // removed since: nothing of it is left to flush
  struct stat info;
  const bool held = ::fstat(folder, &info) != 0 ||
                    std::any_of(systems_.begin(), systems_.end(),
                                [&](const FlushedSystem& system) { return system.device == info.st_dev; });
  if (held)
    ::close(folder);
  else
    systems_.push_back({info.st_dev, folder});
}

void RunDurability::AddNewFile(const std::string& folder) {
  std::lock_guard<ShortLock> hold(lock_);
  KeepFileSystemOf(folder);
  CountPendingFile();
}

void RunDurability::AddReplacement(std::string temporary, std::string target) {
  std::lock_guard<ShortLock> hold(lock_);
  if (abandoned_) {
    ::unlink(temporary.c_str());  // the process is ending: the old file stays
    return;
  }
  KeepFileSystemOf(FolderOf(target));
  replacements_.push_back({std::move(temporary), std::move(target)});
  CountPendingFile();
}

void RunDurability::CountPendingFile() {
  ++pending_;
  if (pending_ - flushRequested_ < kNewFilesPerEarlyFlush) return;
  flushRequested_ = pending_;
  if (!flusher_.joinable()) {
    try {
      flusher_ = std::thread([this] { FlushWhileRunning(); });
    } catch (const std::system_error&) {
      return;  // no thread to spare: the flush at the end writes it all
    }
  }
  wake_.notify_one();
}

void RunDurability::FlushHeld(const std::vector<int>& folders) {
  for (const int folder : folders) {
    if (::syncfs(folder) == 0) continue;
    const std::string reason = Reason();
    std::lock_guard<ShortLock> hold(lock_);
    if (failure_.empty()) failure_ = reason;
  }
}

void RunDurability::FlushWhileRunning() {
  std::unique_lock<ShortLock> hold(lock_);
  std::size_t flushedUpTo = 0;
  for (;;) {
    wake_.wait(hold, [&] { return stopping_ || flushRequested_ != flushedUpTo; });
    if (stopping_) return;
    flushedUpTo = flushRequested_;
    std::vector<int> folders;
    for (const FlushedSystem& system : systems_) folders.push_back(system.folder);
    // Only the files written before the flush starts are sure to be in it.
    const std::size_t written =
        replacements_.size() >= kReplacementsPerEarlyRename ? replacements_.size() : std::size_t{0};
    hold.unlock();
    FlushHeld(folders);
    ReplaceFlushed(written);
    hold.lock();
  }
}

void RunDurability::ReplaceFlushed(std::size_t count) {
  if (count == 0) return;
  std::vector<Replacement> flushed;
  {
    // Copied: writers may add to the list meanwhile, and a process ending
    // early still finds every temporary name there.
    std::lock_guard<ShortLock> hold(lock_);
    flushed.assign(replacements_.begin(), replacements_.begin() + static_cast<std::ptrdiff_t>(count));
  }
  // Split by target, so that a target written twice takes its files in the
  // order they were written.
  const std::size_t groups = std::min(kReplacingThreads, flushed.size());
  std::vector<std::string> failures(groups);
  const auto renameGroup = [&](std::size_t group) {
    for (const Replacement& replacement : flushed) {
      if (std::hash<std::string>{}(replacement.target) % groups != group) continue;
      if (::rename(replacement.temporary.c_str(), replacement.target.c_str()) == 0) continue;
      if (failures[group].empty()) failures[group] = replacement.target + ": " + Reason();
      ::unlink(replacement.temporary.c_str());
    }
  };
  std::vector<std::thread> renamers;
  std::size_t group = 1;
  try {
    for (; group < groups; ++group) renamers.emplace_back(renameGroup, group);
  } catch (const std::system_error&) {
    // No thread to spare: the rest are renamed here.
  }
  for (std::size_t left = group; left < groups; ++left) renameGroup(left);
  renameGroup(0);
  for (std::thread& renamer : renamers) renamer.join();
  std::string failure;
  for (const std::string& reason : failures)
    if (failure.empty()) failure = reason;
  std::lock_guard<ShortLock> hold(lock_);
  replacements_.erase(replacements_.begin(), replacements_.begin() + static_cast<std::ptrdiff_t>(count));
  replaced_ = true;
  if (failure_.empty()) failure_ = failure;
}

std::size_t RunDurability::PendingFiles() const {
  std::lock_guard<ShortLock> hold(lock_);
  return pending_;
}

std::string RunDurability::Finish() {
  std::vector<FlushedSystem> systems;
  {
    std::lock_guard<ShortLock> hold(lock_);
    stopping_ = true;
    systems.swap(systems_);
    folders_.clear();
    pending_ = 0;
    flushRequested_ = 0;
  }
  wake_.notify_one();
  // One flush of a whole file system writes every file and name of the run
  // on it: far cheaper than a flush of each file and its folder. It starts
  // at once, beside a flush the run's thread may still be making: the two
  // write what is left together instead of one after the other.
  std::vector<int> folders;
  for (const FlushedSystem& system : systems) folders.push_back(system.folder);
  FlushHeld(folders);
  if (flusher_.joinable()) flusher_.join();
  // The replacing files, all written before the flush above, take their
  // names; a flush of the folders then keeps the names.
  std::size_t replacements = 0;
  {
    std::lock_guard<ShortLock> hold(lock_);
    replacements = replacements_.size();
  }
  ReplaceFlushed(replacements);
  bool renamed = false;
  {
    std::lock_guard<ShortLock> hold(lock_);
    renamed = std::exchange(replaced_, false);
  }
  if (renamed) FlushHeld(folders);
  for (const int folder : folders) ::close(folder);
  std::lock_guard<ShortLock> hold(lock_);
  stopping_ = false;
  return std::exchange(failure_, std::string());
}

std::string ReplaceFileContents(const std::string& path, std::string_view bytes) {
  return ReplaceFileContents(path, bytes, nullptr);
}

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the exclusive rename: a hard link is just as
  // exclusive, and the old name goes after it.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  return errno;
}

std::string ReplaceOwnFileContents(const std::string& path, std::string_view bytes) {
  struct stat info;
  if (!path.empty() && ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
    return "not a regular file";
  return ReplaceFileContents(path, bytes, nullptr);
}

std::string ReplaceFileContents(const std::string& path, std::string_view bytes, RunDurability* run) {
  if (path.empty()) return std::strerror(ENOENT);
  // The name itself is looked at, never what a link there names: in a folder
  // another user may write, a link at the name would aim our bytes at any file
  // of ours. Renaming over the name replaces such a link instead.
  // A run writes new files as a rule: each is named without looking at the
  // name first, as the look waits for every other thread naming a file in the
  // folder. The naming refuses a name that is taken by anything (a link at it
  // included), which is then looked at below.
  if (run)
    if (std::optional<std::string> reason = WriteUnnamedThenName(path, bytes, run)) return *reason;
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return Reason();
    if (!run)
      if (std::optional<std::string> reason = WriteUnnamedThenName(path, bytes, run)) return *reason;
    return WriteAndRename(path, bytes, nullptr, run);
  }
  if (S_ISLNK(info.st_mode)) return WriteAndRename(path, bytes, nullptr, nullptr);
  if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
  if (S_ISREG(info.st_mode)) {
    // A file the user may not write stays as it is, as a direct write would
    // leave it; the rename would otherwise replace it all the same.
    if (IsReadOnlyForUs(path, info)) return "the file is read-only";
    return WriteAndRename(path, bytes, &info, run);
  }
  return WriteInPlace(path, bytes);
}

}  // namespace vorne
