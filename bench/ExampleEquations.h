#pragma once
// The example equations the picture and export benchmarks run over.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// The example equation files, in name order.
inline std::vector<std::filesystem::path> ExampleEquationFiles() {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VORNE_SOURCE_DIR) / "examples"))
    if (entry.path().extension() == ".qxf") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A file's whole contents.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace bench
