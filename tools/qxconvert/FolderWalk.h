#pragma once
// The files below a folder, found as a folder run takes them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qxconvert {

// A file found below the folder walked: its path (the folder's path joined
// with the names below it) and its place below the folder.
struct WalkedFile {
  std::string path;
  std::string place;
};

struct FolderWalk {
  // In the order their paths compare name by name.
  std::vector<WalkedFile> files;
  // Files and subfolders that could not be read, each told as it was met.
  std::size_t unreadable = 0;
  // Why the folder itself could not be read to the end; empty when it was.
  std::string failure;
};

// Walks `folder` and every subfolder below it, telling on standard error,
// as they are met, what cannot be read or is skipped. Regular files (links
// to them included) whose names `isSource` takes are kept: a pipe, device or
// socket could block the run for ever. Linked folders are not followed, so
// the walk always ends.
FolderWalk WalkFolder(const std::string& folder, const std::function<bool(std::string_view name)>& isSource);

}  // namespace qxconvert
