// LaTeX imports drawn: what the import keeps must show in the picture. Each
// formula is measured against a plainer one that holds the same content.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "MathMLConvert/Convert.h"
#include "app/tests/ViewTestSupport.h"
#include "platform/gfx/CairoCanvas.h"
#include "app/document/EditorText.h"

namespace vorne::test {
namespace {

constexpr short kRenderRate = 200;
// A pixel this much darker than white in any channel is ink.
constexpr int kRenderInkThreshold = 96;

struct Ink {
  int width = 0;
  int height = 0;
};

Ink InkOf(const CairoCanvas& image) {
  const int w = cairo_image_surface_get_width(image.Surface());
  const int h = cairo_image_surface_get_height(image.Surface());
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const RGBColor c = image.GetPixel(x, y);
      const int darkest = std::min({c.red >> 8, c.green >> 8, c.blue >> 8});
      if (255 - darkest < kRenderInkThreshold) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return {};
  return {right - left + 1, bottom - top + 1};
}

// The formula imported as the editor opens it (into a document of the
// engine's default style set) and drawn.
Ink Drawn(const std::string& latex) {
  st_import_param param;
  std::string qxf, handedBackText;
  bool handedBack = false;
  EXPECT_TRUE(ImportFromLatex(latex, qxf, param, handedBack, handedBackText)) << latex;
  EXPECT_TRUE(qxconvert::ImportedEditorText(qxf, param, latex, qxf)) << latex;
  PrepareEquationTables();
  RenderedEquation r = RenderEquationText(qxf, kRenderRate);
  EXPECT_TRUE(r.image) << latex << ": " << r.error;
  if (!r.image) return {};
  if (const char* folder = std::getenv("VORNE_LATEX_RENDER_DIR")) {
    static int count = 0;
    r.image->WritePng(std::string(folder) + "/latex" + std::to_string(++count) + ".png");
  }
  return InkOf(*r.image);
}

// A formula, a plainer one with the same content, and how their inks compare.
struct RenderCase {
  const char* name;
  const char* latex;
  const char* reference;
  double leastWidthRatio;   // width over the reference's width, at least
  double mostWidthRatio;    // and at most
  double leastHeightRatio;  // height over the reference's height, at least
  double mostHeightRatio;   // and at most
};

void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const RenderCase kCases[] = {
    // A line break starts a second line under the first.
    {"LineBreak", "a=1 \\\\ b=2", "a=1", 0.9, 1.1, 2.5, 3.5},
    {"Newline", "x \\newline y", "x", 0.9, 1.3, 3.0, 6.0},
    // An environment the tables do not know shows its body, not its name.
    {"UnknownEnvironment", "\\begin{equation*}x=1\\end{equation*}", "x=1", 0.95, 1.05, 0.95, 1.05},
    // Cases with the brace on the right: the cells and the brace beside them.
    {"RightCasesCells", "\\begin{rcases}a & b\\end{rcases}", "a", 3.0, 6.0, 1.5, 2.5},
    // The blanks of text are spaces.
    {"TextKeepsItsBlanks", "\\text{if }b\\text{ is odd}", "\\text{if}b\\text{isodd}", 1.1, 1.4, 0.95, 1.05},
    // Display style is the equation's own: drawn as the plain formula, the
    // scripts script-sized, not a fraction's height.
    {"DisplayStyleScripts", "{\\displaystyle x^1_2}", "x^1_2", 0.95, 1.05, 0.95, 1.05},
    // Function names are spaced from what follows and from each other.
    {"FunctionNameSpaced", "\\cos x", "\\mathrm{cos}x", 1.03, 1.3, 0.95, 1.05},
    {"FunctionNamesSpaced", "\\sin\\cos\\tan", "\\mathrm{sincostan}", 1.03, 1.3, 0.95, 1.05},
};
// clang-format on

class LatexImportRender : public ViewTest, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(LatexImportRender, ContentShows) {
  const RenderCase& c = GetParam();
  const Ink ink = Drawn(c.latex);
  const Ink reference = Drawn(c.reference);
  ASSERT_GT(reference.width, 0);
  ASSERT_GT(reference.height, 0);
  const double width = double(ink.width) / reference.width;
  const double height = double(ink.height) / reference.height;
  EXPECT_GE(width, c.leastWidthRatio);
  EXPECT_LE(width, c.mostWidthRatio);
  EXPECT_GE(height, c.leastHeightRatio);
  EXPECT_LE(height, c.mostHeightRatio);
}

INSTANTIATE_TEST_SUITE_P(Imports, LatexImportRender, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorne::test
