#include "platform/fs/TemporaryFolders.h"

#include "platform/core/FileReplace.h"

#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <set>

namespace vorne {

namespace {

struct TrackedFolders {
  std::mutex lock;
  std::set<std::string> paths;
  bool ending = false;
};

TrackedFolders& Tracked() {
  static TrackedFolders* const tracked = new TrackedFolders;  // never destroyed: used until the very end
  return *tracked;
}

void RemoveWithContents(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace

std::string MakeTrackedTemporaryFolder(const std::string& pattern) {
  std::string path = pattern;
  TrackedFolders& tracked = Tracked();
  const std::lock_guard<std::mutex> held(tracked.lock);
  if (tracked.ending || !::mkdtemp(path.data())) return {};
  tracked.paths.insert(path);
  return path;
}

std::string MakeTrackedProcessFolder(const std::string& path) {
  TrackedFolders& tracked = Tracked();
  const std::lock_guard<std::mutex> held(tracked.lock);
  if (tracked.ending) return {};
  std::string made = CreateTemporaryFolder(path);
  if (!made.empty()) tracked.paths.insert(made);
  return made;
}

void RemoveTrackedTemporaryFolder(const std::string& path) {
  if (path.empty()) return;
  RemoveWithContents(path);
  TrackedFolders& tracked = Tracked();
  const std::lock_guard<std::mutex> held(tracked.lock);
  tracked.paths.erase(path);
}

void RemoveEveryTrackedTemporaryFolder() {
  TrackedFolders& tracked = Tracked();
  const std::lock_guard<std::mutex> held(tracked.lock);
  tracked.ending = true;
  for (const std::string& path : tracked.paths) RemoveWithContents(path);
  tracked.paths.clear();
}

}  // namespace vorne
