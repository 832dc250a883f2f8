// Seeded random edits over every example equation keep the editor's
// invariants; the fuzz target runs the same steps on unbounded input.
#include "editor/fuzz/RandomEdits.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/tests/RandomExampleRuns.h"

#include <filesystem>
#include <string>

namespace vorne::test {
namespace {

class RandomEdits : public EditorTest {};

TEST_F(RandomEdits, EveryExampleKeepsItsInvariants) {
  const int examples =
      RunOverExamples(20261213, 12, 96,
                      [](const std::filesystem::path& path, const std::string& text, random_edits::Bytes& in, int run) {
                        EXPECT_EQ(random_edits::Run(text, in), "") << path.filename() << " run " << run;
                      });
  EXPECT_GT(examples, 0);
}

}  // namespace
}  // namespace vorne::test
