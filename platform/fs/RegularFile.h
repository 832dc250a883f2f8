#pragma once
// Reading a whole file whose name may hold anything: a pipe, a device or a
// file far too large. Only a regular file is read (opened without blocking
// and checked before a byte is read), and only up to a bound the caller gives.
#include <cstddef>
#include <string>

namespace vorne {

enum class FileReadStatus {
  kRead,
  kMissing,     // no such file, or it cannot be opened
  kNotRegular,  // a folder, pipe, device or socket
  kTooLarge,    // larger than the caller's bound
  kFailed,      // a read failed or the file changed size meanwhile
};

struct FileReadResult {
  FileReadStatus status = FileReadStatus::kMissing;
  std::string bytes;
  bool ok() const { return status == FileReadStatus::kRead; }
};

FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes);

// What stands at `path` (through a link) when it is there and no regular
// file, in words for a message: "a pipe", "a device", "a folder" or "a
// socket"; empty for a regular file or when nothing is there.
std::string SpecialFileKind(const std::string& path);

// The first bytes of a regular file, at most `headBytes` of them, whatever
// its size (for recognising a file by how it begins).
FileReadResult ReadRegularFileHead(const std::string& path, std::size_t headBytes);

}  // namespace vorne
