#include "app/toolwindows/ColorDrawing.h"
#include "app/toolwindows/ColorFields.h"
#include "platform/gfx/CairoCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorne::toolwindows {
namespace {

constexpr short kRowWidth = 120, kRowHeight = 20;

// The pixels of a list row with `name` (stored bytes) drawn in the list's face.
std::vector<std::uint8_t> DrawnName(const std::string& name) {
  COLOR_UNIT colour{};
  SetColorName(colour, name);
  CairoCanvas row(kRowWidth, kRowHeight);
  EXPECT_TRUE(row.Valid());
  row.TextFont(kSystemFontFamily);
  row.TextSize(12);
  row.MoveTo(2, 15);
  DrawNameInWidth(row, colour, kRowWidth - 4);
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < kRowHeight; ++y)
    for (int x = 0; x < kRowWidth; ++x) pixels.push_back(row.GetPixel(x, y).red >> 8);
  return pixels;
}

bool HasInk(const std::vector<std::uint8_t>& pixels) {
  for (std::uint8_t p : pixels)
    if (p < 128) return true;
  return false;
}

// Mac Japanese names draw their own characters: with a face that lacks them
// every character would be the same empty box.
TEST(ColorNameDrawing, JapaneseCharactersDrawAsThemselvesNotAsBoxes) {
  const std::string red = "\x90\xd4", blue = "\x90\xc2", green = "\x97\xce";  // 赤 青 緑
  const std::vector<std::uint8_t> drawnRed = DrawnName(red), drawnBlue = DrawnName(blue), drawnGreen = DrawnName(green);
  EXPECT_TRUE(HasInk(drawnRed));
  EXPECT_NE(drawnRed, drawnBlue);
  EXPECT_NE(drawnBlue, drawnGreen);
  EXPECT_NE(drawnRed, drawnGreen);
  // Single-byte names keep the list's face.
  EXPECT_TRUE(HasInk(DrawnName("Teal")));
}

}  // namespace
}  // namespace vorne::toolwindows
