// Word documents from outside: the .doc and .docx extractors over any bytes.
// Input starting like a zip archive is read as a .docx, anything else as a
// .doc. Seed with the word documents of the fixtures folder:
//   vorne_word_extract_fuzzer CORPUS_DIR ../shared/fixtures/word
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <list>
#include <string>

#include "app/word/CWDReport.h"
#include "app/word/ExtractOleObjectFromWord.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = fs::temp_directory_path() / ("vorne-word-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(folder);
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
