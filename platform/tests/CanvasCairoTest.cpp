#include "platform/gfx/CairoCanvas.h"

#include <gtest/gtest.h>

namespace {

using vorne::CairoCanvas;
using vorne::MakeRect;
using vorne::RGBColor;

bool IsBlack(const RGBColor& c) { return c == vorne::kBlackColor; }
bool IsWhite(const RGBColor& c) { return c == vorne::kWhiteColor; }

TEST(CanvasCairo, PenHangsBelowAndRightOfItsPath) {
  CairoCanvas c(20, 20);
  ASSERT_TRUE(c.Valid());
  c.MoveTo(2, 2);
  c.LineTo(8, 2);
  for (int x = 2; x <= 8; ++x) EXPECT_TRUE(IsBlack(c.GetPixel(x, 2))) << x;
  EXPECT_TRUE(IsWhite(c.GetPixel(1, 2)));
  EXPECT_TRUE(IsWhite(c.GetPixel(9, 2)));
  EXPECT_TRUE(IsWhite(c.GetPixel(5, 1)));
  EXPECT_TRUE(IsWhite(c.GetPixel(5, 3)));
  c.PenSize(2, 2);
  c.MoveTo(10, 10);
  c.LineTo(10, 14);
  EXPECT_TRUE(IsBlack(c.GetPixel(11, 15)));
  EXPECT_TRUE(IsWhite(c.GetPixel(12, 15)));
  EXPECT_TRUE(IsWhite(c.GetPixel(10, 16)));
}

// A level or upright line is put on its whole pixels without a mask: it
// must leave the pixels the pen swept along the same segment as a framed
// polygon leaves, whose outline is rasterised, through pattern, mode, clip
// and origin alike.
TEST(CanvasCairo, LevelAndUprightLinesInkWhatTheSweptPenCovers) {
  struct Case {
    short fromH, fromV, toH, toV, penWidth, penHeight;
    vorne::Pattern pattern;
    short mode;
  };
  // clang-format off
  const Case cases[] = {
      {2, 3, 17, 3, 1, 1, vorne::kBlackPattern, vorne::patCopy},   // level, left to right
      {17, 5, 2, 5, 2, 3, vorne::kBlackPattern, vorne::patCopy},   // level, right to left, a tall pen
      {6, 1, 6, 18, 3, 1, vorne::kGrayPattern, vorne::patCopy},    // upright through a pattern
      {9, 18, 9, 0, 1, 2, vorne::kBlackPattern, vorne::patXor},    // upright, bottom to top, inverting
      {4, 4, 4, 4, 2, 2, vorne::kLightGrayPattern, vorne::patOr},  // a point: the pen's rectangle
      {-3, 8, 30, 8, 1, 1, vorne::kBlackPattern, vorne::notPatCopy},  // past both sides of the image
  };
  // clang-format on
  for (const Case& k : cases) {
    CairoCanvas line(20, 20), outline(20, 20);
    for (CairoCanvas* c : {&line, &outline}) {
      c->RGBForeColor(RGBColor{0x2000, 0x4000, 0x8000});
      c->PaintRect(MakeRect(0, 0, 10, 20));  // something under the ink for the modes to act on
      c->RGBForeColor(vorne::kBlackColor);
      c->SetOrigin(-1, 1);
      c->ClipRect(MakeRect(0, -1, 15, 16));
      c->PenSize(k.penWidth, k.penHeight);
      c->PenPat(k.pattern);
      c->PenMode(k.mode);
    }
    line.MoveTo(k.fromH, k.fromV);
    line.LineTo(k.toH, k.toV);
    vorne::Polygon segment;
    segment.points = {vorne::Point{k.fromV, k.fromH}, vorne::Point{k.toV, k.toH}};
    outline.FramePoly(&segment);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(line.GetPixel(x, y), outline.GetPixel(x, y))
            << "line " << k.fromH << "," << k.fromV << " to " << k.toH << "," << k.toV << " at " << x << "," << y;
  }
}

TEST(CanvasCairo, FrameStaysInsideTheRectangle) {
  CairoCanvas c(20, 20);
  c.PenSize(2, 1);
  c.FrameRect(MakeRect(2, 3, 12, 9));
  EXPECT_TRUE(IsBlack(c.GetPixel(2, 3)));
  EXPECT_TRUE(IsBlack(c.GetPixel(3, 5)));  // left edge two wide
  EXPECT_TRUE(IsWhite(c.GetPixel(4, 5)));
  EXPECT_TRUE(IsBlack(c.GetPixel(11, 8)));  // bottom-right pixel inside
  EXPECT_TRUE(IsWhite(c.GetPixel(12, 8)));
  EXPECT_TRUE(IsWhite(c.GetPixel(11, 9)));
}

TEST(CanvasCairo, ExclusiveOrTwiceRestoresAndInvertFlips) {
  CairoCanvas c(16, 16);
  c.RGBForeColor(RGBColor{0xFFFF, 0, 0});
  c.PaintRect(MakeRect(0, 0, 8, 16));
  c.PenMode(vorne::patXor);
  c.PaintRect(MakeRect(4, 4, 12, 12));
  EXPECT_EQ(c.GetPixel(5, 5), (RGBColor{0, 0xFFFF, 0xFFFF}));
  EXPECT_TRUE(IsBlack(c.GetPixel(9, 5)));
  c.PaintRect(MakeRect(4, 4, 12, 12));
  EXPECT_EQ(c.GetPixel(5, 5), (RGBColor{0xFFFF, 0, 0}));
  EXPECT_TRUE(IsWhite(c.GetPixel(9, 5)));
  c.InvertRect(MakeRect(10, 10, 12, 12));
  EXPECT_TRUE(IsBlack(c.GetPixel(10, 10)));
}

TEST(CanvasCairo, PatternsModesEraseAndClip) {
  CairoCanvas c(16, 16);
  c.FillRect(MakeRect(0, 0, 8, 8), vorne::kGrayPattern);
  EXPECT_TRUE(IsBlack(c.GetPixel(0, 0)));
  EXPECT_TRUE(IsWhite(c.GetPixel(1, 0)));
  EXPECT_TRUE(IsBlack(c.GetPixel(1, 1)));
  c.PenPat(vorne::kGrayPattern);
  c.PenMode(vorne::patOr);
  c.RGBForeColor(RGBColor{0, 0, 0xFFFF});
  c.PaintRect(MakeRect(0, 0, 2, 2));
  EXPECT_EQ(c.GetPixel(0, 0), (RGBColor{0, 0, 0xFFFF}));
  EXPECT_TRUE(IsWhite(c.GetPixel(1, 0)));  // pattern-or leaves clear bits alone
  c.RGBBackColor(RGBColor{0, 0xFFFF, 0});
  c.EraseRect(MakeRect(0, 0, 16, 1));
  EXPECT_EQ(c.GetPixel(3, 0), (RGBColor{0, 0xFFFF, 0}));
  c.RGBBackColor(vorne::kWhiteColor);
  c.PenNormal();
  c.RGBForeColor(vorne::kBlackColor);
  c.ClipRect(MakeRect(10, 10, 12, 12));
  c.PaintRect(MakeRect(8, 8, 16, 16));
  EXPECT_TRUE(IsBlack(c.GetPixel(10, 10)));
  EXPECT_TRUE(IsWhite(c.GetPixel(12, 12)));
  EXPECT_TRUE(IsWhite(c.GetPixel(9, 9)));
}

TEST(CanvasCairo, OriginShiftsLocalCoordinates) {
  CairoCanvas c(10, 10);
  c.SetOrigin(100, 50);
  c.PaintRect(MakeRect(101, 51, 103, 53));
  EXPECT_TRUE(IsBlack(c.GetPixel(1, 1)));
  EXPECT_TRUE(IsWhite(c.GetPixel(3, 3)));
}

TEST(CanvasCairo, OvalsArcsRegionsAndTextLeaveInk) {
  CairoCanvas c(60, 60);
  c.PaintOval(MakeRect(0, 0, 20, 20));
  EXPECT_TRUE(IsBlack(c.GetPixel(10, 10)));
  EXPECT_TRUE(IsWhite(c.GetPixel(0, 0)));
  c.PaintArc(MakeRect(20, 0, 40, 20), 0, 90);  // the upper right quarter
  EXPECT_TRUE(IsBlack(c.GetPixel(34, 5)));
  EXPECT_TRUE(IsWhite(c.GetPixel(25, 15)));
  vorne::Region r =
      vorne::Region::Union(vorne::Region(vorne::IntRect{40, 0, 50, 10}), vorne::Region(vorne::IntRect{40, 10, 45, 20}));
  c.FrameRgn(&r);
  EXPECT_TRUE(IsBlack(c.GetPixel(49, 5)));
  EXPECT_TRUE(IsWhite(c.GetPixel(42, 5)));
  c.TextSize(24);
  c.MoveTo(5, 50);
  c.DrawText("H", 0, 1);
  int ink = 0;
  for (int y = 25; y < 55; ++y)
    for (int x = 0; x < 30; ++x) ink += IsWhite(c.GetPixel(x, y)) ? 0 : 1;
  EXPECT_GT(ink, 20);
}

void Slant(CairoCanvas& c, short x, short y, short toH, short toV) {
  c.MoveTo(x, y);
  c.LineTo(toH, toV);
}

vorne::Polygon Triangle(short x, short y) {
  auto at = [&](int h, int v) { return vorne::Point{static_cast<short>(y + v), static_cast<short>(x + h)}; };
  return vorne::Polygon{MakeRect(x, y, x + 9, y + 7), {at(4, 0), at(9, 7), at(0, 3), at(4, 0)}};
}

// A slanted line or a curved shape keeps its coverage for when it is drawn
// again elsewhere. Drawn twice at whole-pixel offsets, after shapes that
// differ from it by one measure only, it must leave the pixels it leaves when
// its outline is filled afresh (a clip of two rectangles, the whole image but
// for a corner pixel, keeps its coverage from being kept).
TEST(CanvasCairo, KeptOutlineCoverageMatchesAFreshFill) {
  using Draw = void (*)(CairoCanvas&, short, short);
  struct Case {
    const char* name;
    Draw draw;
  };
  const Case cases[] = {
      {"thin slant", [](CairoCanvas& c, short x, short y) { Slant(c, x, y, x + 9, y + 5); }},
      {"wider pen",
       [](CairoCanvas& c, short x, short y) {
         c.PenSize(2, 1);
         Slant(c, x, y, x + 9, y + 5);
       }},
      {"taller pen",
       [](CairoCanvas& c, short x, short y) {
         c.PenSize(1, 3);
         Slant(c, x, y, x + 9, y + 5);
       }},
      {"steeper", [](CairoCanvas& c, short x, short y) { Slant(c, x, y, x + 9, y + 6); }},
      {"oval painted", [](CairoCanvas& c, short x, short y) { c.PaintOval(MakeRect(x, y, x + 11, y + 7)); }},
      {"oval framed", [](CairoCanvas& c, short x, short y) { c.FrameOval(MakeRect(x, y, x + 11, y + 7)); }},
      {"oval thick",
       [](CairoCanvas& c, short x, short y) {
         c.PenSize(2, 2);
         c.FrameOval(MakeRect(x, y, x + 11, y + 7));
       }},
      {"oval wider", [](CairoCanvas& c, short x, short y) { c.FrameOval(MakeRect(x, y, x + 12, y + 7)); }},
      {"arc", [](CairoCanvas& c, short x, short y) { c.FrameArc(MakeRect(x, y, x + 11, y + 9), 0, 90); }},
      {"arc turned", [](CairoCanvas& c, short x, short y) { c.FrameArc(MakeRect(x, y, x + 11, y + 9), 90, 90); }},
      {"arc longer", [](CairoCanvas& c, short x, short y) { c.FrameArc(MakeRect(x, y, x + 11, y + 9), 0, 135); }},
      {"round box", [](CairoCanvas& c, short x, short y) { c.FrameRoundRect(MakeRect(x, y, x + 12, y + 9), 6, 6); }},
      {"rounder box", [](CairoCanvas& c, short x, short y) { c.FrameRoundRect(MakeRect(x, y, x + 12, y + 9), 8, 6); }},
      {"polygon framed",
       [](CairoCanvas& c, short x, short y) {
         vorne::Polygon p = Triangle(x, y);
         c.FramePoly(&p);
       }},
      {"polygon painted",
       [](CairoCanvas& c, short x, short y) {
         vorne::Polygon p = Triangle(x, y);
         c.PaintPoly(&p);
       }},
  };
  constexpr short kAt = 4, kThenH = 21, kThenV = 17;
  for (const Case& k : cases) {
    CairoCanvas fresh(40, 30), kept(40, 30);
    vorne::Region split = vorne::Region::Difference(vorne::Region(vorne::IntRect{0, 0, 40, 30}),
                                                    vorne::Region(vorne::IntRect{39, 29, 40, 30}));
    fresh.SetClip(&split);
    k.draw(fresh, kAt, kAt);
    k.draw(kept, kThenH, kThenV);
    kept.PenNormal();
    k.draw(kept, kAt, kAt);
    int ink = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x) {
        const RGBColor want = fresh.GetPixel(x, y);
        ink += IsWhite(want) ? 0 : 1;
        ASSERT_EQ(kept.GetPixel(x, y), want) << k.name << " at " << x << "," << y;
        ASSERT_EQ(kept.GetPixel(x + kThenH - kAt, y + kThenV - kAt), want) << k.name << " moved, at " << x << "," << y;
      }
    EXPECT_GT(ink, 0) << k.name;
  }
}

TEST(CanvasCairo, CopyBitsCopiesAndOrs) {
  CairoCanvas a(10, 10), b(10, 10);
  a.PaintRect(MakeRect(0, 0, 2, 2));
  b.RGBForeColor(RGBColor{0xFFFF, 0, 0});
  b.PaintRect(MakeRect(5, 5, 10, 10));
  vorne::Canvas::CopyBits(a, b, MakeRect(0, 0, 5, 5), MakeRect(4, 4, 9, 9), vorne::srcOr);
  EXPECT_TRUE(IsBlack(b.GetPixel(5, 5)));
  EXPECT_EQ(b.GetPixel(7, 7), (RGBColor{0xFFFF, 0, 0}));  // white source leaves the red
  vorne::Canvas::CopyBits(a, b, MakeRect(0, 0, 5, 5), MakeRect(4, 4, 9, 9), vorne::srcCopy);
  EXPECT_TRUE(IsWhite(b.GetPixel(7, 7)));
}

// A copy reads the source as it was before the copy, also when source and
// destination are one port; a scaled copy repeats source pixels; what lies
// outside the source arrives white.
TEST(CanvasCairo, CopyBitsOntoItselfScaledAndBeyondTheSource) {
  CairoCanvas c(10, 10);
  c.PaintRect(MakeRect(0, 0, 4, 1));
  vorne::Canvas::CopyBits(c, c, MakeRect(0, 0, 8, 1), MakeRect(2, 0, 10, 1), vorne::srcCopy);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(IsBlack(c.GetPixel(x, 0)), x < 6) << x;

  CairoCanvas a(4, 4), b(8, 8);
  a.PaintRect(MakeRect(0, 0, 1, 1));
  b.RGBForeColor(RGBColor{0xFFFF, 0, 0});
  b.PaintRect(MakeRect(0, 0, 8, 8));
  vorne::Canvas::CopyBits(a, b, MakeRect(0, 0, 2, 2), MakeRect(0, 0, 4, 4), vorne::srcCopy);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(IsBlack(b.GetPixel(x, y)), x < 2 && y < 2) << x << "," << y;
  EXPECT_EQ(b.GetPixel(4, 0), (RGBColor{0xFFFF, 0, 0}));  // beside the destination: untouched
  vorne::Canvas::CopyBits(a, b, MakeRect(-2, 0, 2, 2), MakeRect(4, 4, 8, 6), vorne::srcCopy);
  EXPECT_TRUE(IsWhite(b.GetPixel(4, 4)));
  EXPECT_TRUE(IsWhite(b.GetPixel(5, 5)));
  EXPECT_TRUE(IsBlack(b.GetPixel(6, 4)));
  EXPECT_TRUE(IsWhite(b.GetPixel(7, 4)));
}

}  // namespace
