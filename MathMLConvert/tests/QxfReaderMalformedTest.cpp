// Texts that are not whole equations are refused, never read in part: a
// block or group the text ends inside, and a NUL byte with text after it.
#include <gtest/gtest.h>

#include "MathMLConvert/tests/QxfReaderCaseSupport.h"

namespace {

TEST(QxfReaderMalformed, UnclosedGroupsAndInnerNulsAreRefused) {
  const std::string whole = QxfText("\\B{\\C(x)\\C(y)}");
  const struct {
    const char* name;
    std::string text;
    const char* function;
  } cases[] = {
      {"content block never closes", whole.substr(0, whole.rfind('}')), "CMlQxfLtx::ReadQxf"},
      {"setting block never closes",
       "\\INFORMATION{\\CREATOR(Quorvitex Vorne for InDesign Mac v9.6J)}\\CONTENT{\\B{\\C(x)}}\\SETTING{\\SIZE(0,2,12)",
       "CMlQxfLtx::ReadQxf"},
      {"box never closes", QxfText("\\B{\\C(x)\\B{\\C(y)}"), "CMlQxfLtx::ReadQxf"},
      {"parameter list never closes", QxfText("\\B{\\C(x}"), "CMlQxfLtx::GetCommandInfo"},
      {"NUL inside the content", whole.substr(0, whole.find("\\C(y)")) + '\0' + whole.substr(whole.find("\\C(y)")),
       "CMlQxfLtx::ReadQxf"},
  };
  for (const auto& c : cases) {
    const QxfReadOutcome outcome = ReadWith<CMlQxfLtx>(c.text);
    EXPECT_FALSE(outcome.ok) << c.name;
    EXPECT_EQ(outcome.code, 3) << c.name;
    EXPECT_EQ(outcome.function, c.function) << c.name;
  }
  // NULs that only pad the end are not text.
  const QxfReadOutcome padded = ReadWith<CMlQxfLtx>(whole + std::string(3, '\0'));
  EXPECT_TRUE(padded.ok);
  EXPECT_EQ(ContentDump(padded), ContentDump(ReadWith<CMlQxfLtx>(whole)));
}

}  // namespace
