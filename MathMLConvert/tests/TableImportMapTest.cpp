#include <gtest/gtest.h>

#include "MathMLConvert/tables/CMlEntities.h"

namespace {

constexpr int kWindows = kPlatformWindows;
constexpr int kMac = kPlatformMac;

TEST(TableImportMaps, CodePointLookupsAtTheVersionThresholds) {
  struct Case {
    const char* what;
    int (*lookup)(uint32_t, int, int);
    uint32_t codePoint;
    int platform;
    int version;
    int expected;
  };
  // clang-format off
    const Case cases[] = {
        {"overtilde Mac 554", CMlEntities::GetVariableImportOverId, 0x02DC, kMac, 554, 41},
        {"overtilde Mac 553", CMlEntities::GetVariableImportOverId, 0x02DC, kMac, 553, -1},
        {"overtilde Windows 372", CMlEntities::GetVariableImportOverId, 0x02DC, kWindows, 372, 41},
        {"overtilde Windows 371", CMlEntities::GetVariableImportOverId, 0x02DC, kWindows, 371, -1},
        {"over line", CMlEntities::GetVariableImportOverId, 0x0305, kMac, 440, 23},
        {"under brace", CMlEntities::GetVariableImportUnderId, 0x23DF, kWindows, 200, 16},
        {"under line Windows 199", CMlEntities::GetVariableImportUnderId, 0x2500, kWindows, 199, -1},
        {"wide hat", CMlEntities::GetSymbolImportWideId, 0x2227, kMac, 440, 523},
        {"over arrow Windows 200", CMlEntities::GetVariableImportOverArrowId, 0x2192, kWindows, 200, 30},
        {"over arrow Mac 440", CMlEntities::GetVariableImportOverArrowId, 0x2192, kMac, 440, 30},
        {"over arrow Mac 439", CMlEntities::GetVariableImportOverArrowId, 0x2192, kMac, 439, -1},
        {"harpoon Mac 554", CMlEntities::GetVariableImportOverArrowId, 0x20D1, kMac, 554, 53},
        {"harpoon Mac 553", CMlEntities::GetVariableImportOverArrowId, 0x20D1, kMac, 553, -1},
        {"harpoon Windows 372", CMlEntities::GetVariableImportOverArrowId, 0x20D1, kWindows, 372, 53},
        {"under harpoon Mac 440", CMlEntities::GetVariableImportUnderArrowId, 0x21C1, kMac, 440, 54},
        {"under harpoon Windows 371", CMlEntities::GetVariableImportUnderArrowId, 0x21C1, kWindows, 371, -1},
        {"long arrows share a map", CMlEntities::GetVariableImportUnderLongArrowId, 0x21CC, kMac, 554, 50},
        {"long arrow over", CMlEntities::GetVariableImportOverLongArrowId, 0x2190, kMac, 440, 29},
        {"long arrow both", CMlEntities::GetVariableImportUnderOverLongArrowId, 0x21C4, kMac, 553, -1},
        {"over accent dot", CMlEntities::GetAccentImportOverId, 0x0307, kWindows, 200, 8},
        {"right prime", CMlEntities::GetAccentImportRightSupId, 0x2033, kWindows, 200, 6},
        {"left back prime", CMlEntities::GetAccentImportLeftSupId, 0x2035, kMac, 440, 16},
        {"left prime is not", CMlEntities::GetAccentImportLeftSupId, 0x2032, kMac, 999, -1},
    };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(c.lookup(c.codePoint, c.platform, c.version), c.expected) << c.what;
}

TEST(TableImportMaps, AvailabilityTestsReadRowsWithoutCharacters) {
  EXPECT_TRUE(CMlEntities::CanImportVariableOverLongArrow(45, kMac, 554));
  EXPECT_FALSE(CMlEntities::CanImportVariableOverLongArrow(45, kMac, 553));
  EXPECT_TRUE(CMlEntities::CanImportVariableUnderOverLongArrow(49, kWindows, 372));
  EXPECT_TRUE(CMlEntities::CanImportVariableOverData(42, kWindows, 372));
  EXPECT_FALSE(CMlEntities::CanImportVariableOverData(42, kWindows, 371));
  EXPECT_TRUE(CMlEntities::CanImportVariableUnderArrow(52, kMac, 440));
  EXPECT_FALSE(CMlEntities::CanImportVariableOverArrow(52, kMac, 999));
  EXPECT_TRUE(CMlEntities::CanImportVariableUpperLowerHorizontalOverData(17, kWindows, 372));
  EXPECT_FALSE(CMlEntities::CanImportVariableUpperLowerHorizontalOverData(17, kWindows, 371));
  EXPECT_TRUE(CMlEntities::CanImportVariableUpperLowerHorizontalUnderData(16, kMac, 440));
  EXPECT_TRUE(CMlEntities::CanImportIntegralData(0, 3, kMac, 440));
  EXPECT_TRUE(CMlEntities::CanImportIntegralData(43, 1, kMac, 554));
  EXPECT_FALSE(CMlEntities::CanImportIntegralData(43, 1, kMac, 553));
  EXPECT_FALSE(CMlEntities::CanImportIntegralData(0, 4, kMac, 999));
}

TEST(TableImportMaps, IntegralRecords) {
  st_convertintegraldata data{};
  ASSERT_TRUE(CMlEntities::GetImportIntegralDataByLatex("\\lcircleleftint", kMac, 554, data));
  EXPECT_EQ(data.kind, 43);
  EXPECT_EQ(data.count, 1);
  EXPECT_EQ(data.signFlag, 0);
  EXPECT_STREQ(data.latex, "\\ointclockwise");

  st_convertintegraldata untouched{};
  untouched.kind = 77;
  EXPECT_FALSE(CMlEntities::GetImportIntegralDataByLatex("\\lcircleleftint", kWindows, 371, untouched));
  EXPECT_EQ(untouched.kind, 77);

  ASSERT_TRUE(CMlEntities::GetImportIntegralData(0x222Du, kWindows, 200, data));
  EXPECT_EQ(data.count, 3);
  EXPECT_EQ(data.signFlag, 1);
  ASSERT_TRUE(CMlEntities::GetImportIntegralDataByAsciiMath("oint", kMac, 440, data));
  EXPECT_EQ(data.kind, 1);
  EXPECT_FALSE(CMlEntities::GetImportIntegralDataByLatex("\\INT", kMac, 999, data));
}

TEST(TableImportMaps, BigOperatorRecordsAndSpaces) {
  st_convertsumdata data{};
  EXPECT_FALSE(CMlEntities::GetImportSumDataByAsciiMath("coprod", kMac, 440, data));
  ASSERT_TRUE(CMlEntities::GetImportSumDataByAsciiMath("bigcup", kMac, 440, data));
  EXPECT_EQ(data.symbol, 86);
  ASSERT_TRUE(CMlEntities::GetImportSumDataByLatex("\\coprod", kWindows, 200, data));
  EXPECT_EQ(data.symbol, 145);
  ASSERT_TRUE(CMlEntities::GetImportSumData(0x2211u, kMac, 440, data));
  EXPECT_EQ(data.symbol, 450);
  EXPECT_FALSE(CMlEntities::GetImportSumData(0x2211u, kMac, 439, data));

  int kind = -5;
  ASSERT_TRUE(CMlEntities::GetImportSpaceData(0x2005u, kMac, 440, kind));
  EXPECT_EQ(kind, 8);
  ASSERT_TRUE(CMlEntities::GetImportSpaceData(0x200Bu, kWindows, 200, kind));
  EXPECT_EQ(kind, 0);
  kind = -5;
  EXPECT_FALSE(CMlEntities::GetImportSpaceData(0x2003u, kMac, 999, kind));
  EXPECT_FALSE(CMlEntities::GetImportSpaceData(0x00A0u, kWindows, 199, kind));
  EXPECT_EQ(kind, -5);
}

}  // namespace
