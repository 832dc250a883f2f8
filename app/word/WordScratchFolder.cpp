#include "app/word/WordScratchFolder.h"

#include "platform/core/FileReplace.h"
#include "platform/fs/TemporaryFolders.h"

namespace {

// The writer's word in the folder's hidden name.
const std::string kWordScratchName = std::string(vorne::kTemporaryStem) + "word";

}  // namespace

std::string MakeWordScratchFolder(const std::string& folder) {
  // The root's own slash is not doubled.
  const std::string separator = !folder.empty() && folder.back() == '/' ? "" : "/";
  return vorne::MakeTrackedProcessFolder(folder + separator + kWordScratchName);
}
