// Outside bytes pasted into the example equations from every flavour:
// random bytes and damaged copies of the examples' own text keep the
// editor's invariants, and undo gives back the text there was.
#include "editor/fuzz/PasteRun.h"
#include "editor/tests/PasteTestSupport.h"

#include <random>

namespace vorne::test {
namespace {

class RandomPaste : public PasteTest {};

TEST_F(RandomPaste, OutsideBytesNeverBreakTheEquation) {
  std::mt19937 generator(37);
  for (const auto& [name, text] : ExampleTexts()) {
    SCOPED_TRACE(name);
    for (int run = 0; run < 24; ++run) {
      std::vector<std::uint8_t> bytes;
      if (run % 2 == 0) {
        // Random printable-ish bytes from a random flavour.
        bytes.resize(1 + generator() % 48);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
      } else {
        // The example's own text with a few bytes changed, as equation text.
        bytes.assign(text.begin(), text.end());
        for (int flips = 0; flips < 4; ++flips)
          bytes[generator() % bytes.size()] = static_cast<std::uint8_t>(generator() % 128);
        bytes.insert(bytes.begin(), static_cast<std::uint8_t>((generator() & 0xF8) | 3));
      }
      const std::string error = paste_run::Run(text, bytes.data(), bytes.size());
      EXPECT_EQ(error, "") << "run " << run;
    }
  }
}

}  // namespace
}  // namespace vorne::test
