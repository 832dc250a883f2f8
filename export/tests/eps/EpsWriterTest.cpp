// The EPS text as a whole: golden texts of small equations, the embedded
// equation data, the header's fixed lines and the text that comes from outside.
#include "export/tests/eps/EpsTestSupport.h"

#include "export/codec/SixBitText.h"
#include "foundation/HMemory.h"
#include "model/qxf/QxfWriter.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace eps::test {
namespace {

bool Updating() { return std::getenv("VORNE_UPDATE_GOLDEN") != nullptr; }
fs::path GoldenDir() { return fs::path(VORNE_SOURCE_DIR) / "export" / "tests" / "eps" / "golden"; }

// The text between the two marker lines, as a reader cuts it out: each line
// without its leading blanks and '%' marks, joined.
std::string CutDataBlock(const std::vector<std::string>& lines, const std::string& begin, const std::string& end) {
  std::string data;
  bool inside = false;
  for (const std::string& line : lines) {
    if (line.rfind(begin, 0) == 0) {
      inside = true;
      continue;
    }
    if (line.rfind(end, 0) == 0) break;
    if (inside) data += line.substr(line.find_first_not_of(" %"));
  }
  return data;
}

std::string Restored(const std::string& data) {
  char** h = Convert6bitWeb2QXFData(data.data(), static_cast<long>(data.size()));
  if (!h) return "(no data)";
  std::string text(*h, static_cast<size_t>(get_handle_size(h)));
  dispose_handle(h);
  // The expanded block ends with ten padding bytes.
  return text.substr(0, text.size() - 10);
}

TEST_F(EpsTest, SmallEquationsMatchTheirGoldenText) {
  const char* names[] = {"01-linear", "07-accents", "08-greek"};
  for (const char* name : names) {
    auto eqn = Load(Slurp(ExamplesDir() / (std::string(name) + ".qxf")));
    ASSERT_TRUE(eqn);
    const std::string eps = Export(*eqn);
    const fs::path golden = GoldenDir() / (std::string(name) + ".eps");
    if (Updating()) {
      std::ofstream(golden, std::ios::binary) << eps;
      continue;
    }
    EXPECT_EQ(eps, Slurp(golden)) << name << ": rewrite with VORNE_UPDATE_GOLDEN=1 when the change is meant";
  }
}

TEST_F(EpsTest, EmbeddedDataOfEveryExampleIsItsOwnText) {
  for (const fs::path& file : ExampleFiles()) {
    auto eqn = Load(Slurp(file));
    ASSERT_TRUE(eqn) << file;
    HString own;
    qxf::eq_save_all(*eqn, own);
    const std::string eps = Export(*eqn);
    const std::vector<std::string> lines = Lines(eps);
    const std::string data = CutDataBlock(lines, "%%QXFDataBegin", "%%QXFDataEnd");
    EXPECT_EQ(Restored(data), std::string(own.text(), static_cast<size_t>(own.length()))) << file;
    // Data lines hold 100 characters each, the last one the rest.
    size_t dataLines = 0, fullLines = 0;
    const auto begin = std::find(lines.begin(), lines.end(), "%%QXFDataBegin");
    const auto end = std::find(begin, lines.end(), "%%QXFDataEnd");
    ASSERT_NE(end, lines.end()) << file;
    for (auto it = begin + 1; it != end; ++it) {
      const std::string& line = *it;
      ASSERT_EQ(line.rfind("%% ", 0), 0u) << file;
      ++dataLines;
      ASSERT_LE(line.size(), 103u) << file;
      fullLines += line.size() == 103;
    }
    EXPECT_EQ(dataLines, (data.size() + 99) / 100) << file;
    EXPECT_GE(fullLines + 1, dataLines) << file;
  }
}

TEST_F(EpsTest, HeaderLinesAndTrailerAreFixed) {
  auto eqn = Load(EquationText("\\C(x)"));
  ASSERT_TRUE(eqn);
  const std::string eps = Export(*eqn);
  ASSERT_GE(eps.size(), 2u);
  EXPECT_EQ(eps.substr(eps.size() - 19), std::string("end QXDEF restore\r") + '\0');
  const std::vector<std::string> lines = Lines(eps);
  // clang-format off
  const std::vector<std::string> expected = {
      "%!PS-Adobe-3.0 EPSF-3.0", "%%Creator: Quorvitex Vorne for InDesign Mac v9.6J", "%%Title: Test",
      "%%CreationDate: 4.3.2026", "%%StyleSetName: Default", "%%LanguageLevel: 2", "%%EndComments",
      "/QXDEF save def 40 dict begin", " 1 -1 scale", "/SHOWBSLINE 0 def"};
  // clang-format on
  for (const std::string& line : expected) EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  EXPECT_EQ(lines[0], "%!PS-Adobe-3.0 EPSF-3.0");
  EXPECT_EQ(lines[1].rfind("%%BoundingBox: ", 0), 0u);
}

TEST_F(EpsTest, ColourModeDecidesTheProcessColourLine) {
  auto eqn = Load(EquationText("\\C(x)"));
  ASSERT_TRUE(eqn);
  struct Case {
    int mode;
    bool hasLine;
  };
  for (const Case c : {Case{kEpsColourMode, true}, Case{kEpsBlackAndWhiteMode, false}, Case{-1, false}}) {
    EpsSettings settings = FixedSettings();
    settings.mode = c.mode;
    const std::vector<std::string> lines = Lines(Export(*eqn, settings));
    const bool found = std::find(lines.begin(), lines.end(), "%%DocumentProcessColors: Black") != lines.end();
    EXPECT_EQ(found, c.hasLine) << c.mode;
  }
}

TEST_F(EpsTest, CopyScaleOfAPdfSourceScalesTheBox) {
  auto eqn = Load(EquationText("\\C(x)"));
  ASSERT_TRUE(eqn);
  EpsSettings plain = FixedSettings();
  EpsSettings scaled = FixedSettings();
  scaled.forPdf = true;
  scaled.copyRatePercent = 150;
  const std::vector<std::string> a = Lines(Export(*eqn, plain)), b = Lines(Export(*eqn, scaled));
  EXPECT_NE(std::find(b.begin(), b.end(), "1.500 1.500 scale   %% Rate = 150 %"), b.end());
  auto value = [](const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines)
      if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + key.size(), nullptr);
    return 0.0;
  };
  EXPECT_NEAR(value(b, "%%Baseline: "), 1.5 * value(a, "%%Baseline: "), 0.002);
  EXPECT_GT(value(a, "%%Baseline: "), 0);
  // With 100 % no scale line is written.
  scaled.copyRatePercent = 100;
  for (const std::string& line : Lines(Export(*eqn, scaled)))
    EXPECT_EQ(line.find(" scale   %% Rate"), std::string::npos);
}

TEST_F(EpsTest, OutsideTextCannotEndACommentOrString) {
  auto eqn = Load(EquationText("\\C(x)"));
  ASSERT_TRUE(eqn);
  qxf::QxfEnvironment env = FixedEnvironment("a)\r%%EOF\n(b");
  env.styleSetName = "s\n%%EndComments";
  qxf::ScopedEnvironment scope(env);
  const std::vector<std::string> lines = Lines(Export(*eqn));
  for (const std::string& line : lines) {
    EXPECT_NE(line, "%%EOF");
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "%%EndComments"), 1);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "%%Title: a) %%EOF (b"), lines.end());
}

TEST_F(EpsTest, MathMLBlockCarriesTheEquationAsMathML) {
  auto eqn = Load(EquationText("\\C(x)"));
  ASSERT_TRUE(eqn);
  EpsSettings settings = FixedSettings();
  EXPECT_EQ(Export(*eqn, settings).find("%%MathMLdataBegin"), std::string::npos);
  settings.includeMathML = true;
  const std::vector<std::string> lines = Lines(Export(*eqn, settings));
  const std::string mathml = Restored(CutDataBlock(lines, "%%MathMLdataBegin", "%%MathMLdataEnd"));
  EXPECT_NE(mathml.find("<math"), std::string::npos) << mathml;
  EXPECT_NE(mathml.find(">x<"), std::string::npos) << mathml;
}

TEST_F(EpsTest, BackgroundsInColoursTheEquationLacksAreNotFilled) {
  auto eqn = Load(EquationText("\\C(x)"));
  ASSERT_TRUE(eqn);
  COLOR_UNIT grey{};
  grey.uid = 300;
  grey.model = kColorModelGray;
  grey.value[0] = 50000;
  ASSERT_EQ(eqn->m_ColorTable->appendWithFixedUID(grey), kColorOK);
  CEq* box = eqn->m_Root->m_Child;
  ASSERT_EQ(box->m_Type, EQ_BOX);
  for (const auto& [colour, filled] : {std::pair{300, true}, std::pair{999, false}}) {
    box->m_BackColor = colour;
    const std::string eps = Export(*eqn);
    EXPECT_EQ(eps.find("gsave\r") != std::string::npos, filled) << colour;
  }
}

TEST_F(EpsTest, ExportLeavesTheViewRateAndLayoutAsTheyWere) {
  auto eqn = Load(Slurp(ExamplesDir() / "02-quadratic-formula.qxf"));
  ASSERT_TRUE(eqn);
  const short rate = eqn->m_ViewRate;
  const HRect before = eqn->m_Root->m_Frame;
  Export(*eqn);
  EXPECT_EQ(eqn->m_ViewRate, rate);
  const HRect after = eqn->m_Root->m_Frame;
  EXPECT_EQ(std::make_tuple(before.left, before.top, before.right, before.bottom),
            std::make_tuple(after.left, after.top, after.right, after.bottom));
}

// The four numbers after a header key, nothing when the line is missing.
std::optional<std::array<double, 4>> BoxAfter(const std::vector<std::string>& lines, const std::string& key) {
  for (const std::string& line : lines) {
    if (line.rfind(key, 0) != 0) continue;
    std::array<double, 4> box{};
    std::istringstream in(line.substr(key.size()));
    for (double& v : box) in >> v;
    if (!in) return std::nullopt;
    return box;
  }
  return std::nullopt;
}

TEST_F(EpsTest, ExactBoxHoldsTheLayoutsAndTheWholePointBoxHoldsIt) {
  for (const fs::path& file : ExampleFiles()) {
    auto eqn = Load(Slurp(file));
    ASSERT_TRUE(eqn) << file;
    const std::vector<std::string> lines = Lines(Export(*eqn));
    const auto exact = BoxAfter(lines, "%%HiResBoundingBox: "), whole = BoxAfter(lines, "%%BoundingBox: ");
    ASSERT_TRUE(exact && whole) << file;
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*whole)[i], std::round((*whole)[i])) << file << ": whole points only";
    for (int i : {0, 1}) {
      EXPECT_LE((*whole)[i], (*exact)[i]) << file;
      EXPECT_GT((*whole)[i], (*exact)[i] - 1) << file;
      EXPECT_GE((*whole)[i + 2], (*exact)[i + 2]) << file;
      EXPECT_LT((*whole)[i + 2], (*exact)[i + 2] + 1) << file;
    }
    // Without the minimum box, the exact box is the equation's frame at the
    // export rate (32 units a point) with the box margin and the style's
    // margins around it, widened where drawn strokes reach past it (the
    // miters of angle brackets and of framed boxes' pointed outlines).
    eqn->m_CalcViewRate = 3200;
    eqn->eq_set_view_rate(3200);
    HRect frame, bounds;
    eqn->eq_get_all_frame(frame, bounds);
    const double left = std::min(frame.left, bounds.left), right = std::max(frame.right, bounds.right);
    const double top = std::min(frame.top, bounds.top), bottom = std::max(frame.bottom, bounds.bottom);
    const double width = (right - left + 2 * kBoxMargin) / 32 + eqn->getBoundingBoxLeftMargin(kUnitPoints) +
                         eqn->getBoundingBoxRightMargin(kUnitPoints);
    const double height = (bottom - top + 2 * kBoxMargin) / 32 + eqn->getBoundingBoxTopMargin(kUnitPoints) +
                          eqn->getBoundingBoxBottomMargin(kUnitPoints);
    constexpr double kStrokeReach = 1;
    EXPECT_GE((*exact)[2] - (*exact)[0], width - 0.0002) << file;
    EXPECT_LE((*exact)[2] - (*exact)[0], width + kStrokeReach) << file;
    EXPECT_GE((*exact)[3] - (*exact)[1], height - 0.0002) << file;
    EXPECT_LE((*exact)[3] - (*exact)[1], height + kStrokeReach) << file;
    if (file.stem() == "01-linear") {
      EXPECT_NEAR((*exact)[2] - (*exact)[0], width, 0.0002) << file;
      EXPECT_NEAR((*exact)[3] - (*exact)[1], height, 0.0002) << file;
    }
  }
}

TEST_F(EpsTest, CarriesEachProgramFontWithOnlyTheGlyphsItShows) {
  auto eqn = Load(EquationText("\\C(aba+b=ab)"));
  ASSERT_TRUE(eqn);
  const std::string eps = Export(*eqn);
  const std::vector<std::string> lines = Lines(eps);
  std::vector<std::string> supplied;
  for (const std::string& line : lines) {
    for (const std::string key : {"%%DocumentSuppliedResources: font ", "%%+ font "})
      if (line.rfind(key, 0) == 0) supplied.push_back(line.substr(key.size()));
    EXPECT_EQ(line.rfind("%%DocumentFonts: QXa", 0), std::string::npos) << "a carried font is not asked of the host";
  }
  ASSERT_FALSE(supplied.empty());
  for (const std::string& font : supplied) {
    const auto begin = std::find(lines.begin(), lines.end(), "%%BeginResource: font " + font);
    ASSERT_NE(begin, lines.end()) << font;
    const auto charStrings =
        std::find_if(begin, lines.end(), [](const std::string& l) { return l.rfind("/CharStrings ", 0) == 0; });
    ASSERT_NE(charStrings, lines.end()) << font;
    // a, b, +, = and the missing glyph at most: no whole font.
    EXPECT_LE(std::stoi(charStrings->substr(13)), 5) << font;
  }
  // Defined after the save, the fonts go with its restore.
  EXPECT_LT(eps.find("/QXDEF save def"), eps.find("%%BeginResource: font "));
}

TEST_F(EpsTest, MissingEquationGivesNoEps) {
  EXPECT_FALSE(epsf_save_file(nullptr, FixedSettings()).has_value());
  EXPECT_EQ(ExportEpsf(nullptr, FixedSettings()), nullptr);
}

}  // namespace
}  // namespace eps::test
