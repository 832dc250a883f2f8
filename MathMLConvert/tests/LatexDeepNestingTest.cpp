// Chains of commands whose argument is the next command ("^^^^x",
// "\sqrt\sqrt x") nest as deep as they are long: past the formula nesting
// limit the reader refuses them with its error instead of recursing until
// the stack runs out.
#include <gtest/gtest.h>

#include <string>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/tests/LatexTestSupport.h"
#include "platform/core/Limits.h"

namespace {

std::string Repeated(const std::string& unit, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += unit;
  return text;
}

TEST(LatexDeepNesting, ChainsPastTheLimitAreRefusedAndShortOnesRead) {
  struct Chain {
    const char* name;
    const char* before;  // after the opening "$"
    const char* unit;
    const char* after;  // before the closing "$"
    bool shortReads;    // whether a chain well within the limit is an equation
  };
  // clang-format off
  const Chain chains[] = {
      {"superscripts", "x", "^", "", false},
      {"subscripts", "x", "_", "", false},
      {"square roots", "", "\\sqrt ", "x", true},
      {"fractions", "", "\\frac ", "12", true},
      {"texts", "", "\\text ", "x", false},
      {"overlines", "", "\\overline ", "x", true},
      {"braces", "", "{", "x", false},
  };
  // clang-format on
  // The recipe that took the process down, and a chain just past the limit.
  const int tooDeep[] = {10000, vorne::limits::kMaxFormulaNesting + 1};
  for (const Chain& c : chains) {
    for (int count : tooDeep) {
      const LatexReadResult deep = ReadLatexText(std::string("$") + c.before + Repeated(c.unit, count) + c.after + "$");
      EXPECT_FALSE(deep.ok) << c.name << " x" << count;
      EXPECT_EQ(deep.error, kMlErrorIllegalLatex) << c.name << " x" << count;
    }
    if (c.shortReads) {
      const LatexReadResult shallow = ReadLatexText(std::string("$") + c.before + Repeated(c.unit, 20) + c.after + "$");
      EXPECT_TRUE(shallow.ok) << c.name << ": " << shallow.errorFunction;
    }
  }
}

// A refused read leaves nothing behind: the next text on the same thread reads.
TEST(LatexDeepNesting, ARefusalDoesNotOutliveItsRead) {
  EXPECT_FALSE(ReadLatexText("$x" + Repeated("^", 10000) + "$").ok);
  const LatexReadResult next = ReadLatexText("$\\sqrt{x}+\\frac12$");
  EXPECT_TRUE(next.ok) << next.errorFunction;
}

// Reads on one thread share what they keep for speed, never what they read:
// a formula read after long, deep, refused and unfinished reads reads as it
// did first.
TEST(LatexDeepNesting, EarlierReadsOnTheThreadChangeNoLaterRead) {
  const std::string formula = "$\\frac{a+b}{\\sqrt{x^2_{i}}} \\left( y \\right) \\text{if } z'$";
  const LatexReadResult first = ReadLatexText(formula);
  ASSERT_TRUE(first.ok) << first.errorFunction;
  EXPECT_TRUE(ReadLatexText("$" + Repeated("x+", 600) + "$").ok);
  EXPECT_TRUE(
      ReadLatexText("$" + Repeated("{a b c d e f g h i j k l m n o p q r s t ", 40) + Repeated("}", 40) + "$").ok);
  EXPECT_FALSE(ReadLatexText("$x" + Repeated("^", 10000) + "$").ok);
  EXPECT_FALSE(ReadLatexText("$\\frac{a}{b} \\hspace{wide} c$").ok);
  const LatexReadResult again = ReadLatexText(formula);
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(again.dump, first.dump);
}

}  // namespace
