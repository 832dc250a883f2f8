// Every example equation, and sheets of every stretchy kind and frame style,
// drawn and compared with the checked-in images. The fonts are pinned by the
// test configuration, so a difference beyond antialiasing noise is a real
// change. To accept a change, regenerate the images:
//   VORNE_UPDATE_GOLDEN=1 scripts/test -R GoldenImage
#include "app/tests/ViewTestSupport.h"
#include "platform/gfx/CairoCanvas.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace vorne::test {
namespace {

namespace fs = std::filesystem;

constexpr short kGoldenRate = 200;
// A channel may differ by this much anywhere (antialiasing of a changed rasteriser) ...
constexpr int kChannelTolerance = 24;
// ... and by more on at most this share of the pixels.
constexpr double kOutlierShare = 0.002;

fs::path GoldenDir() { return fs::path(VORNE_SOURCE_DIR) / "app" / "tests" / "golden"; }
bool Updating() { return std::getenv("VORNE_UPDATE_GOLDEN") != nullptr; }

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares the image with its golden file, or writes the file when updating.
void CheckGolden(const CairoCanvas& image, const std::string& name) {
  const fs::path path = GoldenDir() / (name + ".png");
  if (Updating()) {
    ASSERT_TRUE(image.WritePng(path.string())) << path;
    return;
  }
  cairo_surface_t* golden = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(golden), CAIRO_STATUS_SUCCESS) << "missing golden image " << path;
  const int w = cairo_image_surface_get_width(golden), h = cairo_image_surface_get_height(golden);
  ASSERT_EQ(w, image.Width()) << name;
  ASSERT_EQ(h, image.Height()) << name;
  cairo_surface_flush(golden);
  const unsigned char* data = cairo_image_surface_get_data(golden);
  const int stride = cairo_image_surface_get_stride(golden);
  long outliers = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t g = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      const RGBColor c = image.GetPixel(x, y);
      const int d =
          std::max({std::abs(int((g >> 16) & 0xFF) - (c.red >> 8)), std::abs(int((g >> 8) & 0xFF) - (c.green >> 8)),
                    std::abs(int(g & 0xFF) - (c.blue >> 8))});
      if (d > kChannelTolerance) ++outliers;
    }
  cairo_surface_destroy(golden);
  EXPECT_LE(outliers, static_cast<long>(kOutlierShare * w * h) + 2) << name << ": " << outliers << " pixels differ";
}

class GoldenImage : public ViewTest {};

TEST_F(GoldenImage, ExamplesDrawAsBefore) {
  const fs::path examples = fs::path(VORNE_SOURCE_DIR) / "examples";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".qxf") continue;
    PrepareEquationTables();
    RenderedEquation r = RenderEquationText(Slurp(entry.path()), kGoldenRate);
    ASSERT_TRUE(r.image) << entry.path() << ": " << r.error;
    CheckGolden(*r.image, entry.path().stem().string());
    ++count;
  }
  EXPECT_GE(count, 12);
}

// Every stretchy kind in a cell of its own, drawn into fixed rectangles so
// that the sheet shows the drawing alone, whatever the layout makes of them.
TEST_F(GoldenImage, EveryStretchyKind) {
  constexpr int kCell = 64, kColumns = 10;
  CairoCanvas sheet(kCell * kColumns, kCell * 10);
  CEqView& v = Load("\\C(x)", 300, &sheet);
  PortScope scope(&sheet);
  for (std::int32_t kind = 0; kind < 98; ++kind) {
    const std::int32_t x = (kind % kColumns) * kCell, y = (kind / kColumns) * kCell;
    // Wide and low cells for the shapes that lie over or under their content.
    static const std::set<std::int32_t> kHorizontal = {15, 16, 17, 18, 19, 20, 23, 25, 29, 30, 31, 41, 42, 45,
                                                       46, 47, 48, 49, 50, 51, 52, 53, 54, 58, 69, 70, 71, 72,
                                                       73, 74, 75, 76, 77, 78, 81, 82, 89, 90, 91, 92, 93, 94};
    HRect cell = kHorizontal.count(kind) ? HRect{x + 4, y + 24, x + kCell - 4, y + 40}
                 : kind == 22            ? HRect{x + 30, y + 8, x + 34, y + kCell - 8}
                                         : HRect{x + 12, y + 8, x + kCell - 12, y + kCell - 8};
    auto node = ShapeNode(kind, cell, kind == 1 || kind == 2 || kind == 43 || kind == 44 ? 1 : 2, 0);
    node->m_CharInfo.m_Width = kCell - 24;
    v.eq_draw_object(node.get());
  }
  CheckGolden(sheet, "sheet-stretchy-kinds");
}

TEST_F(GoldenImage, EveryFrameStyle) {
  constexpr int kCellW = 120, kCellH = 80, kColumns = 6;
  CairoCanvas sheet(kCellW * kColumns, kCellH * 7);
  CEqView& v = Load("\\C(x)", 300, &sheet);
  PortScope scope(&sheet);
  for (std::int32_t style = 0; style <= 37; ++style) {
    const std::int32_t x = (style % kColumns) * kCellW, y = (style / kColumns) * kCellH;
    auto node = ShapeNode(38, HRect{x + 10, y + 10, x + kCellW - 10, y + kCellH - 10}, 2, style);
    v.eq_draw_variable_frame(node.get());
  }
  CheckGolden(sheet, "sheet-frame-styles");
}

}  // namespace
}  // namespace vorne::test
