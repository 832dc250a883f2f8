/*
 * Checks lengths converted between units by way of points, the text written for each unit, and the
 * copy of a wide rectangle into the platform's 16-bit one.
 */
#include "foundation/HRect.h"
#include "foundation/HUnit.h"

#include <gtest/gtest.h>

namespace {

TEST(HUnit, ToPointAndConvert) {
  // A percentage is taken of the argument, 50% of 12; the absolute units below ignore it, so they
  // pass 0.
  EXPECT_FLOAT_EQ(HUnit(kUnitPercent, 50).to_point(12), 6);
  EXPECT_EQ(HUnit(kUnitQ, 14).to_point(0), static_cast<float>(14 * 0.708661));
  EXPECT_EQ(HUnit(kUnitMillimetre, 3).to_point(0), static_cast<float>(3 * 2.83465));
  EXPECT_FLOAT_EQ(HUnit(kUnitInch, 2).to_point(0), 144);
  EXPECT_FLOAT_EQ(HUnit(kUnitPica, 2).to_point(0), 24);
  EXPECT_FLOAT_EQ(HUnit(9, 2).to_point(0), 0);
  HUnit d;
  EXPECT_EQ(d.m_Unit, kUnitPoint);
  EXPECT_EQ(float(d.m_Value), 0);

  HUnit ten(kUnitPoint, 10);
  // 10 / 12 * 100 gives 83.3333.
  ten.convert_unit(kUnitPercent, 0);  // base 0 falls back to 12
  EXPECT_EQ(ten.m_Unit, kUnitPercent);
  EXPECT_NEAR(float(ten.m_Value), 83.3333, 1e-3);

  HUnit inch(kUnitInch, 1);
  // An unknown target unit falls back to points, so one inch becomes 72.
  inch.convert_unit(9, 12);
  EXPECT_EQ(inch.m_Unit, kUnitPoint);
  EXPECT_FLOAT_EQ(float(inch.m_Value), 72);

  HUnit mm(kUnitMillimetre, 10);
  mm.convert_unit(kUnitQ, 12);
  // 28.3465 points divided by 0.708661 is slightly over 40, hence the tolerance.
  EXPECT_NEAR(float(mm.m_Value), 40, 1e-3);
}

TEST(HUnit, UnitStrings) {
  struct Case {
    char unit;
    const char* text;
  };
  const Case cases[] = {{1, "%"}, {2, "pt"}, {3, "\x8B\x89"}, {4, "mm"}, {5, "in"}, {6, "pc"}, {0, " "}, {7, " "}};
  for (const auto& c : cases) {
    char out[4] = {'?', '?', '?', '?'};
    HUnit(c.unit, 1).get_unit_string(out);
    EXPECT_STREQ(out, c.text) << int(c.unit);
  }
  HUnit().get_unit_string(nullptr);
}

TEST(HRect, PlatformRectCutsTo16Bits) {
  HRect r{70000, 1, 2, 3};
  vorne::Rect q;
  r.get_qd_rect(q);
  // 70000 does not fit and wraps to 70000 - 65536 = 4464.
  EXPECT_EQ(q.left, static_cast<std::int16_t>(70000));
  EXPECT_EQ(q.top, 1);
  EXPECT_EQ(q.right, 2);
  EXPECT_EQ(q.bottom, 3);
  EXPECT_TRUE((HRect{1, 2, 3, 4} == HRect{1, 2, 3, 4}));
  EXPECT_FALSE((HRect{1, 2, 3, 4} == HRect{1, 2, 3, 5}));
  EXPECT_TRUE((HPoint{1, 2} != HPoint{2, 1}));
  EXPECT_TRUE((HPoint{1, 2} == HPoint{1, 2}));
}

}  // namespace
