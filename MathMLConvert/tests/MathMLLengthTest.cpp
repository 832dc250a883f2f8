// Sizes in MathML carry only units MathML has: the editor's Q and "inch"
// are written as the same length in millimetres and inches.
#include <gtest/gtest.h>

#include "MathMLConvert/mathml/MathMLLength.h"

namespace {

TEST(MathMLLength, EveryUnitIsOneMathMLHas) {
  const struct {
    double value;
    const char* unit;
    const char* text;
  } cases[] = {
      {14, "q", "3.5mm"},   {13, "q", "3.25mm"}, {9.5, "q", "2.375mm"}, {0.1, "q", "0.025mm"}, {1, "inch", "1.0in"},
      {12, "pt", "12.0pt"}, {12, "", "12.0pt"},  {2.5, "mm", "2.5mm"},  {1.5, "pc", "1.5pc"},  {1.3, "em", "1.3em"},
  };
  for (const auto& c : cases) EXPECT_EQ(vorne::mathml::LengthText(c.value, c.unit), c.text) << c.value << c.unit;
}

}  // namespace
