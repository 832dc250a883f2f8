/*
 * Loads the program's texts from a resource file into a map keyed by type and id, and serves
 * copies of the stored bytes. Loading builds a complete new map first and then swaps the shared
 * pointer under a mutex. Lookups take their own reference under the same mutex and search without
 * holding it.
 */
#include "platform/res/ProgramTexts.h"

#include "platform/core/Limits.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/res/ResourceFork.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace vorne {
namespace {

using TextStore = std::map<std::pair<ResType, ResID>, std::vector<std::uint8_t>>;

// Replaced whole on loading, never changed in place: a reader holds its own
// reference for as long as it looks.
std::shared_ptr<const TextStore> gTexts;
// Guards the pointer only; the map behind it is const and needs no lock.
std::mutex gTextsMutex;

std::shared_ptr<const TextStore> CurrentTextStore() {
  std::lock_guard<std::mutex> lock(gTextsMutex);
  return gTexts;
}

// A lookup still using the previous map keeps it alive through its own reference.
void Replace(std::shared_ptr<const TextStore> texts) {
  std::lock_guard<std::mutex> lock(gTextsMutex);
  gTexts = std::move(texts);
}

bool ReadTextsFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    why = path + ": not a readable file";
    return false;
  }
  // The size is tested before reading, so an oversized file is not pulled into memory.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > limits::kMaxResourceFileBytes) {
    why = path + ": too large for a resource file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The buffer iterators leave the stream's state alone at the end of the file, so a stream that
  // failed to open is what shows up here.
  if (!in.good() && !in.eof()) {
    why = path + ": cannot be read";
    return false;
  }
  return true;
}

}  // namespace

// An executable at /usr/bin/app gives /usr/share/vorne/texts.rsrc. If the link cannot be read,
// only the build's path is offered.
std::vector<std::string> ProgramTextsCandidates() {
  std::vector<std::string> candidates;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back((exe.parent_path().parent_path() / "share" / "vorne" / kProgramTextsFileName).string());
  candidates.push_back(std::string(kBuildProgramTextsFile));
  return candidates;
}

bool LoadProgramTexts(const std::string& path, std::string* error) {
  std::string why;
  std::vector<std::uint8_t> bytes;
  if (!ReadTextsFile(path, bytes, why)) {
    if (error) *error = why;
    return false;
  }
  std::optional<ResourceForkContents> contents = ParseResourceFork(bytes.data(), bytes.size(), &why);
  if (!contents) {
    if (error) *error = path + ": " + why;
    return false;
  }
  auto store = std::make_shared<TextStore>();
  // Only the bytes are kept, not names or attributes. When a type and id occur twice, the later
  // entry wins.
  for (ResourceEntry& entry : contents->entries) (*store)[{entry.type, entry.id}] = std::move(entry.data);
  Replace(std::move(store));
  return true;
}

// Stops at the first success and leaves `error` untouched then; on failure it gets the reasons of
// all candidates, joined by semicolons.
bool LoadInstalledProgramTexts(std::string* error) {
  std::string reasons;
  for (const std::string& candidate : ProgramTextsCandidates()) {
    std::string why;
    if (LoadProgramTexts(candidate, &why)) return true;
    reasons += (reasons.empty() ? "" : "; ") + why;
  }
  if (error) *error = reasons;
  return false;
}

void UnloadProgramTexts() { Replace(nullptr); }

bool ProgramTextsLoaded() { return CurrentTextStore() != nullptr; }

// `out` is a copy, so it stays valid after the texts are replaced or unloaded. It is not changed
// when the result is false.
bool ProgramTextResource(ResType type, ResID id, std::vector<std::uint8_t>& out) {
  const std::shared_ptr<const TextStore> texts = CurrentTextStore();
  if (!texts) return false;
  auto it = texts->find({type, id});
  if (it == texts->end()) return false;
  out = it->second;
  return true;
}

}  // namespace vorne
