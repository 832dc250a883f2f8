#pragma once
// Reading the files a document names. The path comes from outside data, so
// it may name a pipe, a device or something far too large: only a regular
// file is read (opened without blocking and checked before a byte is read),
// and only up to a bound the caller gives.
#include <cstddef>
#include <string>

namespace vorne::pagehost {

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

// True when `path` names an existing file or folder of any kind (links are
// followed); what "a file of that name exists" means for result names.
bool PathExists(const std::string& path);
// True when the folder holds an entry of that name of any kind, a dangling
// link included: a new file must never be written through one.
bool EntryExists(const std::string& path);

}  // namespace vorne::pagehost
