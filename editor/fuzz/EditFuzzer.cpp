// Random sequences of caret placements, selections, deletions, undo and redo
// over the example equations: every step must keep the editor's invariants,
// and undo followed by redo must give the same text.
#include "editor/fuzz/RandomEdits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> LoadExamples() {
  std::vector<std::string> texts;
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(VORNE_EXAMPLES_DIR))
    if (entry.path().extension() == ".qxf") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> examples = LoadExamples();
  if (examples.empty() || size == 0) return 0;
  random_edits::Bytes in(data, size);
  const std::string& text = examples[in.Next() % examples.size()];
  const std::string error = random_edits::Run(text, in);
  if (!error.empty()) {
    std::fprintf(stderr, "broken: %s\n", error.c_str());
    std::abort();
  }
  return 0;
}
