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

}  // namespace
