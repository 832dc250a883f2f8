#pragma once
// What tells whether a file on disk is still the one a program read: its
// identity (device and inode: a file renamed over it by another program is a
// new one), its size and its modification time to the nanosecond.
#include <cstdint>
#include <optional>
#include <string>

namespace vorne {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at `path` (a link is followed, as a reader follows
// it); none when nothing is there.
std::optional<FileStamp> StampOfFile(const std::string& path);

}  // namespace vorne
