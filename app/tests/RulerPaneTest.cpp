// The ruler pane: its scale of ticks, long every 100 pixels, between a line
// along the top and one along the bottom; clicks and commands change nothing.
#include "app/application/CEqRuler.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/gfx/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace vorne {
namespace {

using Segment = std::tuple<int, int, int, int>;  // from h, v, to h, v

std::vector<Segment> Segments(short width, short height) {
  RecordingCanvas port;
  DrawRulerScale(port, width, height);
  std::vector<Segment> out;
  for (const DrawOp& op : port.Ops())
    if (op.kind == DrawOp::kLine) out.emplace_back(op.from.h, op.from.v, op.to.h, op.to.v);
  return out;
}

TEST(RulerPane, TicksEveryTenLongAtHundredsNoneAtTheRightEdge) {
  std::vector<Segment> expected = {{0, 0, 100, 0}, {0, 20, 100, 20}, {0, 0, 0, 8}};
  for (int x = 10; x <= 90; x += 10) expected.emplace_back(x, 0, x, 4);
  EXPECT_EQ(Segments(100, 20), expected);

  const std::vector<Segment> wide = Segments(230, 20);
  ASSERT_EQ(wide.size(), 2u + 23u);
  EXPECT_EQ(wide[2 + 10], Segment(100, 0, 100, 8));
  EXPECT_EQ(wide[2 + 20], Segment(200, 0, 200, 8));
  EXPECT_EQ(wide.back(), Segment(220, 0, 220, 4));
}

TEST(RulerPane, AnEmptyRulerDrawsOnlyItsTwoLines) {
  EXPECT_EQ(Segments(0, 12), (std::vector<Segment>{{0, 0, 0, 0}, {0, 12, 0, 12}}));
}

TEST(RulerPane, ThePaneShowsTheScaleAndIgnoresClicksAndCommands) {
  ui::PaneDescription description;
  description.classId = kClassRuler;
  description.frame = {0, 0, 16, 120};
  CEqRuler ruler(description);
  CairoCanvas image(120, 16);
  ruler.DrawImage(image);
  // A dark pixel in a column is ink of the scale: ticks reach 8 or 4 pixels down.
  auto dark = [&](int h, int v) { return image.GetPixel(h, v).red < 0x8000; };
  EXPECT_TRUE(dark(0, 7));
  EXPECT_TRUE(dark(100, 7));
  EXPECT_TRUE(dark(50, 3));
  EXPECT_FALSE(dark(50, 6));
  EXPECT_FALSE(dark(55, 3));
  ruler.ClickSelf({{5, 50}, 0, 1});
  EXPECT_FALSE(ruler.ObeyCommand(10111, nullptr));
  ui::CommandStatus status;
  ruler.FindCommandStatus(10111, status);
  EXPECT_FALSE(status.enabled);
}

}  // namespace
}  // namespace vorne
