// Lengths past what an equation holds, and line breaks that end a formula.
#include <gtest/gtest.h>

#include "MathMLConvert/tests/LatexTestSupport.h"

namespace {

TEST(LatexLengths, HugeLengthsAreShortenedToTheLargestOffsetWithAWarning) {
  const LatexDumpCase cases[] = {
      {R"~(x\kern 99999999pt z)~", 1,
       R"~(Character "x"
Character "z" {nudge=32767,0 font="QXTimes"}
The length is too large and was shortened : \kern
)~"},
      {R"~(x\kern -99999999pt z)~", 1,
       R"~(Character "x"
Character "z" {nudge=-32767,0 font="QXTimes"}
The length is too large and was shortened : \kern
)~"},
      {R"~(\raise 99999999pt\hbox{$w$})~", 1,
       R"~(Character "w" {nudge=0,-32767 font="QXTimes"}
The length is too large and was shortened : \raise
)~"},
      {R"~(\raise -99999999pt\hbox{$w$})~", 1,
       R"~(Character "w" {nudge=0,32767 font="QXTimes"}
The length is too large and was shortened : \raise
)~"},
      // Two kerns in a row, each at the bound, stay within it together.
      {R"~(x\kern 99999999pt\kern 99999999pt z)~", 1,
       R"~(Character "x"
Character "z" {nudge=32767,0 font="QXTimes"}
The length is too large and was shortened : \kern
The length is too large and was shortened : \kern
The length is too large and was shortened : \kern
)~"},
      // No space of the editor's is that wide: the command is said, not read.
      {R"~(a\hspace{99999999pt}b)~", 1,
       R"~(Character "a"
Character "b"
The Command was ignored : \hspace
)~"},
      // A space narrower than every one of the editor's is its narrowest.
      {R"~(a\hspace{-99999999pt}b)~", 1,
       R"~(Character "a"
Space 23
Character "b"
)~"},
  };
  ExpectLatexDumps(cases);
}

TEST(LatexLineBreaks, ABreakAtTheEndEndsTheLineAndAddsNone) {
  struct Case {
    const char* withBreak;
    const char* without;
  };
  const Case cases[] = {
      {R"~(x\\)~", "x"},
      {R"~(x \\ )~", "x"},
      {R"~(a\\b\\)~", R"~(a\\b)~"},
      {R"~($x\\$)~", "$x$"},
      {R"~(\begin{aligned}a&=b\\c&=d\\\end{aligned})~", R"~(\begin{aligned}a&=b\\c&=d\end{aligned})~"},
  };
  for (const Case& c : cases) {
    const LatexReadResult broken = ReadLatexText(c.withBreak);
    const LatexReadResult plain = ReadLatexText(c.without);
    ASSERT_TRUE(broken.ok) << c.withBreak;
    ASSERT_TRUE(plain.ok) << c.without;
    EXPECT_EQ(broken.dump, plain.dump) << c.withBreak;
    EXPECT_EQ(broken.warnings, plain.warnings) << c.withBreak;
  }
}

}  // namespace
