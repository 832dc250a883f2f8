// The layout's polygon width and the drawn polygon follow one angle rule.
#include "model/layout/PolygonWidth.h"
#include "platform/gfx/Polygons.h"

#include <gtest/gtest.h>

namespace {

TEST(GfxPolygon, WidthOfRegularPolygons) {
  EXPECT_EQ(GetPolygonWidth(10, kPolygonApexUp, 5), 20);
  EXPECT_EQ(GetPolygonWidth(10, kPolygonApexDown, 6), 18);
  EXPECT_EQ(GetPolygonWidth(7, 0, 3), 11);
  EXPECT_EQ(GetPolygonWidth(0, kPolygonApexUp, 5), 0);
  EXPECT_EQ(GetPolygonWidth(10, kPolygonApexUp, 0), 0);
  EXPECT_EQ(GetPolygonWidth(10, kPolygonApexUp, -2), 0);
}

}  // namespace
