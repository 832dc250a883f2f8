// The pictures the palette generator drew at build time: sizes that every way
// of counting cells agrees on, ink in exactly the cells that hold an item,
// scale 2 that reduces to scale 1, and the badge strip's glyph places.
#include "app/palettes/PaletteGeometry.h"
#include "app/palettes/PaletteManifest.h"
#include "editor/PaletteGroups.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vorne::test {
namespace {

using namespace vorne::palettes;

const std::string kPictureDir = std::string(VORNE_BINARY_DIR) + "/generated/palettes/";

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool Loaded() const { return width > 0; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
  int Grey(int x, int y) const {
    const std::uint32_t p = At(x, y);
    return (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
  }
  // Whether anything but white lies in the rectangle (right and bottom exclusive).
  bool HasInk(int left, int top, int right, int bottom) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (At(x, y) != 0xFFFFFF) return true;
    return false;
  }
};

Picture Load(const std::string& name) {
  Picture out;
  cairo_surface_t* surface = cairo_image_surface_create_from_png((kPictureDir + name).c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    out.width = cairo_image_surface_get_width(surface);
    out.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x]);
  }
  cairo_surface_destroy(surface);
  return out;
}

const PaletteManifest& Manifest() {
  static PaletteManifest manifest = [] {
    PaletteManifest read;
    std::ifstream in(kPictureDir + kManifestFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(ReadPaletteManifest(text.str(), read), "");
    return read;
  }();
  return manifest;
}

class PalettePictures : public ::testing::TestWithParam<int> {};

TEST_P(PalettePictures, SizesFollowTheManifestAndEveryWayOfCounting) {
  const int group = GetParam();
  ASSERT_EQ(Manifest().groups.size(), static_cast<std::size_t>(kPaletteGroupCount));
  const PaletteGroupPictures& g = Manifest().groups[group];
  EXPECT_EQ(g.items, kPaletteGroupItems[group]);
  EXPECT_GE(g.columns * g.rows, g.items);
  EXPECT_LT(g.columns * (g.rows - 1), g.items) << "no empty last row";
  const Picture one = Load(SubPictureName(group, 1)), two = Load(SubPictureName(group, 2));
  ASSERT_TRUE(one.Loaded() && two.Loaded());
  EXPECT_EQ(one.width, PictureWidth(g.columns));
  EXPECT_EQ(one.height, PictureHeight(g.rows));
  EXPECT_EQ(two.width, 2 * one.width);
  EXPECT_EQ(two.height, 2 * one.height);
  // The button images, the pop-up and the cell reference points each count differently.
  EXPECT_EQ(ButtonColumnsOfWidth(one.width), g.columns);
  EXPECT_EQ(PopUpColumnsOfWidth(one.width), g.columns);
  EXPECT_EQ(ReferenceRowsOfHeight(one.height - kTearOffStripHeight), g.rows);
  for (int scale : kPictureScales) {
    const Picture icon = Load(TopIconName(group, scale));
    EXPECT_EQ(icon.width, kIconSide * scale);
    EXPECT_EQ(icon.height, kIconSide * scale);
    EXPECT_TRUE(icon.HasInk(0, 0, icon.width, icon.height));
  }
}

TEST_P(PalettePictures, InkInEveryCellThatHoldsAnItemAndNowhereElse) {
  const int group = GetParam();
  const PaletteGroupPictures& g = Manifest().groups[group];
  for (int scale : kPictureScales) {
    const Picture picture = Load(SubPictureName(group, scale));
    ASSERT_TRUE(picture.Loaded());
    for (int cell = 0; cell < g.columns * g.rows; ++cell) {
      const int left = (CellLeft(cell % g.columns) + 1) * scale, top = (CellTop(cell / g.columns) + 1) * scale;
      const int side = (kCellSide - 2) * scale;  // inside the border lines
      const bool holdsItem = cell < g.items && !g.cells[cell].empty;
      EXPECT_EQ(picture.HasInk(left, top, left + side, top + side), holdsItem)
          << "group " << group << " cell " << cell << " scale " << scale;
      if (cell < g.items) {
        EXPECT_EQ(g.cells[cell].name.empty(), !holdsItem) << "cell " << cell;
      }
    }
  }
}

// Where a cell's ink lies: the bounds of the pixels darker than half grey.
struct InkBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
constexpr int kInkGrey = 160;

TEST_P(PalettePictures, ScaleTwoReducedIsScaleOne) {
  const int group = GetParam();
  const PaletteGroupPictures& g = Manifest().groups[group];
  const Picture one = Load(SubPictureName(group, 1)), two = Load(SubPictureName(group, 2));
  ASSERT_TRUE(one.Loaded() && two.Loaded());
  // The renderer's hairlines stay one pixel wide at every rate, so scale 2
  // reduced is paler than scale 1; what must agree is where each cell's ink lies.
  constexpr int kEdgeTolerance = 2;
  for (int cell = 0; cell < g.items; ++cell) {
    if (g.cells[cell].empty) continue;
    const int left = CellLeft(cell % g.columns) + 1, top = CellTop(cell / g.columns) + 1;
    InkBox atOne, reduced;
    for (int y = top; y < top + kCellSide - 2; ++y)
      for (int x = left; x < left + kCellSide - 2; ++x) {
        const int darkest = std::min({two.Grey(2 * x, 2 * y), two.Grey(2 * x + 1, 2 * y), two.Grey(2 * x, 2 * y + 1),
                                      two.Grey(2 * x + 1, 2 * y + 1)});
        for (auto [box, grey] : {std::pair{&atOne, one.Grey(x, y)}, std::pair{&reduced, darkest}})
          if (grey < kInkGrey) {
            box->left = std::min(box->left, x), box->right = std::max(box->right, x);
            box->top = std::min(box->top, y), box->bottom = std::max(box->bottom, y);
          }
      }
    SCOPED_TRACE(testing::Message() << "group " << group << " cell " << cell);
    EXPECT_NEAR(atOne.left, reduced.left, kEdgeTolerance);
    EXPECT_NEAR(atOne.top, reduced.top, kEdgeTolerance);
    EXPECT_NEAR(atOne.right, reduced.right, kEdgeTolerance);
    EXPECT_NEAR(atOne.bottom, reduced.bottom, kEdgeTolerance);
  }
}

// The pixels inside a cell's border lines.
std::vector<std::uint32_t> CellPixels(const Picture& picture, int columns, int cell, int scale) {
  const int left = (CellLeft(cell % columns) + 1) * scale, top = (CellTop(cell / columns) + 1) * scale;
  std::vector<std::uint32_t> pixels;
  for (int y = top; y < top + (kCellSide - 2) * scale; ++y)
    for (int x = left; x < left + (kCellSide - 2) * scale; ++x) pixels.push_back(picture.At(x, y));
  return pixels;
}

// How wide a cell's ink is, marks included: from its leftmost to its rightmost non-white column.
int InkWidth(const std::vector<std::uint32_t>& pixels, int side) {
  int left = side, right = -1;
  for (std::size_t i = 0; i < pixels.size(); ++i)
    if (pixels[i] != 0xFFFFFF) {
      left = std::min(left, static_cast<int>(i % side));
      right = std::max(right, static_cast<int>(i % side));
    }
  return right - left + 1;
}

// Phantoms and struts differ by their kinds: no two of their cells look alike.
TEST(PalettePictureCells, EveryPhantomCellShowsItsKind) {
  const PaletteGroupPictures& g = Manifest().groups[kGroupPhantom];
  for (int scale : kPictureScales) {
    const Picture picture = Load(SubPictureName(kGroupPhantom, scale));
    ASSERT_TRUE(picture.Loaded());
    for (int a = 0; a < g.items; ++a)
      for (int b = a + 1; b < g.items; ++b)
        EXPECT_FALSE(CellPixels(picture, g.columns, a, scale) == CellPixels(picture, g.columns, b, scale))
            << "scale " << scale << ": cells " << a << " and " << b << " look alike";
  }
}

// A space's cell is as wide as its space: spaces of growing widths draw
// growing cells, and no space looks like none.
TEST(PalettePictureCells, SpaceCellsShowTheSpacesWidths) {
  const PaletteGroupPictures& g = Manifest().groups[kGroupSpace];
  constexpr int kScale = 2;
  const Picture picture = Load(SubPictureName(kGroupSpace, kScale));
  ASSERT_TRUE(picture.Loaded());
  const int side = (kCellSide - 2) * kScale;
  auto width = [&](int cell) { return InkWidth(CellPixels(picture, g.columns, cell, kScale), side); };
  // Cells by growing width: an eighth, a sixth, a quarter, a third, a half and
  // a whole of M; 2, 3 and 4 points; an eighth, a sixth, a quarter, a third,
  // a half and a whole of the size.
  const std::vector<std::vector<int>> growing = {{1, 2, 3, 4, 5, 6}, {17, 18, 19}, {8, 9, 10, 11, 12, 13}};
  for (const std::vector<int>& cells : growing)
    for (std::size_t i = 1; i < cells.size(); ++i)
      EXPECT_LT(width(cells[i - 1]), width(cells[i])) << "cells " << cells[i - 1] << " and " << cells[i];
  // The zero-width space and the one-point space are told apart from each other and from the widest.
  const std::vector<std::uint32_t> zero = CellPixels(picture, g.columns, 14, kScale);
  EXPECT_FALSE(zero == CellPixels(picture, g.columns, 16, kScale));
  EXPECT_LT(width(14), width(13));
}

// The cells of one integral row share their sign and differ only in their
// limits, so those limits must be slots a user sees at scale 1, not a few
// stray pixels beside a tall sign.
TEST(PalettePictureCells, IntegralCellsOfARowDifferByWholeSlots) {
  const PaletteGroupPictures& g = Manifest().groups[kGroupIntegral];
  const Picture picture = Load(SubPictureName(kGroupIntegral, 1));
  ASSERT_TRUE(picture.Loaded());
  // A pixel differs when its grey moves by more than a third of the range;
  // one empty slot's outline at a readable size is some 20 such pixels, and
  // two cells whose limits differ differ by at least two slots.
  constexpr int kClearlyDifferentGrey = 85;
  constexpr int kLeastDifferentPixels = 40;
  auto greys = [&](int cell) {
    std::vector<int> out;
    const int left = CellLeft(cell % g.columns) + 1, top = CellTop(cell / g.columns) + 1;
    for (int y = top; y < top + kCellSide - 2; ++y)
      for (int x = left; x < left + kCellSide - 2; ++x) out.push_back(picture.Grey(x, y));
    return out;
  };
  for (int row = 0; row < g.rows; ++row)
    for (int a = row * g.columns; a < std::min(g.items, (row + 1) * g.columns); ++a)
      for (int b = a + 1; b < std::min(g.items, (row + 1) * g.columns); ++b) {
        const std::vector<int> first = greys(a), second = greys(b);
        int different = 0;
        for (std::size_t i = 0; i < first.size(); ++i)
          different += std::abs(first[i] - second[i]) > kClearlyDifferentGrey ? 1 : 0;
        EXPECT_GE(different, kLeastDifferentPixels) << "cells " << a << " and " << b;
      }
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, PalettePictures, ::testing::Range(0, static_cast<int>(kPaletteGroupCount)));

TEST(PalettePictureCells, AButtonIsCutFromItsCellsSquare) {
  struct Case {
    int width, item;
    CellSquare square;
  };
  const Case cases[] = {
      {302, 12, {61, 31, 92, 62}},  // 10 columns: row 1, column 2
      {302, 0, {1, 1, 32, 32}},
      {302, 9, {271, 1, 302, 32}},
      {PictureWidth(12), 95, {331, 211, 362, 242}},  // the last arrow
  };
  for (const Case& c : cases) {
    const CellSquare s = ButtonSquareOfItem(c.width, c.item);
    EXPECT_EQ(std::vector<int>({s.left, s.top, s.right, s.bottom}),
              std::vector<int>({c.square.left, c.square.top, c.square.right, c.square.bottom}))
        << c.width << " " << c.item;
  }
}

TEST(PalettePictureCells, BadgeGlyphKLiesAtNineK) {
  for (int scale : kPictureScales) {
    const Picture strip = Load(BadgeStripName(scale));
    ASSERT_TRUE(strip.Loaded());
    EXPECT_EQ(strip.width, kBadgeStripWidth * scale);
    EXPECT_EQ(strip.height, kBadgeSide * scale);
    for (int k = 0; k < kBadgeCount; ++k) {
      const int left = kBadgePitch * k * scale;
      // The badge's left frame line is dark over its whole height, and its glyph is inside.
      for (int y = 0; y < strip.height; ++y) EXPECT_LT(strip.Grey(left, y), 128) << "badge " << k << " row " << y;
      EXPECT_TRUE(strip.HasInk(left + 2 * scale, 2 * scale, left + (kBadgeSide - 2) * scale, (kBadgeSide - 2) * scale))
          << "badge " << k;
    }
    const Picture shift = Load(ShiftMarkName(scale));
    EXPECT_EQ(shift.width, kShiftMarkWidth * scale);
    EXPECT_EQ(shift.height, kShiftMarkHeight * scale);
  }
}

}  // namespace
}  // namespace vorne::test
