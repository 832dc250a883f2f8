/*
 * Drives a canvas that keeps a list of drawing calls, then compares that list as text through
 * Lines() or by count through Ops(). Pen size, mode, font and position carry over from one call to
 * the next, so the order of calls within a test decides what the expected lines say. The last test
 * draws through the current port instead of the canvas itself, and so covers how a scope sets the
 * port and puts it back.
 */
#include "platform/gfx/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using vorne::MakeRect;
using vorne::RecordingCanvas;

TEST(CanvasRecording, KeepsCallsWithPenAndMode) {
  RecordingCanvas c;
  c.PenSize(2, 3);
  c.PenMode(vorne::patXor);
  c.MoveTo(1, 2);
  c.LineTo(10, 2);
  // Line takes an offset, not an end point: from 10,2 it goes 0 across and 5 down to 10,7, where
  // the pen is then expected to stand.
  c.Line(0, 5);
  c.FrameRect(MakeRect(0, 0, 10, 20));
  c.PaintOval(MakeRect(1, 1, 5, 5));
  c.FrameRoundRect(MakeRect(0, 0, 8, 8), 4, 4);
  c.PaintArc(MakeRect(0, 0, 8, 8), 90, 180);
  c.EraseRect(MakeRect(0, 0, 3, 3));
  c.InvertRect(MakeRect(0, 0, 3, 3));
  // clang-format off
  std::vector<std::string> want = {
      "LineTo 1,2 -> 10,2 pen 2x3 mode 10",
      "LineTo 10,2 -> 10,7 pen 2x3 mode 10",
      "FrameRect 0,0,10,20 pen 2x3 mode 10",
      "PaintOval 1,1,5,5 pen 2x3 mode 10",
      "FrameRoundRect 0,0,8,8 oval 4x4 pen 2x3 mode 10",
      "PaintArc 0,0,8,8 angles 90,180 pen 2x3 mode 10",
      "EraseRect 0,0,3,3",
      "InvertRect 0,0,3,3",
  };
  // clang-format on
  EXPECT_EQ(c.Lines(), want);
  EXPECT_EQ(c.GetPen().h, 10);
  EXPECT_EQ(c.GetPen().v, 7);
}

TEST(CanvasRecording, EmptyShapesAndInvisiblePenDrawNothing) {
  RecordingCanvas c;
  c.PaintRect(MakeRect(5, 5, 5, 10));
  // The bottom, 2, lies above the top, 10, so this rectangle counts as empty just as the
  // zero-width one before it does.
  c.FrameOval(MakeRect(5, 10, 9, 2));
  c.PaintArc(MakeRect(0, 0, 5, 5), 0, 0);
  // One zero side is enough to make the pen draw nothing, for lines and frames alike.
  c.PenSize(0, 1);
  c.LineTo(4, 4);
  c.FrameRect(MakeRect(0, 0, 4, 4));
  c.PenNormal();
  c.HidePen();
  c.LineTo(8, 8);
  c.ShowPen();
  EXPECT_TRUE(c.Ops().empty());
  EXPECT_EQ(c.GetPen().h, 8);         // the pen still moves
  c.PaintRect(MakeRect(0, 0, 4, 4));  // painting does not need the pen
  EXPECT_EQ(c.Ops().size(), 1u);
}

TEST(CanvasRecording, PolygonCollectsLinesUntilClosed) {
  RecordingCanvas c;
  vorne::PolyHandle poly = c.OpenPoly();
  c.MoveTo(10, 0);
  c.LineTo(20, 10);
  c.LineTo(0, 10);
  c.LineTo(10, 0);
  c.ClosePoly();
  EXPECT_TRUE(c.Ops().empty());
  c.PaintPoly(poly);
  c.FramePoly(poly);
  EXPECT_EQ(c.Lines()[0], "PaintPoly 10,0 20,10 0,10 10,0 pen 1x1 mode 8");
  EXPECT_EQ(poly->polyBBox, MakeRect(0, 0, 20, 10));
  vorne::KillPoly(poly);
}

TEST(CanvasRecording, TextCarriesFontScaleAndMovesThePen) {
  RecordingCanvas c;
  c.TextFont(vorne::kSystemFontFamily);
  c.TextSize(12);
  c.MoveTo(5, 20);
  c.DrawChar('A');
  EXPECT_GT(c.GetPen().h, 5);
  c.MoveTo(0, 0);
  // Point holds v before h, so {30, 20} over {10, 10} is recorded as 20/10 across, then 30/10
  // down.
  c.StdText(1, "x", vorne::Point{30, 20}, vorne::Point{10, 10});
  ASSERT_EQ(c.Ops().size(), 2u);
  EXPECT_EQ(c.Lines()[0], "Text \"A\" at 5,20 font 0 face 0 size 12");
  EXPECT_EQ(c.Lines()[1], "Text \"x\" at 0,0 font 0 face 0 size 12 scale 20/10,30/10");
}

TEST(CanvasRecording, CurrentPortScopesAndFallsBack) {
  RecordingCanvas c;
  EXPECT_EQ(vorne::GetPort(), nullptr);
  {
    vorne::PortScope scope(&c);
    EXPECT_EQ(&vorne::CurrentPort(), &c);
    EXPECT_EQ(&vorne::CurrentTextPort(), &c);
    vorne::CurrentPort().PaintRect(MakeRect(0, 0, 1, 1));
  }
  EXPECT_EQ(vorne::GetPort(), nullptr);
  vorne::CurrentPort().PaintRect(MakeRect(0, 0, 1, 1));  // goes nowhere, no crash
  EXPECT_EQ(c.Ops().size(), 1u);
}

}  // namespace
