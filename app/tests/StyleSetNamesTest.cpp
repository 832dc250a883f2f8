// The names the style-set dialogs take for saving and renaming.
#include "app/dialogs/StyleSetNames.h"

#include <gtest/gtest.h>

namespace {

using vorne::dialogs::JudgeStyleSetName;
using Verdict = vorne::dialogs::StyleSetNameVerdict;

TEST(StyleSetNames, SavingAndRenamingJudgeEachName) {
  const std::vector<std::string> listed = {"Wide", "Textbook"};
  struct Case {
    const char* name;
    const char* renaming;
    Verdict verdict;
  };
  const Case cases[] = {
      {"Narrow", "", Verdict::kTaken},
      {"", "", Verdict::kEmpty},
      {"wIDE", "", Verdict::kDuplicate},
      {"../x", "", Verdict::kRefused},
      {"a/b", "", Verdict::kRefused},
      {"..", "", Verdict::kRefused},
      {".", "", Verdict::kRefused},
      {"tab\there", "", Verdict::kRefused},
      {"Caf\xC3\xA9", "", Verdict::kTaken},
      {"wide", "Wide", Verdict::kSameAsOld},
      {"TEXTBOOK", "Wide", Verdict::kDuplicate},
      {"Broad", "Wide", Verdict::kTaken},
      {"x\x7f", "Wide", Verdict::kRefused},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JudgeStyleSetName(c.name, listed, c.renaming), c.verdict) << c.name << " / " << c.renaming;
  EXPECT_EQ(JudgeStyleSetName(std::string("a\0b", 3), listed), Verdict::kRefused);
}

}  // namespace
