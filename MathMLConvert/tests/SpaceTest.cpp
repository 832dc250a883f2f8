#include <gtest/gtest.h>

#include "MathMLConvert/tree/CMlSpace.h"

TEST(MlSpace, TableTextsByKind) {
  CMlSpace space(4);
  EXPECT_EQ(space.m_strWidth, "0.5em");
  EXPECT_EQ(CMlSpace::GetLatexSpace(9), "\\,");
  EXPECT_EQ(CMlSpace::GetWikiSpace(4), "\\,\\,\\,");
  EXPECT_EQ(CMlSpace::GetAsciiMathSpaceCount(13), 1);
  CMlSpace unknown(99);
  EXPECT_EQ(unknown.m_strWidth, "");
  EXPECT_EQ(unknown.GenerateQxf(st_import_param{}), "\\SP(99)");
}

TEST(MlSpace, Lookups) {
  struct Case {
    const char* what;
    int kind;
    int expected;
  };
  EXPECT_EQ(CMlSpace::GetEqSpace("0.33em", 1, 960), 3);
  EXPECT_EQ(CMlSpace::GetEqSpace("0.06em", 0, 750), -1);
  EXPECT_EQ(CMlSpace::GetEqSpace("1pt", 1, 430), -1);
  EXPECT_EQ(CMlSpace::GetEqSpace("1pt", 2, 960), -1);  // no such platform
  EXPECT_EQ(CMlSpace::GetEqSpaceByLatex("~", 1, 960), 12);
  EXPECT_EQ(CMlSpace::GetEqSpaceByLatex("\\ ", 1, 960), 12);
  EXPECT_EQ(CMlSpace::GetEqSpaceByLatex("\\quad", 1, 960), 13);
  EXPECT_EQ(CMlSpace::GetEqSpaceByLatex("\\hspace{2pt}", 0, 750), -1);
  EXPECT_EQ(CMlSpace::GetEqSpaceByLatex("\\hspace{2pt}", 1, 440), 15);

  struct SizeCase {
    const char* size;
    const char* unit;
    int platform;
    int expected;
  };
  for (const SizeCase& c : {SizeCase{"0.2", "em", 1, 8}, SizeCase{"0.05", "em", 0, 7}, SizeCase{"0.05", "em", 1, 25},
                            SizeCase{"0.25", "em", 1, 8}, SizeCase{"1.5", "pt", 0, -1}, SizeCase{"1.5", "pt", 1, 15},
                            SizeCase{"2", "ex", 1, -1}, SizeCase{"5", "em", 1, -1}, SizeCase{"abc", "pt", 0, 1}})
    EXPECT_EQ(CMlSpace::GetEqSpaceBySize(c.size, c.unit, c.platform, 960), c.expected) << c.size << c.unit;
}
