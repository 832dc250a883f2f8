#include "platform/gfx/Region.h"

#include <gtest/gtest.h>

namespace {

using vorne::IntRect;
using vorne::Region;

TEST(GfxRegion, SetOperationsOnOverlappingRectangles) {
  Region a(IntRect{0, 0, 10, 10});
  Region b(IntRect{5, 5, 15, 15});
  Region u = Region::Union(a, b);
  EXPECT_TRUE(u.Contains(0, 0));
  EXPECT_TRUE(u.Contains(14, 14));
  EXPECT_FALSE(u.Contains(12, 2));
  Region i = Region::Intersect(a, b);
  ASSERT_EQ(i.Rects().size(), 1u);
  EXPECT_EQ(i.Rects()[0], (IntRect{5, 5, 10, 10}));
  Region d = Region::Difference(a, b);
  EXPECT_TRUE(d.Contains(4, 9));
  EXPECT_FALSE(d.Contains(5, 5));
  Region x = Region::Xor(a, b);
  EXPECT_FALSE(x.Contains(7, 7));
  EXPECT_TRUE(x.Contains(12, 12));
  EXPECT_EQ(Region::Xor(a, a), Region());
  EXPECT_EQ(Region::Union(a, Region()), a);
}

TEST(GfxRegion, BandsMergeSoEqualSetsCompareEqual) {
  Region top(IntRect{0, 0, 10, 5});
  Region bottom(IntRect{0, 5, 10, 10});
  EXPECT_EQ(Region::Union(top, bottom), Region(IntRect{0, 0, 10, 10}));
}

TEST(GfxRegion, InsetShrinksAndGrows) {
  Region r(IntRect{0, 0, 10, 8});
  r.Inset(2, 1);
  EXPECT_EQ(r, Region(IntRect{2, 1, 8, 7}));
  r.Inset(-2, -1);
  EXPECT_EQ(r, Region(IntRect{0, 0, 10, 8}));
  Region l = Region::Union(Region(IntRect{0, 0, 10, 4}), Region(IntRect{0, 4, 4, 10}));
  l.Inset(1, 1);
  EXPECT_TRUE(l.Contains(1, 1));
  EXPECT_FALSE(l.Contains(4, 5));
  EXPECT_TRUE(l.Contains(2, 8));
  Region thin(IntRect{0, 0, 2, 10});
  thin.Inset(1, 1);
  EXPECT_TRUE(thin.Empty());
}

}  // namespace
