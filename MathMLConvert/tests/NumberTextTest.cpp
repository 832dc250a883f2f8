#include <gtest/gtest.h>

#include "MathMLConvert/core/NumberText.h"

TEST(NumberText, LeadingNumberReadsAsTheCLibraryDoes) {
  struct Case {
    const char* text;
    double value;
  };
  for (const Case& c : {Case{"2.5em", 2.5}, Case{" \t-0.25", -0.25}, Case{"+3pt", 3}, Case{"1e2e", 100}, Case{"em", 0},
                        Case{"", 0}, Case{"-", 0},
                        // A second sign leaves no number (the digit reader takes a minus of its own).
                        Case{"--2e2e", 0}, Case{"+-5", 0}, Case{"-+5", 0}, Case{"++5", 0}})
    EXPECT_EQ(ParseLeadingDouble(c.text), c.value) << c.text;
}
