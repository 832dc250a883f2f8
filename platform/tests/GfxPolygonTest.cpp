#include "platform/gfx/Polygons.h"
#include "platform/gfx/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Strokes(const vorne::RecordingCanvas& canvas) {
  std::vector<std::string> points;
  for (const vorne::DrawOp& op : canvas.Ops())
    if (op.kind == vorne::DrawOp::kLine) points.push_back(std::to_string(op.to.h) + "," + std::to_string(op.to.v));
  return points;
}

TEST(GfxPolygon, PentagonApexUpAndHexagonWithVerticesTopAndBottom) {
  struct Case {
    double angle;
    int count;
    std::string first;
    std::vector<std::string> lines;
  } cases[] = {
      {kPolygonApexUp, 5, "60,47", {"56,58", "44,58", "40,47", "50,40", "60,47"}},
      {kPolygonApexDown, 6, "41,55", {"41,45", "50,40", "59,45", "59,55", "50,60", "41,55"}},
  };
  for (const Case& c : cases) {
    vorne::RecordingCanvas canvas;
    vorne::PortScope scope(&canvas);
    DrawPolygon(50, 50, 10, c.angle, c.count);
    ASSERT_FALSE(canvas.Ops().empty());
    const vorne::DrawOp& first = canvas.Ops().front();
    EXPECT_EQ(std::to_string(first.from.h) + "," + std::to_string(first.from.v), c.first);
    EXPECT_EQ(Strokes(canvas), c.lines);
  }
}

TEST(GfxPolygon, NoVerticesDrawNothing) {
  vorne::RecordingCanvas canvas;
  vorne::PortScope scope(&canvas);
  DrawPolygon(50, 50, 10, 0, 0);
  DrawPolygon(50, 50, 10, 0, -3);
  EXPECT_TRUE(canvas.Ops().empty());
}

}  // namespace
