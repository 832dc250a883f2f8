/*
 * Pins exact results of the layout arithmetic helpers and lookup tables, mostly at their edges:
 * saturation, zero divisors and codes outside a table. The table-driven tests stream the input
 * into each check, so a failure names its row. The last test reads the tables shared through CEqn
 * directly, then runs the font tree's compare and free callbacks on items it allocates itself.
 */
#include "model/layout/LayoutMath.h"
#include "model/layout/LayoutTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using namespace vorne::layout;

TEST(LayoutMath, ConversionsSaturateAndNeverLeaveTheIntRange) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  // clang-format off
  struct Case { double in; std::int32_t trunc, round; } cases[] = {
      {2.5, 2, 3}, {-2.5, -2, -3}, {2.49, 2, 2}, {-0.5, 0, -1}, {0.0, 0, 0},
      {1e20, kMax, kMax}, {-1e20, kMin, kMin},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {std::numeric_limits<double>::infinity(), kMax, kMax},
      {-std::numeric_limits<double>::infinity(), kMin, kMin},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Truncation drops the fraction while rounding takes halves away from zero, so -2.5 gives -2
    // and -3, and -0.5 gives 0 and -1. NaN gives 0 both ways.
    EXPECT_EQ(TruncToInt(c.in), c.trunc) << c.in;
    EXPECT_EQ(RoundToInt(c.in), c.round) << c.in;
    EXPECT_EQ(RoundToIntF(static_cast<float>(c.in)), c.round) << c.in;
  }
}

TEST(LayoutMath, DivisionsByZeroGiveZero) {
  EXPECT_EQ(SafeRatio(5.0, 0.0), 0.0);
  EXPECT_EQ(SafeRatio(1.0, 1e-320), 0.0);  // would overflow to infinity
  EXPECT_EQ(SafeRatio(6.0, 3.0), 2.0);
  EXPECT_EQ(SafeIntDiv(7, 0), 0);
  EXPECT_EQ(SafeIntDiv(-7, 2), -3);
  // The true quotient, 2147483648, is one above the int32 maximum, so the result saturates.
  EXPECT_EQ(SafeIntDiv(std::numeric_limits<std::int32_t>::min(), -1), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(AbsDiff(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()),
            std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Low16(0x12345), 0x2345);
  EXPECT_EQ(Low16(0xFFFF), -1);
}

// The last three codes lie outside 0 to 255. 0x10041 has the low byte of 'A' yet must come out
// ordinary, so a code may not be cut to a byte before the lookup.
TEST(LayoutTables, SingleByteClasses) {
  // clang-format off
  struct Case { int code; std::int16_t cls; } cases[] = {
      {'x', kSpacingLetter}, {'Q', kSpacingLetter}, {'7', kSpacingDigit}, {'+', kSpacingBinary},
      {'-', kSpacingBinary}, {0xB1, kSpacingBinary}, {0xD6, kSpacingBinary}, {'|', kSpacingBinary},
      {'=', kSpacingRelation}, {0xAD, kSpacingRelation}, {0xC5, kSpacingRelation},
      {'(', kSpacingOpening}, {'}', kSpacingClosing}, {';', kSpacingPunctuation},
      {'.', kSpacingOrdinary}, {-1, kSpacingOrdinary}, {256, kSpacingOrdinary}, {0x10041, kSpacingOrdinary},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(PartRelationClass(c.code), c.cls) << c.code;
}

// Selectors such as -3 and 1000 are answered too, with 8 on both sides.
TEST(LayoutTables, TemplateSides) {
  // clang-format off
  struct Case { int t; std::int16_t l, r; } cases[] = {
      {0, 5, 6}, {2, 5, 6}, {5, 8, 8}, {14, 8, 8}, {15, 0, 8}, {18, 8, 0}, {23, 0, 0},
      {24, 1, 0}, {39, 1, 0}, {40, 4, 4}, {43, 8, 8}, {51, 0, 0}, {57, 8, 8}, {59, 1, 0},
      {62, 8, 8}, {63, 8, 8}, {-3, 8, 8}, {1000, 8, 8},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(TemplateRelationSides(c.t).left, c.l) << c.t;
    EXPECT_EQ(TemplateRelationSides(c.t).right, c.r) << c.t;
  }
}

TEST(LayoutTables, ScriptWeightsAndGreekMap) {
  EXPECT_EQ(SuperScriptWeight('x', 2), 0.5f);
  EXPECT_EQ(SuperScriptWeight('x', 6), 0.0f);
  EXPECT_EQ(SubScriptWeight('x', 6), 0.5f);
  EXPECT_EQ(SubScriptWeight('L', 6), 0.0f);
  EXPECT_EQ(SubScriptWeight('Z', 7), 0.0f);
  EXPECT_EQ(SubScriptWeight('x', 8), 0.0f);
  EXPECT_EQ(SubScriptWeight(300, 6), 0.0f);
  EXPECT_EQ(ScriptWeightFaceColumn(0x83), 3);
  EXPECT_EQ(ScriptWeightFaceColumn(4), -1);
  EXPECT_EQ(GreekCodeMap(0x43), 0x47);
  EXPECT_EQ(GreekCodeMap(0x59), 0xA1);
  EXPECT_EQ(GreekCodeMap(0x41), 0x41);
  // A code too large for a byte comes back unchanged.
  EXPECT_EQ(GreekCodeMap(0x1234), 0x1234);
}

#include "model/CEqn.h"
#include "model/layout/FontTreeItems.h"

TEST(LayoutTables, SharedTablesAndFontTreeCallbacks) {
  EXPECT_EQ(CEqn::m_EqTempRelationTbl[0][0], 5);
  EXPECT_EQ(CEqn::m_EqTempRelationTbl[63][1], 8);
  EXPECT_EQ(CEqn::m_SubScriptWeightTbl[std::uint8_t{'x'}][6], 0.5f);
  EXPECT_EQ(CEqn::m_SuperScriptWeightTbl[std::uint8_t{'x'}][2], 0.5f);
  EXPECT_EQ(CEqn::m_GreekCodeMapTbl[0x7E], 0x77);

  auto* a = new EQ_FONT_ITEM{5, HString("QXa Century")};
  auto* b = new EQ_FONT_ITEM{0xFFFFFFFFu, HString("QXa Arrow")};
  EXPECT_EQ(__rb_font_cmp_index(a, b), -1);  // unsigned comparison
  EXPECT_EQ(__rb_font_cmp_index(b, a), 1);
  EXPECT_EQ(__rb_font_cmp_index(a, nullptr), 0);
  // By name the order is the reverse of the index order: "QXa Century" sorts after "QXa Arrow",
  // though a has the smaller index.
  EXPECT_EQ(__rb_font_cmp_name(a, b), 1);
  EXPECT_EQ(__rb_font_cmp_name(a, a), 0);
  __rb_font_free(a);
  __rb_font_free(b);
  // The free callback has to accept null as well.
  __rb_font_free(nullptr);
}
