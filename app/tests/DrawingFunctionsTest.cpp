// Centring and fitting rectangles, drawing stored pictures into a cell and
// the modifier icons on their baseline.
#include "app/widgets/DrawingFunctions.h"
#include "export/raster/PictFile.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/gfx/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace vorne::widgets {
namespace {

// Writes left, top, right, bottom, whereas the Rect initialisers in these tables run top, left,
// bottom, right: {24, 38, 27, 42} becomes "38,24,42,27".
std::string RectText(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// A picture as the program writes it, w x h pixels of one colour.
std::string Picture(int w, int h, std::uint8_t grey = 0) {
  raster::RasterImage pixels;
  pixels.width = w;
  pixels.height = h;
  // One value fills all the bytes, so red, green and blue are equal in each pixel. The frame below
  // takes the height before the width, since its order is top, left, bottom, right.
  pixels.rgb.assign(pixels.RowBytes() * static_cast<std::size_t>(h), grey);
  return *raster::MakePictureBytes({0, 0, static_cast<std::int16_t>(h), static_cast<std::int16_t>(w)}, 72, {}, pixels);
}

// The two extents are halved separately and then subtracted: for 10 and 3 that is 5 - 1 = 4, where
// halving the difference of 7 would give 3. In the last case 5 - 15 = -10 and 5 - 10 = -5 put the
// origin outside the outer rectangle.
TEST(DrawingFunctions, CenterRectHalvesTowardZero) {
  const struct {
    Rect outer, inner;
    Rect out;
  } cases[] = {
      {{0, 0, 10, 10}, {0, 0, 3, 3}, {4, 4, 7, 7}},
      {{20, 30, 30, 50}, {5, 5, 8, 9}, {24, 38, 27, 42}},
      {{0, 0, 10, 10}, {0, 0, 30, 20}, {-10, -5, 20, 15}},  // larger than the outer: sticks out evenly
  };
  for (const auto& c : cases) EXPECT_EQ(RectText(center_rect(c.outer, c.inner)), RectText(c.out));
}

// Fixed values carry the whole number in their upper 16 bits. The top is written as a product
// because shifting a negative number left is undefined before C++20.
TEST(DrawingFunctions, FixedRectanglesGoThereAndBack) {
  const Rect r{-3, 7, 120, 300};
  const fixedrect f = rect2frect(r);
  EXPECT_EQ(f.left, 7 << 16);
  EXPECT_EQ(f.top, -3 * 65536);
  EXPECT_EQ(RectText(frect2rect(f)), RectText(r));
}

// The wide picture is 200 across for a target of 100, so both sides are halved to 100 by 50 and
// the spare 50 of height is split, giving top 25 and bottom 75. The small ones keep their 40 by
// 40; at the right, 100 - 40 gives left 60. The last frame starts at 5,5 to show that its origin
// does not matter, just its size.
TEST(DrawingFunctions, PicturesKeepTheirSizeOrShrinkWithTheirProportions) {
  const struct {
    const char* what;
    Rect frame, target;
    char align;
    Rect drawn;
  } cases[] = {
      {"wide picture, centred", {0, 0, 100, 200}, {0, 0, 100, 100}, kAlignCenter, {25, 0, 75, 100}},
      {"tall picture, left", {0, 0, 200, 50}, {10, 10, 110, 210}, kAlignLeft, {10, 10, 110, 35}},
      {"small picture, right", {0, 0, 40, 40}, {0, 0, 60, 100}, kAlignRight, {10, 60, 50, 100}},
      {"small picture, centred", {5, 5, 45, 45}, {0, 0, 60, 100}, kAlignCenter, {10, 30, 50, 70}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RectText(PictureRectInTarget(c.frame, c.target, c.align)), RectText(c.drawn)) << c.what;
    // And the stored picture is copied exactly there.
    RecordingCanvas port;
    ASSERT_TRUE(draw_picture_center(port, Picture(c.frame.right - c.frame.left, c.frame.bottom - c.frame.top), c.target,
                                    c.align, false));
    // Has to stop the test on failure, as the next line indexes the first copy.
    ASSERT_EQ(port.Copies().size(), 1u) << c.what;
    EXPECT_NE(port.Copies()[0].find("-> " + RectText(c.drawn)), std::string::npos) << port.Copies()[0];
  }
}

// Right-aligned, the 40 by 40 picture covers 60,10 to 100,50; one pixel further out on all sides
// gives 59,9,101,51. The search with position 0 tests for a prefix, so whatever the canvas records
// after the rectangle is left open.
TEST(DrawingFunctions, TheFrameLiesJustOutsideThePicture) {
  RecordingCanvas port;
  ASSERT_TRUE(draw_picture_center(port, Picture(40, 40), {0, 0, 60, 100}, kAlignRight, true));
  ASSERT_EQ(port.Lines().size(), 1u);
  EXPECT_EQ(port.Lines()[0].rfind("FrameRect 59,9,101,51", 0), 0u) << port.Lines()[0];
}

// Centred in 50 by 50, the picture covers 20 to 30 both ways: 25,25 lies in it and 5,5 is
// background. Colour channels have 16 bits, and the shift keeps the upper byte for comparison with
// the grey.
TEST(DrawingFunctions, ThePicturesPixelsArrive) {
  CairoCanvas port(50, 50);
  ASSERT_TRUE(draw_picture_center(port, Picture(10, 10, 0x20), {0, 0, 50, 50}, kAlignCenter, false));
  EXPECT_EQ(port.GetPixel(25, 25).red >> 8, 0x20);
  EXPECT_EQ(port.GetPixel(5, 5).red >> 8, 0xFF);
}

TEST(DrawingFunctions, DamagedPicturesAndEmptyTargetsDrawNothing) {
  std::string inverted = Picture(10, 10);
  inverted[3] = 0x7F;  // the frame's top (127) below its bottom (10)
  const struct {
    const char* what;
    std::string bytes;
    Rect target;
  } cases[] = {
      {"no bytes", "", {0, 0, 50, 50}},
      {"cut short", Picture(10, 10).substr(0, 40), {0, 0, 50, 50}},
      {"frame upside down", inverted, {0, 0, 50, 50}},
      {"junk", std::string(300, '\xAB'), {0, 0, 50, 50}},
      {"empty target", Picture(10, 10), {10, 10, 10, 50}},
      {"inverted target", Picture(10, 10), {30, 30, 10, 10}},
  };
  for (const auto& c : cases) {
    RecordingCanvas port;
    // Framing is switched on here so that a refused picture is shown to leave no frame behind
    // either.
    EXPECT_FALSE(draw_picture_center(port, c.bytes, c.target, kAlignCenter, true)) << c.what;
    EXPECT_TRUE(port.Lines().empty() && port.Copies().empty()) << c.what;
  }
}

// The width returned by drawing must equal the one measured without drawing, so that callers can
// lay out with either. The final count is still 1, which covers the two measuring calls as well as
// the unknown icon 4.
TEST(DrawingFunctions, IconsSitOnTheBaselineAndReportTheirWidth) {
  RecordingCanvas port;
  port.TextSize(9);
  const short width = draw_sicn(port, kIconShift, 30, 40);
  ASSERT_EQ(port.Lines().size(), 1u);
  EXPECT_EQ(port.Lines()[0].rfind("Text \"Shift+\" at 30,40", 0), 0u) << port.Lines()[0];
  EXPECT_GT(width, 0);
  EXPECT_EQ(width, ModifierIconWidth(port, kIconShift));
  EXPECT_LT(ModifierIconWidth(port, kIconOption), ModifierIconWidth(port, kIconShift)) << "Alt+ is narrower";
  EXPECT_EQ(draw_sicn(port, 4, 0, 0), 0);
  EXPECT_EQ(port.Lines().size(), 1u) << "an unknown icon draws nothing";
}

}  // namespace
}  // namespace vorne::widgets
