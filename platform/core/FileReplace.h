#pragma once
// Writing a whole output file so that a failure never leaves a damaged one.
#include <condition_variable>
#include <cstddef>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <sys/types.h>

#include "platform/core/ShortLock.h"

namespace vorne {

// Durability paid once per run of many files: a file written through the
// run is not flushed to the disk by itself; Finish flushes the file systems
// the run's files went to, at once. While the run goes on, a thread of the
// run's own starts flushing what is written every so many files, so that the
// flush at the end has little left to wait for. A new file gets its name at
// once. A file that replaces an existing one is written under a temporary
// name and renamed over the old one only after a flush that wrote its
// contents (the thread's, or Finish's), so that a crash never leaves the old
// contents lost and the new ones not yet on the disk; until then the old
// file stays as it was. Every write stays atomic either way (the name is
// given only to a complete file). Safe from any thread.
class RunDurability {
 public:
  RunDurability();
  // Finishes the run if nobody did.
  ~RunDurability();
  RunDurability(const RunDurability&) = delete;
  RunDurability& operator=(const RunDurability&) = delete;

  // Flushes what the run wrote and gives the replacing files their names.
  // Returns an empty string, else the reason (also a failure of a flush or
  // a rename made while the run went on).
  std::string Finish();
  // Files written since the last Finish, not yet flushed.
  std::size_t PendingFiles() const;
  // Called by the writer for each new file of the run.
  void AddNewFile(const std::string& folder);
  // Called by the writer for a complete file at `temporary` that replaces
  // `target` (in the same folder) once its contents are on the disk.
  void AddReplacement(std::string temporary, std::string target);

  // Removes the temporary files of every run's replacements not yet made,
  // for a process that ends before its runs finish: the old files stay.
  static void AbandonPendingReplacements();

 private:
  // A file system the run wrote to, held open from the run's first file in
  // it: its flush reports every write failure since it was opened, and one
  // opened only at the end would miss those of the kernel's own writing.
  struct FlushedSystem {
    dev_t device;
    int folder;
  };
  struct Replacement {
    std::string temporary;
    std::string target;
  };
  void KeepFileSystemOf(const std::string& folder);
  // Counts a file of the run, holding lock_; starts the run's thread flushing
  // when enough have come since the last flush.
  void CountPendingFile();
  // Renames the first `count` replacements over their targets and drops them.
  // Called without lock_ held, after a flush that wrote their contents.
  void ReplaceFlushed(std::size_t count);
  // Flushes every file system held; the first failure is kept in failure_.
  // Called without lock_ held.
  void FlushHeld(const std::vector<int>& folders);
  void FlushWhileRunning();

  mutable ShortLock lock_;
  std::vector<std::string> folders_;  // each folder once
  std::vector<FlushedSystem> systems_;
  // In the order they were written: a target written twice gets the later file.
  std::vector<Replacement> replacements_;
  bool replaced_ = false;  // a rename since the last Finish, whose name still needs a flush
  bool abandoned_ = false;
  std::size_t pending_ = 0;
  std::size_t flushRequested_ = 0;  // pending_ when the last early flush was asked for
  std::string failure_;
  bool stopping_ = false;
  std::condition_variable_any wake_;
  std::thread flusher_;
};

// Writes `bytes` as the file at `path`.
//
// A regular file (or a missing one) is written under a unique temporary name
// in the same folder (a missing one, where the system allows, as an unnamed
// file that is given its name in one step), flushed to the disk and renamed
// over the target, so
// that readers and concurrent writers only ever see a complete file and a
// failure leaves the old file as it was. A symbolic link at the name is
// replaced by the new file, never written through; a file the user may not
// write is refused. Any other kind of file (a device, a pipe) is written in
// place: renaming over it would replace the special file by a regular one.
// It is opened without waiting: a pipe nobody reads yet is refused. The new file keeps the old one's
// mode and, where the user is in it, its group; as a new file, it is no
// longer one of the old file's hard links.
//
// Every write, the flush and the close are checked. Returns an empty string
// on success, else the reason (the system's words); nothing is left behind.
std::string ReplaceFileContents(const std::string& path, std::string_view bytes);
// The same, with the flush of a regular file left to `run` (null: flushed at
// once); an existing file is then replaced only when the run flushes.
std::string ReplaceFileContents(const std::string& path, std::string_view bytes, RunDurability* run);
// The same for a file the program keeps for itself (preferences, lists):
// anything at the name but a regular file or a link (a pipe, a device, a
// folder) is refused and left alone, never written through.
std::string ReplaceOwnFileContents(const std::string& path, std::string_view bytes);

// Every temporary file the program writes beside the user's files has a
// hidden name that starts so, then its writer's own word and the ending
// CreateTemporary gives it: RemoveStaleTemporaries knows them by it.
inline constexpr char kTemporaryStem[] = ".vorne-";

// Removes from `folder` the temporary files and folders of the program
// (named as above) that a process of this user left when it ended before
// renaming or removing them (killed, crashed), a folder with what it holds;
// those of a process still running are kept, and a link is never followed.
// Returns how many were removed.
std::size_t RemoveStaleTemporaries(const std::string& folder);

// A new file named `path` and a unique ending ".PID-N-SALT.tmp", opened for
// writing, that nobody else opens (made exclusively, with `mode` less the
// process's mask): another writer of the same target gets a name of its own.
// Returns the descriptor and the name, or -1 with errno.
int CreateTemporary(const std::string& path, mode_t mode, std::string& name);
// A new folder named `path` and the same unique ending, that only the user
// may enter. Returns the name, or an empty string with errno.
std::string CreateTemporaryFolder(const std::string& path);

// Gives the file at `from` the name `to` only when no entry of that name
// exists, in one step: two processes never take the same name, and neither
// replaces the other's file. Returns 0, else the error number (EEXIST when
// the name is taken).
int RenameWithoutReplacing(const std::string& from, const std::string& to);

// For tests of what a failed write leaves: every write after the first
// `bytesBeforeFailure` bytes fails with `error` (ENOSPC plays a full disk)
// until cleared.
void SimulateWriteFailure(std::size_t bytesBeforeFailure, int error);
void ClearSimulatedWriteFailure();

}  // namespace vorne
