#pragma once
// Writing a whole output file so that a failure never leaves a damaged one.
#include <string>
#include <string_view>

namespace vorne {

// Writes `bytes` as the file at `path`.
//
// A regular file (or a missing one) is written under a unique temporary name
// in the same folder, flushed to the disk and renamed over the target, so
// that readers and concurrent writers only ever see a complete file and a
// failure leaves the old file as it was. A symbolic link at the name is
// replaced by the new file, never written through; a file the user may not
// write is refused. Any other kind of file (a device, a pipe) is written in
// place: renaming over it would replace the special file by a regular one.
//
// Every write, the flush and the close are checked. Returns an empty string
// on success, else the reason (the system's words); nothing is left behind.
std::string ReplaceFileContents(const std::string& path, std::string_view bytes);

// For tests of what a failed write leaves: every write after the first
// `bytesBeforeFailure` bytes fails with `error` (ENOSPC plays a full disk)
// until cleared.
void SimulateWriteFailure(std::size_t bytesBeforeFailure, int error);
void ClearSimulatedWriteFailure();

}  // namespace vorne
