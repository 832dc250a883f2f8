// Seeded random byte strings run over every example equation: the shared
// loop of the random editing and navigation tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "editor/fuzz/RandomEdits.h"

namespace vorne::test {

// Calls check(path, text, in, run) `runs` times for each example's QXF text,
// each with `length` bytes drawn from one generator seeded by `seed`; gives
// how many examples there were.
template <typename Check>
int RunOverExamples(std::uint32_t seed, int runs, std::size_t length, Check check) {
  std::mt19937 generator(seed);
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VORNE_SOURCE_DIR) + "/examples")) {
    if (entry.path().extension() != ".qxf") continue;
    ++examples;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (int run = 0; run < runs; ++run) {
      std::vector<std::uint8_t> bytes(length);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
      random_edits::Bytes in(bytes.data(), bytes.size());
      check(entry.path(), text, in, run);
    }
  }
  return examples;
}

}  // namespace vorne::test
