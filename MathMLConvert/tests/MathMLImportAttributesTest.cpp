/*
 * Feeds single attribute values straight to the static readers of CMlMathML, with no MathML
 * document around them. The tables pin how odd values fall back as much as how good ones read.
 */
#include <gtest/gtest.h>

#include "MathMLConvert/mathmlimport/CMlMathML.h"

TEST(MathMLImportAttributes, SizesWithUnits) {
  struct Case {
    const char* value;
    double size;
    const char* unit;
  };
  const Case cases[] = {
      {"150%", 18, "pt"}, {"2em", 24, "pt"},      {"big", 0, "big"},
      {"12", 12, ""},     {"1.5.2pt", 1.5, "pt"}, {"-3pt", 0, "-3pt"},
  };
  for (const Case& c : cases) {
    CMlAttribute attribute;
    // The preset size is the base of relative values: 150% of 12 is 18 and 2em is 24, both kept in
    // pt. A plain "12" clears the unit, and "-3pt" yields size 0 with the whole text as unit.
    attribute.m_dSize = 12;
    attribute.m_strSizeUnit = "pt";
    CMlMathML::GetUnit(c.value, attribute);
    EXPECT_DOUBLE_EQ(attribute.m_dSize, c.size) << c.value;
    EXPECT_EQ(attribute.m_strSizeUnit, c.unit) << c.value;
  }
}

// Three digits are doubled, so "#f00" equals "#FF0000"; of more than six the last six count, and
// reading stops at the first character that is no hex digit. An unmatched name gives 0, the same
// value as black.
TEST(MathMLImportAttributes, Colours) {
  struct Case {
    const char* value;
    std::uint32_t rgb;
  };
  // clang-format off
  const Case cases[] = {
      {"#FF0000", 0xFF0000}, {"#f00", 0xFF0000}, {"Red", 0}, {"teal", 0x008080}, {"#", 0},
      {"#123456789", 0x456789}, {"#12zz", 0x12},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(CMlMathML::GetAttributeColor(c.value), c.rgb) << c.value;
}

TEST(MathMLImportAttributes, TextHelpers) {
  EXPECT_EQ(CMlMathML::RemoveSpace("\nx \r"), "x");
  // A tab is kept, unlike blanks and line ends.
  EXPECT_EQ(CMlMathML::RemoveSpace("\tx"), "\tx");
  EXPECT_EQ(CMlMathML::RemoveSpace(" \n "), "");
  EXPECT_EQ(CMlMathML::SeparateAttrValue("left  center right"), (std::vector<std::string>{"left", "center", "right"}));
  EXPECT_EQ(CMlMathML::SeparateAttrValue("  "), std::vector<std::string>{});
}
