#pragma once
// The public formula suite as a folder of .tex files, for the benchmarks that
// convert whole folders, and the scratch folder that holds it.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace bench {

// A folder removed with everything in it when the process ends.
struct ScratchFolder {
  std::filesystem::path path;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Writes every formula of the suite into `folder` as formula-N.tex, one
// inline formula each; nothing when the fixtures are absent.
inline void WriteFormulaSuite(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::ifstream in(VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv");
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    std::ofstream(folder / ("formula-" + std::to_string(++number) + ".tex")) << "$" << line.substr(tab + 1) << "$";
  }
}

}  // namespace bench
