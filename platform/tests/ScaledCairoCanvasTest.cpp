#include "platform/gfx/ScaledCairoCanvas.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using vorne::CairoCanvas;
using vorne::Canvas;
using vorne::MakeRect;
using vorne::RGBColor;
using vorne::ScaledCairoCanvas;

// Everything on whole pixels: each point's pixel becomes scale × scale pixels.
void WholePixelDrawing(Canvas& c) {
  c.FrameRect(MakeRect(1, 1, 19, 19));
  c.RGBForeColor(RGBColor{65535, 0, 0});
  c.PaintRect(MakeRect(3, 3, 8, 6));
  c.RGBForeColor(vorne::kBlackColor);
  c.PenSize(2, 1);
  c.MoveTo(4, 10);
  c.LineTo(12, 10);
  c.PenSize(1, 1);
  // A clip and an origin are in points too.
  c.SetOrigin(-2, -1);
  c.ClipRect(MakeRect(10, 12, 14, 16));
  c.PaintRect(MakeRect(8, 12, 16, 18));
  c.ClipNothing();
  c.SetOrigin(0, 0);
}

int Ink(const CairoCanvas& c) {
  int dark = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) dark += c.GetPixel(x, y).red < 0x8000;
  return dark;
}

TEST(ScaledCairoCanvas, EachPointBecomesScaleTimesScalePixels) {
  CairoCanvas plain(20, 20);
  WholePixelDrawing(plain);
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(scale);
    ScaledCairoCanvas fine(20, 20, scale);
    ASSERT_TRUE(fine.Valid());
    EXPECT_EQ(fine.Width(), 20 * scale);
    EXPECT_EQ(fine.PointWidth(), 20);
    WholePixelDrawing(fine);
    for (int y = 0; y < fine.Height(); ++y)
      for (int x = 0; x < fine.Width(); ++x)
        ASSERT_EQ(fine.GetPixel(x, y), plain.GetPixel(x / scale, y / scale)) << x << "," << y;
  }
}

TEST(ScaledCairoCanvas, TextAndCurvesAreDrawnFinerAtTheSameSize) {
  const std::function<void(Canvas&)> drawings[] = {
      [](Canvas& c) {
        c.TextSize(12);
        c.MoveTo(2, 15);
        c.DrawText("Wa", 0, 2);
      },
      [](Canvas& c) { c.PaintOval(MakeRect(2, 2, 18, 14)); },
  };
  for (const auto& draw : drawings) {
    CairoCanvas plain(20, 20);
    ScaledCairoCanvas fine(20, 20, 2);
    draw(plain);
    draw(fine);
    const int one = Ink(plain), two = Ink(fine);
    ASSERT_GT(one, 0);
    // Four times the pixels for the same shape, give or take its edges.
    EXPECT_NEAR(two, 4 * one, one * 1.2);
  }
}

TEST(ScaledCairoCanvas, ScalesOutsideTheirRangeAreClamped) {
  EXPECT_EQ(ScaledCairoCanvas(10, 10, 0).Scale(), 1);
  EXPECT_EQ(ScaledCairoCanvas(10, 10, -3).Scale(), 1);
  EXPECT_EQ(ScaledCairoCanvas(10, 10, 40).Scale(), 8);
}

}  // namespace
