// Seeded random edits over every example equation keep the editor's
// invariants; the fuzz target runs the same steps on unbounded input.
#include "editor/fuzz/RandomEdits.h"
#include "editor/tests/EditorTestSupport.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace vorne::test {
namespace {

class RandomEdits : public EditorTest {};

TEST_F(RandomEdits, EveryExampleKeepsItsInvariants) {
  std::mt19937 generator(20261213);
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VORNE_SOURCE_DIR) + "/examples")) {
    if (entry.path().extension() != ".qxf") continue;
    ++examples;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (int run = 0; run < 12; ++run) {
      std::vector<std::uint8_t> bytes(96);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
      random_edits::Bytes in(bytes.data(), bytes.size());
      EXPECT_EQ(random_edits::Run(text, in), "") << entry.path().filename() << " run " << run;
    }
  }
  EXPECT_GT(examples, 0);
}

}  // namespace
}  // namespace vorne::test
