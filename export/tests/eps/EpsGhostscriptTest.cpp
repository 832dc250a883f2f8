// Every example equation's EPS drawn by Ghostscript against the screen's
// picture of the same equation: the ink must lie in the same places.
// Ghostscript sees none of the program's fonts: the EPS carries them, and a
// font it cannot find fails the test instead of falling back to Courier.
#include "export/tests/eps/EpsTestSupport.h"

#include "app/render/EquationRender.h"
#include "export/eps/EpsStretchyTable.h"
#include "export/eps/EpsText.h"
#include "export/eps/ShownGlyphs.h"
#include "MathMLConvert/Convert.h"
#include "export/tests/fonts/ProgramFontEquations.h"
#include "model/qxf/QxfWriter.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/tests/MissingTool.h"

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace eps::test {
namespace {

// Ghostscript draws at four pixels a point.
constexpr const char* kResolution = "-r288";
// The screen draws at 400 %, the same four pixels a point.
constexpr short kScreenRate = 400;
// The screen draws at the rate the export lays the equation out at (one point
// is 32 pixels there), reduced to Ghostscript's four pixels a point. At 400 %
// the layout itself rounds every ink edge and bearing to whole pixels, and
// over a row of repeated templates that drifts by 2 % from the export's
// layout (depending on where the fonts' edges fall between pixels): that is
// a difference of the two layouts, not of the drawings compared here.
constexpr short kExportScreenRate = 3200;
constexpr int kExportScreenReduction = kExportScreenRate / kScreenRate;
// Ink is compared on a grid of square cells of this many pixels ...
constexpr int kCell = 8;
// ... whose mean ink (0 to 255) may differ by this much ...
constexpr double kCellTolerance = 64;
// ... and the two inked areas in size, and ink in place, by this many pixels
// (a point and a half: strokes centred on a shape's edge reach half a rule beyond it).
constexpr int kSizeTolerance = 6;
// ... and by this share of their size.
constexpr double kDriftShare = 0.015;
// Ghostscript's bounding box device counts every pixel a shape touches, at
// 4000 dots an inch: its ink box may reach this far past the true one, points.
constexpr double kBboxDevicePixel = 72.0 / 4000 * 2;
// The most an EPS bounding box may stand off the ink (beyond the equation's
// margins) on any side, points.
constexpr double kInkBoxSlack = 1.0;
// The font files' tall glyphs (integral designs) set as plain text overflow
// the line the layout gives them, and each picture cuts them at its own
// edge: the table of every font file allows that many more cells to differ.
constexpr double kFontTableCellShare = 0.04;

std::string GhostscriptProgram() {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/"}) {
    const std::string path = std::string(dir) + "gs";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// Grey ink (0 none to 255 full) of an image, row by row.
struct Ink {
  int width = 0, height = 0;
  std::vector<int> values;
  int At(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0 : values[y * width + x]; }
};

// `reduction` pixels square of the surface make one pixel of ink, their mean.
Ink InkOfSurface(cairo_surface_t* surface, int reduction = 1) {
  Ink ink;
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  ink.width = (width + reduction - 1) / reduction;
  ink.height = (height + reduction - 1) / reduction;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  ink.values.reserve(static_cast<std::size_t>(ink.width) * ink.height);
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x) {
      int sum = 0;
      for (int sy = y * reduction; sy < std::min(height, (y + 1) * reduction); ++sy)
        for (int sx = x * reduction; sx < std::min(width, (x + 1) * reduction); ++sx) {
          const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + sy * stride + sx * 4);
          sum += 255 - static_cast<int>(std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}));
        }
      ink.values.push_back(sum / (reduction * reduction));
    }
  return ink;
}

// The smallest rectangle holding all clear ink.
struct Box {
  int left, top, right, bottom;
};
Box InkBox(const Ink& ink) {
  Box b{ink.width, ink.height, -1, -1};
  for (int y = 0; y < ink.height; ++y)
    for (int x = 0; x < ink.width; ++x)
      if (ink.At(x, y) > 128)
        b = Box{std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
  return b;
}

// Sums of ink over any rectangle in four look-ups (a summed-area table), for
// the cell means that the comparison below takes at every offset around a cell.
class InkSums {
 public:
  explicit InkSums(const Ink& ink)
      : width_(ink.width), height_(ink.height), sums_(static_cast<std::size_t>(width_ + 1) * (height_ + 1)) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        sums_[Index(x + 1, y + 1)] = ink.values[static_cast<std::size_t>(y) * width_ + x] + sums_[Index(x, y + 1)] +
                                     sums_[Index(x + 1, y)] - sums_[Index(x, y)];
  }
  // Mean ink of the cell whose top left pixel is (left, top); no ink beyond the picture.
  double CellMean(int left, int top) const {
    const int l = std::clamp(left, 0, width_), r = std::clamp(left + kCell, 0, width_);
    const int t = std::clamp(top, 0, height_), b = std::clamp(top + kCell, 0, height_);
    const long sum = sums_[Index(r, b)] - sums_[Index(l, b)] - sums_[Index(r, t)] + sums_[Index(l, t)];
    return static_cast<double>(sum) / (kCell * kCell);
  }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * (width_ + 1) + x; }
  int width_, height_;
  std::vector<long> sums_;
};

// Share of grid cells, over the inked area of both, whose mean ink differs by
// more than the tolerance from the other picture's ink anywhere within a
// point around it (layout at two rates rounds lengths apart by that much).
double DifferingCells(const Ink& a, const Box& boxA, const Ink& b, const Box& boxB) {
  const int w = std::max(boxA.right - boxA.left, boxB.right - boxB.left) + 1;
  const int h = std::max(boxA.bottom - boxA.top, boxB.bottom - boxB.top) + 1;
  const InkSums sumsA(a), sumsB(b);
  int cells = 0, differing = 0;
  for (int cy = 0; cy < h; cy += kCell)
    for (int cx = 0; cx < w; cx += kCell) {
      const double inkA = sumsA.CellMean(boxA.left + cx, boxA.top + cy);
      double nearest = 255;
      for (int dy = -kSizeTolerance; dy <= kSizeTolerance; ++dy)
        for (int dx = -kSizeTolerance; dx <= kSizeTolerance; ++dx)
          nearest = std::min(nearest, std::fabs(inkA - sumsB.CellMean(boxB.left + cx + dx, boxB.top + cy + dy)));
      ++cells;
      if (nearest > kCellTolerance) ++differing;
    }
  return cells ? double(differing) / cells : 1.0;
}

// The stretchy shapes of the tree that have no EPS writer yet.
void ShapesWithoutWriter(CEqn& eqn, CEq* node, std::set<int>& kinds) {
  for (; node; node = node->m_Next) {
    if (node->m_Type == EQ_VARIABLE && !StretchyWriterOf(node->m_SubType)) kinds.insert(node->m_SubType);
    if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
      EQ_MATRIX_INFO* m = node->GetMatrixInfo();
      for (int i = 0; i < kMatrixLineCount; ++i)
        for (CEq* line : {m->m_HLines[i].m_Line, m->m_VLines[i].m_Line})
          if (line && !StretchyWriterOf(line->m_SubType)) kinds.insert(line->m_SubType);
    }
    if (node->m_Type == EQ_CHAR && eqn.m_UseGlyphVectorAccent == 0)
      for (CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent) {
        const int k = a->m_Data.m_AccentKind;
        if (k == 3 || (k >= 26 && k <= 29)) kinds.insert(-k);
      }
    ShapesWithoutWriter(eqn, node->m_Child, kinds);
  }
}

// The light grey that fills the frames of the filled variants, added to the equation's colours.
constexpr std::int32_t kFrameFillColour = 300;
constexpr std::uint16_t kFrameFillGrey = 52000;

void AddFillColour(CEqn& eqn) {
  COLOR_UNIT grey{};
  grey.uid = kFrameFillColour;
  grey.name[0] = 4;
  std::memcpy(grey.name + 1, "Fill", 4);
  grey.red = grey.green = grey.blue = kFrameFillGrey;
  grey.model = kColorModelGray;
  grey.value[0] = kFrameFillGrey;
  grey.tint = 1;
  grey.entryMode = 1;
  eqn.m_ColorTable->appendWithFixedUID(grey);
}

void ColourFrames(CEq* node) {
  for (; node; node = node->m_Next) {
    if (node->m_Type == EQ_VARIABLE && node->m_SubType == EQVAR_box) {
      node->m_BackColor = kFrameFillColour;
      node->m_Flags |= EQF_BACKCOLOR;
    }
    ColourFrames(node->m_Child);
  }
}

// The glyph names of every font an EPS carries as a simple font, and the
// names its encoding gives the codes.
struct CarriedFont {
  std::set<std::string> glyphs;
  std::map<int, std::string> encoding;
};
std::map<std::string, CarriedFont> CarriedFonts(const std::string& eps) {
  std::map<std::string, CarriedFont> fonts;
  CarriedFont* font = nullptr;
  bool charStrings = false;
  for (const std::string& line : Lines(eps)) {
    if (line.rfind("%%BeginResource: font ", 0) == 0) {
      font = &fonts[line.substr(std::strlen("%%BeginResource: font "))];
      charStrings = false;
    } else if (line == "%%EndResource") {
      font = nullptr;
    } else if (font && line.rfind("/CharStrings", 0) == 0) {
      charStrings = true;
    } else if (font && charStrings && line.rfind("/", 0) == 0) {
      font->glyphs.insert(line.substr(1, line.find(' ') - 1));
    } else if (font && line.rfind("dup ", 0) == 0) {
      std::istringstream words(line.substr(4));
      int code = 0;
      std::string name;
      if (words >> code >> name && name.size() > 1) font->encoding[code] = name.substr(1);
    }
  }
  return fonts;
}

// Ghostscript's box of the ink an EPS draws, in points.
struct PointBox {
  double left = 0, bottom = 0, right = 0, top = 0;
};
std::optional<PointBox> BoxLine(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return std::nullopt;
  PointBox box;
  std::istringstream numbers(text.substr(at + marker.size()));
  if (!(numbers >> box.left >> box.bottom >> box.right >> box.top)) return std::nullopt;
  return box;
}

class EpsGhostscriptTest : public EpsTest {
 protected:
  void SetUp() override {
    EpsTest::SetUp();
    gs_ = GhostscriptProgram();
    if (gs_.empty()) VORNE_SKIP_FOR_MISSING_TOOL("Ghostscript is not installed");
    dir_ = fs::temp_directory_path() / ("vorne-eps-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    // Ghostscript sees DejaVu alone, as a machine without the program does:
    // the EPS must carry every program font it draws with.
    fontconfig_ = (dir_ / "fonts.conf").string();
    std::ofstream(fontconfig_) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                               << "<cachedir>" << (dir_ / "cache").string() << "</cachedir></fontconfig>\n";
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
    EpsTest::TearDown();
  }

  // Draws the EPS; the log tells whether every font was found.
  cairo_surface_t* Draw(const std::string& eps, const std::string& name, std::string& log) {
    const fs::path in = dir_ / (name + ".eps"), out = dir_ / (name + ".png"), logFile = dir_ / (name + ".log");
    std::ofstream(in, std::ios::binary) << eps;
    std::vector<std::string> args = GhostscriptArguments(out);
    args.push_back(in.string());
    const int rc = RunProgram(args, logFile, fontconfig_);
    log = Slurp(logFile);
    if (rc != 0) return nullptr;
    return cairo_image_surface_create_from_png(out.c_str());
  }

  // One drawing of DrawAll: whether Ghostscript drew it, the picture's
  // status and ink, and what Ghostscript said while it drew it.
  struct Drawing {
    bool drawn = false;
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    Ink ink;
    std::string log;
  };

  // Draws every EPS, by name, in one Ghostscript run: its start-up and font
  // set-up are paid once. Ghostscript keeps each EPS in a save and restore of
  // its own and makes it a page of its own size; a line before each file
  // tells whose messages follow. When the run fails, each EPS is drawn alone,
  // so that the failure is told of the file that has it.
  std::vector<Drawing> DrawAll(const std::vector<std::pair<std::string, std::string>>& eps) {
    const fs::path pages = dir_ / "page-%04d.png", logFile = dir_ / "all.log";
    std::vector<std::string> args = GhostscriptArguments(pages);
    for (const auto& [name, text] : eps) {
      const fs::path in = dir_ / (name + ".eps");
      std::ofstream(in, std::ios::binary) << text;
      args.insert(args.end(), {"-c", "(" + FileMark(name) + "\\n) print flush", "-f", in.string()});
    }
    std::vector<Drawing> drawings(eps.size());
    if (RunProgram(args, logFile, fontconfig_) == 0) {
      const std::string log = Slurp(logFile);
      for (std::size_t i = 0; i < eps.size(); ++i) {
        const std::size_t from = log.find(FileMark(eps[i].first) + "\n");
        const std::size_t to = i + 1 < eps.size() ? log.find(FileMark(eps[i + 1].first) + "\n") : std::string::npos;
        if (from != std::string::npos) drawings[i].log = log.substr(from, to == std::string::npos ? to : to - from);
        char page[32];
        std::snprintf(page, sizeof page, "page-%04zu.png", i + 1);
        if (fs::exists(dir_ / page)) TakeInk(cairo_image_surface_create_from_png((dir_ / page).c_str()), drawings[i]);
      }
      return drawings;
    }
    for (std::size_t i = 0; i < eps.size(); ++i)
      TakeInk(Draw(eps[i].second, eps[i].first, drawings[i].log), drawings[i]);
    return drawings;
  }

  static void TakeInk(cairo_surface_t* picture, Drawing& drawing) {
    drawing.drawn = picture != nullptr;
    if (!picture) return;
    drawing.status = cairo_surface_status(picture);
    if (drawing.status == CAIRO_STATUS_SUCCESS) drawing.ink = InkOfSurface(picture);
    cairo_surface_destroy(picture);
  }

  std::vector<std::string> GhostscriptArguments(const fs::path& out) const {
    return {gs_,
            "-dSAFER",
            "-dBATCH",
            "-dNOPAUSE",
            "-sDEVICE=png16m",
            kResolution,
            "-dGraphicsAlphaBits=4",
            "-dTextAlphaBits=4",
            "-dEPSCrop",
            "-I" + dir_.string(),
            "-sOutputFile=" + out.string()};
  }
  static std::string FileMark(const std::string& name) { return "==== " + name + " ===="; }

  std::string gs_;
  fs::path dir_;
  std::string fontconfig_;
};

TEST_F(EpsGhostscriptTest, ExamplesDrawWhereTheScreenDrawsThem) {
  vorne::PrepareEquationTables();
  std::vector<std::pair<std::string, std::string>> equations;
  for (const fs::path& file : ExampleFiles()) equations.emplace_back(file.stem().string(), Slurp(file));
  // The frame styles again, every frame filled with a background colour.
  for (const fs::path& file : ExampleFiles()) {
    if (file.stem().string().rfind("19-frame-styles", 0) != 0) continue;
    auto eqn = Load(Slurp(file));
    ASSERT_TRUE(eqn);
    AddFillColour(*eqn);
    ColourFrames(eqn->m_Root);
    HString text;
    qxf::eq_save_all(*eqn, text);
    equations.emplace_back(file.stem().string() + "-filled",
                           std::string(text.text(), static_cast<size_t>(text.length())));
  }
  // Characters shown by glyph name: punctuation.
  equations.emplace_back("glyph-names", EquationText("\\C(a\\(b\\)\\[c]!?;)"));
  // The EPS of every equation whose shapes all have a writer, drawn in one run.
  std::vector<std::pair<std::string, std::string>> drawable, eps;
  for (const auto& [name, text] : equations) {
    auto eqn = Load(text);
    ASSERT_TRUE(eqn) << name;
    std::set<int> missing;
    ShapesWithoutWriter(*eqn, eqn->m_Root, missing);
    if (!missing.empty()) {
      std::string kinds;
      for (int k : missing) kinds += " " + std::to_string(k);
      std::printf("%s: shapes without an EPS writer yet (stretchy kinds; negative: accent kinds):%s\n", name.c_str(),
                  kinds.c_str());
      continue;
    }
    drawable.emplace_back(name, text);
    eps.emplace_back(name, Export(*eqn));
  }
  const std::vector<Drawing> drawings = DrawAll(eps);
  for (std::size_t i = 0; i < drawable.size(); ++i) {
    const auto& [name, text] = drawable[i];
    const Drawing& drawn = drawings[i];
    ASSERT_TRUE(drawn.drawn) << name << ": Ghostscript failed:\n" << drawn.log;
    ASSERT_EQ(drawn.status, CAIRO_STATUS_SUCCESS) << name;
    EXPECT_EQ(drawn.log.find("Substituting font"), std::string::npos) << name << ": a font was not found:\n"
                                                                      << drawn.log;
    const Ink& eps = drawn.ink;

    vorne::RenderedEquation screen = vorne::RenderEquationText(text, kExportScreenRate);
    ASSERT_TRUE(screen.image) << name << ": " << screen.error;
    const Ink picture = InkOfSurface(screen.image->Surface(), kExportScreenReduction);

    const Box a = InkBox(eps), b = InkBox(picture);
    ASSERT_GE(a.right, 0) << name << ": the EPS draws nothing";
    // Pixels of the two drawings round apart: long equations drift by a little more.
    const int width = b.right - b.left, height = b.bottom - b.top;
    EXPECT_NEAR(a.right - a.left, width, kSizeTolerance + kDriftShare * width) << name;
    EXPECT_NEAR(a.bottom - a.top, height, kSizeTolerance + kDriftShare * height) << name;
    const double differing = DifferingCells(eps, a, picture, b);
    std::printf("%s: %.4f of the cells differ\n", name.c_str(), differing);
    EXPECT_LT(differing, 0.02) << name;
  }
}

// Formulas a print user imports from LaTeX: punctuation shown by glyph name,
// italic and bold italic variables, accented and non-Latin letters.
TEST_F(EpsGhostscriptTest, ImportedFormulasPrintWhatTheWindowShows) {
  vorne::PrepareEquationTables();
  const std::vector<std::string> formulas = {"\\[f(x)=a/b\\]",
                                             "\\[x:=y\\]",
                                             "\\[\\overset?=\\]",
                                             "\\[\\underset*x\\]",
                                             "\\[\\text{\xc3\x80\xc3\x87}\\]",
                                             "\\[\\alpha+\xce\xb1=\\text{\xd0\x91\xd0\x93\xd0\x94}\\]",
                                             "\\[\\boldsymbol{x}+\\sqrt{y}\\]",
                                             "\\[\\int_0^1 x\\,dx\\]",
                                             "\\[\\sum_{i=1}^n i^2\\]",
                                             "\\[\\sqrt[3]{x}\\]",
                                             "\\[\\overbrace{a+b}^{n}\\]"};
  std::vector<std::pair<std::string, std::string>> texts, eps;
  auto import = [&](const std::string& name, const std::string& latex) {
    std::string qxf, rewrappedText;
    bool rewrapped = false;
    ASSERT_TRUE(ImportFromLatex(latex, qxf, st_import_param{}, rewrapped, rewrappedText)) << latex;
    texts.emplace_back(name, qxf);
  };
  for (std::size_t i = 0; i < formulas.size(); ++i) import("formula-" + std::to_string(i), formulas[i]);
  // A few of the public LaTeX suite: split lines, fractions with delimiters,
  // continued fractions, Greek and Hebrew letters, limits.
  const std::set<std::string> suite = {
      "environments/split-1.html", "frac/abovewithdelims-1.html", "frac/brack-1.html", "frac/cfrac-1.html",
      "letters/greek-1.html",      "letters/hebrew-1.html",       "limits-1.html"};
  std::ifstream corpus(VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv");
  if (!corpus && vorne::test::MissingToolFails()) ADD_FAILURE() << "CI needs the public LaTeX suite";
  for (std::string line; std::getline(corpus, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || !suite.count(line.substr(0, tab))) continue;
    // The source's name names the drawings' files too.
    std::string name = line.substr(0, tab);
    std::replace(name.begin(), name.end(), '/', '-');
    import(name, line.substr(tab + 1));
  }
  for (const fs::path& file : ExampleFiles()) texts.emplace_back(file.stem().string(), Slurp(file));
  const EpsSettings saveAs = SaveAsEpsSettings(CPref::FactoryRecord());
  // The equation's own margins round the ink, points: left, bottom, right, top.
  std::vector<std::array<double, 4>> margins;
  for (const auto& [name, text] : texts) {
    auto eqn = Load(text);
    ASSERT_TRUE(eqn) << name;
    eps.emplace_back(name, Export(*eqn, saveAs));
    margins.push_back({eqn->getBoundingBoxLeftMargin(kUnitPoints), eqn->getBoundingBoxBottomMargin(kUnitPoints),
                       eqn->getBoundingBoxRightMargin(kUnitPoints), eqn->getBoundingBoxTopMargin(kUnitPoints)});
  }
  const std::vector<Drawing> drawings = DrawAll(eps);
  for (std::size_t i = 0; i < eps.size(); ++i) {
    const auto& [name, text] = eps[i];
    // Variables are set in an italic face (the font's own, or slanted as the
    // window slants it); the bold italic one in a font the EPS carries of the
    // glyphs thickened as the window thickens them.
    const std::string body = text.substr(text.find("/SHOWBSLINE"));
    const bool hasVariable =
        name == "formula-0" || name == "formula-1" || name == "formula-3" || name == "formula-5" || name == "formula-6";
    if (hasVariable) {
      EXPECT_TRUE(body.find("Italic BUZ0sf") != std::string::npos ||
                  body.find("currentfont [1 0 ") != std::string::npos)
          << name << " sets no italic face";
    }
    if (name == "formula-6") {
      EXPECT_NE(body.find("MadeUpBold"), std::string::npos) << name << " is not bold";
    }
    // Every glyph the body shows, by code or by name, is a glyph of the font it carries.
    const std::map<std::string, CarriedFont> carried = CarriedFonts(text);
    const std::size_t bodyAt = text.find("/SHOWBSLINE");
    for (const auto& [font, use] : ScanShownGlyphs(std::string_view(text).substr(bodyAt))) {
      const auto found = carried.find(font);
      if (found == carried.end()) {
        EXPECT_NE(text.find("composefont"), std::string::npos) << name << ": " << font << " is not carried";
        continue;
      }
      for (const std::string& glyph : use.names)
        EXPECT_TRUE(found->second.glyphs.count(glyph)) << name << ": " << font << " lacks /" << glyph;
      for (std::uint8_t code : use.codes) {
        const auto named = found->second.encoding.find(code);
        EXPECT_TRUE(named != found->second.encoding.end() && found->second.glyphs.count(named->second))
            << name << ": " << font << " shows .notdef for code " << int(code);
      }
    }
    // Ghostscript's ink lies in the box, and the box round it is no more than
    // a point wider on any side than the ink and the equation's margins.
    const fs::path file = dir_ / (name + "-box.eps"), log = dir_ / (name + "-box.log");
    std::ofstream(file, std::ios::binary) << text;
    ASSERT_EQ(RunProgram({gs_, "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", file.string()}, log, fontconfig_),
              0);
    const std::optional<PointBox> ink = BoxLine(Slurp(log), "%%HiResBoundingBox:");
    const std::optional<PointBox> box = BoxLine(text, "%%HiResBoundingBox:");
    ASSERT_TRUE(ink && box) << name;
    const std::array<double, 4>& m = margins[i];
    const double inkSides[4] = {ink->left, ink->bottom, -ink->right, -ink->top};
    const double boxSides[4] = {box->left + m[0], box->bottom + m[1], -(box->right - m[2]), -(box->top - m[3])};
    const char* const sides[4] = {"left", "bottom", "right", "top"};
    for (int side = 0; side < 4; ++side) {
      EXPECT_GE(inkSides[side], boxSides[side] - kBboxDevicePixel) << name << ": ink past the box's " << sides[side];
      EXPECT_LE(inkSides[side], boxSides[side] + kInkBoxSlack) << name << ": the box's " << sides[side] << " is loose";
    }
    // And it draws the window's picture.
    const Drawing& drawn = drawings[i];
    ASSERT_TRUE(drawn.drawn) << name << ": Ghostscript failed:\n" << drawn.log;
    EXPECT_EQ(drawn.log.find("Substituting font"), std::string::npos) << name << ":\n" << drawn.log;
    vorne::RenderedEquation screen = vorne::RenderEquationText(texts[i].second, kExportScreenRate);
    ASSERT_TRUE(screen.image) << name << ": " << screen.error;
    const Ink picture = InkOfSurface(screen.image->Surface(), kExportScreenReduction);
    const Box a = InkBox(drawn.ink), b = InkBox(picture);
    ASSERT_GE(a.right, 0) << name << ": the EPS draws nothing";
    const int width = b.right - b.left;
    EXPECT_NEAR(a.right - a.left, width, kSizeTolerance + kDriftShare * width) << name;
    EXPECT_LT(DifferingCells(drawn.ink, a, picture, b), 0.02) << name;
  }
}

TEST_F(EpsGhostscriptTest, EveryProgramFontFileIsCarriedAndDrawnAsOnScreen) {
  vorne::PrepareEquationTables();
  std::vector<std::pair<std::string, std::string>> eps;
  const std::vector<vorne::test::ProgramFontEquation> equations = vorne::test::ProgramFontEquations();
  ASSERT_FALSE(equations.empty());
  for (const auto& [font, text] : equations) {
    auto eqn = Load(text);
    ASSERT_TRUE(eqn) << font;
    eps.emplace_back(font, Export(*eqn));
    EXPECT_NE(eps.back().second.find("%%BeginResource: font " + font + "\r"), std::string::npos)
        << font << " is not carried";
  }
  const std::vector<Drawing> drawings = DrawAll(eps);
  for (std::size_t i = 0; i < equations.size(); ++i) {
    const std::string& font = equations[i].postScriptName;
    ASSERT_TRUE(drawings[i].drawn) << font << ": Ghostscript failed:\n" << drawings[i].log;
    EXPECT_EQ(drawings[i].log.find("Substituting"), std::string::npos) << font << ":\n" << drawings[i].log;
    vorne::RenderedEquation screen = vorne::RenderEquationText(equations[i].text, kExportScreenRate);
    ASSERT_TRUE(screen.image) << font << ": " << screen.error;
    const Ink picture = InkOfSurface(screen.image->Surface(), kExportScreenReduction);
    const Box a = InkBox(drawings[i].ink), b = InkBox(picture);
    // A font with no glyph on the printable codes draws nothing either way.
    EXPECT_EQ(a.right < 0, b.right < 0) << font;
    if (a.right < 0 || b.right < 0) continue;
    EXPECT_NEAR(a.right - a.left, b.right - b.left, kSizeTolerance + kDriftShare * (b.right - b.left)) << font;
    EXPECT_LT(DifferingCells(drawings[i].ink, a, picture, b), kFontTableCellShare) << font;
  }
}

TEST_F(EpsGhostscriptTest, JapaneseTextDrawsWithTheFontItCarries) {
  vorne::PrepareEquationTables();
  const std::string text = EquationText("\\C(x)\\W(\x82\xa0\x82\xa2\x8a\xbf)");
  auto eqn = Load(text);
  ASSERT_TRUE(eqn);
  EpsSettings settings = FixedSettings();
  settings.embedTwoByteFonts = true;
  const std::string eps = Export(*eqn, settings);
  EXPECT_NE(eps.find("%%BeginResource: CIDFont (BUZ"), std::string::npos);
  EXPECT_NE(eps.find("composefont pop"), std::string::npos);
  // Ghostscript sees no Japanese font but the one the file carries.
  std::string log;
  cairo_surface_t* drawn = Draw(eps, "japanese", log);
  ASSERT_NE(drawn, nullptr) << log;
  EXPECT_EQ(log.find("Substituting"), std::string::npos) << log;
  EXPECT_EQ(log.find("Noto"), std::string::npos) << log;
  const Ink embedded = InkOfSurface(drawn);
  cairo_surface_destroy(drawn);
  vorne::RenderedEquation screen = vorne::RenderEquationText(text, kScreenRate);
  ASSERT_TRUE(screen.image) << screen.error;
  const Ink picture = InkOfSurface(screen.image->Surface());
  const Box a = InkBox(embedded), b = InkBox(picture);
  EXPECT_NEAR(a.right - a.left, b.right - b.left, kSizeTolerance);
  EXPECT_LT(DifferingCells(embedded, a, picture, b), 0.02);
}

TEST_F(EpsGhostscriptTest, AFontGhostscriptCannotFindFailsTheDrawing) {
  auto eqn = Load(EquationText("\\C(x)"));
  ASSERT_TRUE(eqn);
  std::string eps = Export(*eqn);
  const std::string font = "/QXaCenturyB-Italic BUZ0sf";
  const size_t at = eps.find(font);
  ASSERT_NE(at, std::string::npos);
  eps.replace(at, font.size(), "/QXaNoSuchFont BUZ0sf");
  std::string log;
  if (cairo_surface_t* drawn = Draw(eps, "missing", log)) cairo_surface_destroy(drawn);
  EXPECT_NE(log.find("Substituting font"), std::string::npos) << log;
}

}  // namespace
}  // namespace eps::test
