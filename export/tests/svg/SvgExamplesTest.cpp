// Every example equation as SVG: valid against the SVG 1.1 DTD, drawn by an
// outside renderer that has none of the program's fonts like the program
// draws it, its glyphs outlines that name no font.
#include "export/svg/SvgGenerator.h"
#include "export/svg/SvgShapes.h"
#include "export/tests/fonts/ProgramFontEquations.h"
#include "export/tests/svg/SvgTestSupport.h"
#include "platform/tests/MissingTool.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <set>

namespace svg::test {
namespace {

// Both pictures are drawn at the export rate (one point is 32 pixels): the
// layout the SVG comes from, so that no rounding of sizes at another rate
// moves the program's picture away from it ...
constexpr short kCompareRate = 3200;
// ... and compared at a quarter point.
constexpr int kReduction = 8;
// A pixel counts as ink when any channel is darker than this.
constexpr int kInkLevel = 160;
// A pixel counts as different when no pixel of the other picture within one
// pixel of it (two rasterisers place glyphs a fraction of a pixel apart) comes
// within this much of its darkness ...
constexpr int kChannelTolerance = 96;
// ... and at most this share of the ink may differ.
constexpr double kDifferentShare = 0.03;
// Examples whose shapes the export draws with outlines of its own, close to
// the view's but not the same: radical signs (a tapered hook clipped to the
// sign's outline), corners and arrowheads (strokes centred on the frame's
// edges where the view's pen hangs inside it).
// clang-format off
const std::map<std::string, double> kOwnOutlineShare = {
    {"04-integral", 0.06},
    {"10-root-with-index", 0.06},
    {"14-stretchy-corners-and-vertical-arrows", 0.06},
    {"17-arrows-and-harpoons", 0.06},
    {"18-radicals-and-divisions", 0.18},
};
// clang-format on
// The ink boxes of the two pictures may differ by this many pixels on each side.
constexpr int kBoxTolerance = 3;

struct Grey {
  int width = 0, height = 0;
  std::vector<int> level;  // 0 black .. 255 white
  int At(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 255 : level[y * width + x]; }
};

// The darkness of one pixel (0 black .. 255 white): its darkest channel, a
// transparent pixel taken as drawn over white.
int LevelOf(std::uint32_t p, bool alpha) {
  int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  if (alpha) {
    const int a = (p >> 24) & 0xFF;  // premultiplied over white
    r += 255 - a;
    g += 255 - a;
    b += 255 - a;
  }
  return std::min({r, g, b});
}

// Each block of k by k pixels of the surface averaged into one, pixels beyond
// its edges counting as white: the pictures are compared at a quarter point,
// where the two rasterisers' edge pixels no longer count. The surface is read
// once, row by row, into one running sum per block column, so that the
// picture at the export rate is never held a second time.
Grey ReducedGreyOf(cairo_surface_t* s, int k) {
  cairo_surface_flush(s);
  const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
  Grey out;
  out.width = (width + k - 1) / k;
  out.height = (height + k - 1) / k;
  out.level.resize(static_cast<std::size_t>(out.width) * out.height);
  std::vector<int> sums(static_cast<std::size_t>(out.width));
  for (int by = 0; by < out.height; ++by) {
    // Blocks start all white; each pixel inside the surface replaces its white.
    std::fill(sums.begin(), sums.end(), 255 * k * k);
    for (int y = by * k; y < std::min(height, (by + 1) * k); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      for (int x = 0; x < width; ++x) sums[static_cast<std::size_t>(x / k)] += LevelOf(row[x], alpha) - 255;
    }
    for (int bx = 0; bx < out.width; ++bx)
      out.level[static_cast<std::size_t>(by) * out.width + bx] = sums[static_cast<std::size_t>(bx)] / (k * k);
  }
  return out;
}

struct Box {
  int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
  bool Empty() const { return r < l; }
};

Box InkBox(const Grey& g) {
  Box box;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.At(x, y) < kInkLevel) {
        box.l = std::min(box.l, x);
        box.t = std::min(box.t, y);
        box.r = std::max(box.r, x);
        box.b = std::max(box.b, y);
      }
  return box;
}

// Whether the other picture has a pixel of about the same darkness within one pixel.
bool Matched(int level, const Grey& other, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (std::abs(level - other.At(x + dx, y + dy)) <= kChannelTolerance) return true;
  return false;
}

// Share of the ink pixels of either picture that the other lacks, once the two ink boxes are aligned.
double DifferentShare(const Grey& a, const Box& ba, const Grey& b, const Box& bb) {
  long ink = 0, different = 0;
  const int w = std::max(ba.r - ba.l, bb.r - bb.l), h = std::max(ba.b - ba.t, bb.b - bb.t);
  for (int y = 0; y <= h; ++y)
    for (int x = 0; x <= w; ++x) {
      const int pa = a.At(ba.l + x, ba.t + y), pb = b.At(bb.l + x, bb.t + y);
      if (pa >= kInkLevel && pb >= kInkLevel) continue;
      ++ink;
      if (!Matched(pa, b, bb.l + x, bb.t + y) || !Matched(pb, a, ba.l + x, ba.t + y)) ++different;
    }
  return ink ? static_cast<double>(different) / ink : 0.0;
}

class SvgExamples : public ::testing::Test {
 protected:
  std::string ExportAt(const fs::path& file, short rate) {
    auto eqn = LoadEquation(Slurp(file));
    EXPECT_TRUE(eqn) << file;
    if (!eqn) return {};
    SvgOptions options;
    options.exportRatePercent = static_cast<std::uint16_t>(rate);
    return epsf_save_svg(eqn.get(), options).value_or("");
  }
};

// Whether xmllint finds every file valid against the SVG 1.1 DTD.
bool ValidAgainstSvg11(const std::vector<fs::path>& svgs) {
  std::string command = std::string("xmllint --noout --nonet --dtdvalid ") + kSvgDtd;
  for (const fs::path& svg : svgs) command += " '" + svg.string() + "'";
  return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// A font configuration that sees DejaVu alone: none of the program's fonts,
// as on a machine where the program is not installed.
std::string DejaVuOnlyFontconfig() {
  const fs::path file = TempFile("dejavu-only.conf");
  std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>"
                      << TempFile("fontconfig-cache").string() << "</cachedir></fontconfig>\n";
  return file.string();
}

TEST_F(SvgExamples, ValidAgainstTheSvg11Dtd) {
  if (!HaveTool("xmllint") || !fs::exists(kSvgDtd))
    VORNE_SKIP_FOR_MISSING_TOOL("xmllint or the SVG 1.1 DTD is missing");
  std::vector<fs::path> svgs;
  for (const fs::path& file : ExampleFiles()) {
    svgs.push_back(TempFile(file.stem().string() + ".svg"));
    std::ofstream(svgs.back(), std::ios::binary) << ExportAt(file, 100);
  }
  // One run reads the DTD once for every file; only when it fails is each
  // file checked alone, to name the invalid ones.
  if (ValidAgainstSvg11(svgs)) return;
  int invalid = 0;
  for (const fs::path& svg : svgs)
    if (!ValidAgainstSvg11({svg})) ADD_FAILURE() << svg << " is not valid SVG 1.1", ++invalid;
  EXPECT_GT(invalid, 0) << "xmllint failed on the files together but on none alone";
}

// Draws the equation's SVG with rsvg-convert, which sees only the fonts of
// `fontconfig`, and compares it with the program's own picture.
void ExpectOutsideRendererDrawsIt(const std::string& name, const std::string& qxf, const std::string& fontconfig,
                                  double allowedShare) {
  const fs::path svg = TempFile(name + ".svg"), png = TempFile(name + ".png");
  {
    auto eqn = LoadEquation(qxf);
    ASSERT_TRUE(eqn) << name;
    SvgOptions options;
    options.exportRatePercent = kCompareRate;
    // The window's picture is cut at the layout's extents, where the minimum
    // box would hold a glyph's ink reaching past them: both hold the extents.
    options.minimumBoundingBox = false;
    std::ofstream(svg, std::ios::binary) << epsf_save_svg(eqn.get(), options).value_or("");
  }
  // 72 dots to the inch: one SVG point is one pixel at the export scale.
  const std::string command = "FONTCONFIG_FILE='" + fontconfig + "' rsvg-convert --dpi-x 72 --dpi-y 72 -b white -o '" +
                              png.string() + "' '" + svg.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << name;
  vorne::PrepareEquationTables();
  vorne::RenderedEquation program = vorne::RenderEquationText(qxf, kCompareRate);
  ASSERT_TRUE(program.image) << name;
  cairo_surface_t* outside = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(outside), CAIRO_STATUS_SUCCESS) << name;
  const Grey a = ReducedGreyOf(program.image->Surface(), kReduction), b = ReducedGreyOf(outside, kReduction);
  cairo_surface_destroy(outside);
  const Box ba = InkBox(a), bb = InkBox(b);
  // A font with no glyph on the codes drawn draws nothing either way.
  EXPECT_EQ(ba.Empty(), bb.Empty()) << name;
  if (ba.Empty() || bb.Empty()) return;
  EXPECT_NEAR(ba.r - ba.l, bb.r - bb.l, kBoxTolerance) << name << ": ink widths differ";
  EXPECT_NEAR(ba.b - ba.t, bb.b - bb.t, kBoxTolerance) << name << ": ink heights differ";
  EXPECT_LE(DifferentShare(a, ba, b, bb), allowedShare) << name;
}

// The outside renderer sees none of the program's fonts: the glyphs must
// come with the document.
TEST_F(SvgExamples, OutsideRendererDrawsWhatTheProgramDraws) {
  if (!HaveTool("rsvg-convert")) VORNE_SKIP_FOR_MISSING_TOOL("rsvg-convert is missing");
  const std::string fontconfig = DejaVuOnlyFontconfig();
  for (const fs::path& file : ExampleFiles()) {
    const std::string name = file.stem().string();
    const auto own = kOwnOutlineShare.find(name);
    ExpectOutsideRendererDrawsIt(name, Slurp(file), fontconfig,
                                 own == kOwnOutlineShare.end() ? kDifferentShare : own->second);
  }
}

TEST_F(SvgExamples, OutsideRendererDrawsEveryProgramFontFile) {
  if (!HaveTool("rsvg-convert")) VORNE_SKIP_FOR_MISSING_TOOL("rsvg-convert is missing");
  const std::string fontconfig = DejaVuOnlyFontconfig();
  for (const auto& [font, text] : vorne::test::ProgramFontEquations())
    ExpectOutsideRendererDrawsIt(font, text, fontconfig, kDifferentShare);
}

TEST_F(SvgExamples, GlyphsAreOutlinesEachDefinedOnceAndNoTextNamesAFont) {
  for (const fs::path& file : ExampleFiles()) {
    const std::string text = ExportAt(file, 100);
    CMlXMLDocument doc;
    ASSERT_TRUE(doc.CreateByXML(text)) << file;
    std::vector<CMlXMLNode> elements;
    CollectElements(doc.GetRootElement(), elements);
    std::map<std::string, int> defined, used;
    for (const CMlXMLNode& e : elements) {
      const std::string name = e.GetNodeName();
      EXPECT_NE(name, "text") << file << ": a viewer would draw it in a font of its own choice";
      EXPECT_NE(name, "font") << file;
      EXPECT_EQ(e.GetAttrValue("font-family"), "") << file;
      if (name == "path" && !e.GetAttrValue("id").empty()) ++defined[e.GetAttrValue("id")];
      if (name == "use") ++used[e.GetAttrValue("xlink:href")];
    }
    EXPECT_FALSE(defined.empty()) << file;
    for (const auto& [id, count] : defined) {
      EXPECT_EQ(count, 1) << file << ": " << id << " is defined twice";
      EXPECT_GT(used["#" + id], 0) << file << ": " << id << " is never used";
    }
    for (const auto& [href, count] : used) EXPECT_EQ(defined.count(href.substr(1)), 1u) << file << ": " << href;
    // No code of the fonts' private layout (mapped to the private-use area) is left as text.
    EXPECT_EQ(text.find("&#"), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace svg::test
