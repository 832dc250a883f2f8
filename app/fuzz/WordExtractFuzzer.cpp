// Word documents from outside: the .doc and .docx extractors over any bytes.
// Input starting like a zip archive is read as a .docx, anything else as a
// .doc. Seed with the word documents of the fixtures folder:
//   vorne_word_extract_fuzzer CORPUS_DIR ../shared/fixtures/word
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>

#include "app/word/CWDReport.h"
#include "app/word/ExtractOleObjectFromWord.h"
#include "platform/fs/TemporaryFolders.h"

namespace fs = std::filesystem;

namespace {

// A folder of the run's own, made private by mkdtemp (no name another user
// could plant first), and removed when the run ends.
fs::path WordFuzzFolder() {
  const std::string made =
      vorne::MakeTrackedTemporaryFolder((fs::temp_directory_path() / "vorne-word-fuzz-XXXXXX").string());
  if (made.empty()) std::abort();
  std::atexit(vorne::RemoveEveryTrackedTemporaryFolder);
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = WordFuzzFolder();
  const bool zip = size >= 2 && data[0] == 'P' && data[1] == 'K';
  const fs::path input = folder / (zip ? "input.docx" : "input.doc");
  if (std::FILE* file = std::fopen(input.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  CWDReport report(true);
  std::list<std::string> files;
  ExtractOleObjectFromWord(input.string(), (folder / "out").string(), (folder / "img").string(), "input", true, true,
                           &report, &files);
  std::error_code ignored;
  fs::remove_all(folder / "out", ignored);
  fs::remove_all(folder / "img", ignored);
  return 0;
}
