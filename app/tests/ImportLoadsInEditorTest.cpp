// Every import ends as equation text written by the conversion engine and
// loaded by the editor's own reader. These tests hold the two sides to each
// other: what the engine writes loads without complaint into the tree it
// means, and the editor writes that tree back to a text it reads to the same
// tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/CMlImportReader.h"
#include "MathMLConvert/convert/ConversionScope.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlFence.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMid.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlTempBox.h"
#include "MathMLConvert/tree/CMlTopEquation.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "MathMLConvert/tree/CMlUpperLowerHorizontal.h"
#include "MathMLConvert/tree/CMlWide.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "model/tests/QxfTestSupport.h"
#include "platform/tests/MissingTool.h"

namespace vorne::test {
namespace {

// The editor this build is: Mac, v9.6J.
st_import_param EditorTarget() {
  st_import_param param;
  param.platform = 1;
  param.version = 960;
  return param;
}

CMlTemplate* AddText(CMlTemplate* container, const std::string& text) {
  container->AddChild(new CMlCharacter(text, false, 0));
  return container;
}

// Builds a conversion tree under the root as an import reader does and
// writes it through the import's own output step.
class TreeImport : public CMlImportReader {
 public:
  using Fill = std::function<void(CMlTopEquation&, CMlPreference&)>;
  TreeImport() : CMlImportReader(EditorTarget()) {}

  bool Write(const Fill& fill, std::string& qxf) {
    if (!PrepareImport("TreeImport")) return false;
    m_pTopEquation = std::make_unique<CMlTopEquation>();
    CMlAttribute root;
    root.m_bExist = true;
    m_pTopEquation->SetAttribute(root);
    fill(*m_pTopEquation, m_preference);
    return OutputQxfText(qxf, 0, "TreeImport");
  }
};

std::string WriteTree(const TreeImport::Fill& fill) {
  CMlConversionScope scope;
  TreeImport import;
  std::string qxf;
  EXPECT_TRUE(import.Write(fill, qxf));
  return qxf;
}

// A short structural dump of an editor tree: B box, M multibox, R row box,
// T<kind> template, V<kind> stretchy shape, A<kind> accent, L large
// operator, I integral sign, W wide symbol, S space; characters as
// themselves (symbols by name, other codes above ASCII as #code) with their accents as ^kind.code;
// /n a colour; a matrix adds its size and rules.
void Dump(const CEq* node, std::string& out) {
  for (; node; node = node->m_Next) {
    // clang-format off
        switch (node->m_Type) {
        case EQ_BOX: out += "B"; break;
        case EQ_MULTIBOX: out += "M"; break;
        case EQ_ROWBOX: out += "R"; break;
        case EQ_TEMPLATE: {
            out += "T" + std::to_string(node->m_SubType);
            if (node->m_SubType == EQTEMP_matrix) {
                const EQ_MATRIX_INFO& m = *const_cast<CEq*>(node)->GetMatrixInfo();
                out += "(" + std::to_string(m.m_Rows) + "x" + std::to_string(m.m_Cols);
                for (int i = 0; i < kMatrixLineCount; ++i) {
                    if (m.m_HLines[i].m_Line)
                        out += " h" + std::to_string(i) + ":" + std::to_string(m.m_HLines[i].m_From) + "-" +
                               std::to_string(m.m_HLines[i].m_To);
                    if (m.m_VLines[i].m_Line)
                        out += " v" + std::to_string(i) + ":" + std::to_string(m.m_VLines[i].m_From) + "-" +
                               std::to_string(m.m_VLines[i].m_To);
                }
                out += ")";
            }
            break;
        }
        case EQ_CHAR:
            if (node->m_SubType == EQCHAR_SYMBOL && CEqn::eq_get_symbol(node->m_Code))
                out += CEqn::eq_get_symbol(node->m_Code)->m_Name;
            else if (node->m_Code > 0x20 && node->m_Code < 0x7F)
                out += static_cast<char>(node->m_Code);
            else
                out += "#" + std::to_string(node->m_Code);
            for (const CEq* a = node->GetAccentInfo()->m_AllAccents; a; a = a->m_NextAccent)
                out += "^" + std::to_string(a->m_SubType) + "." + std::to_string(a->m_Data.m_AccentKind);
            break;
        case EQ_ACCENT:
            out += "A" + std::to_string(node->m_SubType) + "." + std::to_string(node->m_Data.m_AccentKind);
            break;
        case EQ_VARIABLE: out += "V" + std::to_string(node->m_SubType); break;
        case EQ_LARGEOP: out += "L" + std::to_string(node->m_SubType); break;
        case EQ_INTEGRAL: out += "I" + std::to_string(node->m_SubType); break;
        case EQ_WIDE_SYMBOL: out += "W" + std::to_string(node->m_Code); break;
        case EQ_SPACE: out += "S" + std::to_string(node->m_SubType); break;
        default: out += "N" + std::to_string(node->m_Type); break;
        }
    // clang-format on
    if (node->m_Color) out += "/" + std::to_string(node->m_Color);
    if (node->m_Type == EQ_CHAR) continue;
    if (node->m_Content) {
      out += "<";
      Dump(node->m_Content, out);
      out += ">";
    }
    if (node->m_Child) {
      out += "{";
      Dump(node->m_Child, out);
      out += "}";
    }
  }
}

std::string Shape(const CEq* root) {
  std::string out;
  Dump(root, out);
  return out;
}

struct LoadResult {
  CEq* root = nullptr;
  std::size_t reported = 0;  // alerts the load collected or showed
};

class ImportLoadsInEditorTest : public ModelTest {
 protected:
  ImportLoadsInEditorTest() : m_Env(FixedEnvironment()) {}
  void SetUp() override {
    ModelTest::SetUp();
    CEqn::eq_set_factory_defaults();
  }

  // Loads into a fresh equation, so that no colour of an earlier load
  // changes the numbers of this one's.
  LoadResult Load(const std::string& text) {
    m_Eqn = std::make_unique<CEqn>();
    m_Alerts->Clear();  // what a new equation says of the test's fonts is no load's
    qxf::QxfReport report;
    LoadResult result;
    result.root = qxf::eq_load(*m_Eqn, text.c_str(), EQSIZE_FULL, &report).root;
    result.reported = report.Alerts().size() + m_Alerts->Shown().size();
    return result;
  }

  // The editor writes what it loaded from `text` and reads that back: the
  // same tree as `loaded`.
  ::testing::AssertionResult WritesBackToTheSameTree(const std::string& text, const CEq* loaded) {
    CEqn eqn;
    const qxf::QxfLoaded editorLoad = qxf::eq_load(eqn, text.c_str(), EQSIZE_FULL);
    eqn.SetContent(editorLoad.root, 0);
    qxf::eq_load_style_copy(eqn, editorLoad.staged);
    HString out;
    qxf::QxfWriter(eqn).eq_save_all(out);
    const std::string written = Text(out);
    const LoadResult again = Load(written);
    if (!again.root) return ::testing::AssertionFailure() << "the editor's own text does not load:\n" << written;
    ::testing::AssertionResult same = TreeComparer().Same(loaded, again.root);
    if (same && again.reported)
      same = ::testing::AssertionFailure() << again.reported << " alerts reading the editor's own text";
    eq_dispose_all(again.root);
    if (!same) same << "\n" << written;
    return same;
  }

  qxf::ScopedEnvironment m_Env;
  ScopedHeadlessAlerts m_Alerts;
  std::unique_ptr<CEqn> m_Eqn;
};

struct TreeCase {
  const char* name;
  TreeImport::Fill fill;
  const char* shape;  // the loaded tree's dump
};

CMlBase* Script(int kind) {
  auto* s = new CMlScript(kind);
  AddText(s->m_pBaseBox, "x");
  AddText(s->m_pLowerBox, "i");
  AddText(s->m_pUpperBox, "2");
  return s;
}

CMlBase* Fraction() {
  auto* f = new CMlFraction(6, -1);
  AddText(f->GetNumeBox(), "a");
  AddText(f->GetDenoBox(), "b");
  return f;
}

CMlBase* RootOf() {
  auto* r = new CMlRoot(12);
  AddText(r->m_pRadicandBox, "x");
  AddText(r->m_pIndexBox, "3");
  return r;
}

// Stretchy shapes the editor draws: the parentheses and the right arrow.
constexpr int kParenLeft = 3;
constexpr int kParenRight = 4;
constexpr int kRightArrow = 30;
constexpr int kOverBrace = 15;
constexpr int kVerticalLine = 22;
// Identifiers of symbols in both sides' tables.
constexpr int kAlphaIdentifier = 57;
constexpr int kSumIdentifier = 450;
constexpr int kWideHatIdentifier = 288;
constexpr int kThickSpace = 12;

CMlBase* Fence() {
  auto* f = new CMlFence(0, kParenLeft, kParenRight);
  AddText(f->m_pContentBox, "x");
  return f;
}

// 2 x 3 with a rule below the first row and one right of the first column.
CMlBase* RuledMatrix() {
  auto* m = new CMlMatrix(2, 3, 1, 2);
  const char* cells = "abcdef";
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) AddText(m->GetElementBox(r, c), std::string(1, cells[r * 3 + c]));
  for (int c = 0; c < 3; ++c) {
    const st_matrixproperty p = *m->GetProperty(0, c);
    m->SetProperty(0, c, p.firstCellValue, p.secondCellValue, true, p.verticalLine);
  }
  const st_matrixproperty p = *m->GetProperty(0, 0);
  m->SetProperty(0, 0, p.firstCellValue, p.secondCellValue, p.horizontalLine, true);
  return m;
}

CMlBase* TwoLines() {
  auto* m = new CMlMultiLine(1, 2, 2);
  AddText(static_cast<CMlTemplate*>(m->m_lineBoxes[0]), "x");
  AddText(static_cast<CMlTemplate*>(m->m_lineBoxes[1]), "y");
  return m;
}

CMlBase* Integral() {
  auto* i = new CMlIntegral(32, true, 1, 0);
  AddText(i->m_pBodyBox, "f");
  AddText(i->m_pLowerBox, "a");
  AddText(i->m_pUpperBox, "b");
  return i;
}

CMlBase* LongArrow() {
  auto* a = new CMlLongArrow(40, kRightArrow);
  AddText(a->m_pLowerBox, "l");
  AddText(a->m_pUpperBox, "u");
  return a;
}

CMlBase* Accent(int templateNumber) {
  auto* a = new CMlAccent(1, 3, templateNumber);
  AddText(a->m_pContentBox, "x");
  return a;
}

CMlBase* MultiScript() {
  auto* m = new CMlMultiScript(1, 1);
  m->SetLeftTemplateNumber(0, 18);
  m->SetRightTemplateNumber(0, 15);
  AddText(m->GetBaseBox(), "x");
  AddText(m->GetLeftDownScriptBox(0), "a");
  AddText(m->GetLeftUpScriptBox(0), "b");
  AddText(m->GetRightDownScriptBox(0), "c");
  AddText(m->GetRightUpScriptBox(0), "d");
  return m;
}

CMlBase* Mid() {
  auto* m = new CMlMid(kVerticalLine);
  AddText(m->m_pLeftBox, "a");
  AddText(m->m_pRightBox, "b");
  return m;
}

CMlBase* Framed() {
  auto* t = new CMlTempBox(3);
  AddText(t->m_pContentBox, "x");
  return t;
}

CMlBase* Wide() {
  auto* w = new CMlWide(kWideHatIdentifier);
  AddText(w->m_pContentBox, "x");
  return w;
}

CMlBase* SumWithLimits() {
  auto* s = new CMlSum(39, kSumIdentifier);
  AddText(s->m_pBodyBox, "f");
  AddText(s->m_pLowerBox, "l");
  AddText(s->m_pUpperBox, "u");
  return s;
}

CMlBase* OverBrace() {
  auto* b = new CMlUpperLowerHorizontal(3, kOverBrace);
  AddText(b->m_pBaseBox, "x");
  AddText(b->m_pLabelBox, "n");
  return b;
}

// A letter in a colour of its own, entered in the colour list as an import does.
void Coloured(CMlTopEquation& root, CMlPreference& preference, std::uint32_t rgb) {
  auto* letter = new CMlCharacter("c", false, 0);
  CMlAttribute a;
  a.m_bExist = true;
  a.m_uiColor = rgb;
  a.m_iColorIndex = preference.GetColorIndex(rgb, true, EditorTarget().platform);
  letter->SetAttribute(a);
  root.AddChild(letter);
}

TreeImport::Fill One(CMlBase* (*make)()) {
  return [make](CMlTopEquation& root, CMlPreference&) { root.AddChild(make()); };
}

TEST_F(ImportLoadsInEditorTest, HandBuiltTreesLoadAsTheyMean) {
  // clang-format off
    const TreeCase cases[] = {
        {"fraction", One(Fraction), "B{T6{B{b}B{a}V23}}"},
        {"script", One([] { return Script(21); }), "B{T21{B{x}B{i}B{2}}}"},
        {"subscript", One([] { return Script(25); }), "B{T25{B{x}B{i}}}"},
        {"root", One(RootOf), "B{T12{B{x}B{3}V0}}"},
        {"fence", One(Fence), "B{T0{B{x}V3V4}}"},
        {"matrix with rules", One(RuledMatrix), "B{T47(2x3 h0:0-2 v0:0-1){R{B{a}B{d}}R{B{b}B{e}}R{B{c}B{f}}}}"},
        {"two lines", One(TwoLines), "M{B{x}B{y}}"},
        {"integral", One(Integral), "B{T32{B{f}B{a}B{b}I1}}"},
        {"long arrow", One(LongArrow), "B{T40{B{l}B{u}V30}}"},
        {"accent", One([] { return Accent(-1); }), "B{x^1.3}"},
        {"accent template", One([] { return Accent(49); }), "B{T49{B{x}A1.3}}"},
        {"multi-script", One(MultiScript), "B{T18{B{a}B{b}}xT15{B{c}B{d}}}"},
        {"middle bar", One(Mid), "B{T5{B{a}B{b}V22}}"},
        {"frame", One(Framed), "B{T57{B{x}V38}}"},
        {"wide symbol", One(Wide), "B{T53{B{x}W369}}"},
        {"sum with limits", One(SumWithLimits), "B{T39{B{f}B{l}B{u}L609}}"},
        {"over brace", One(OverBrace), "B{T3{B{x}B{n}V15}}"},
        // A symbol, an e acute (Mac OS Roman 0x8E), a space, and a symbol the
        // target does not know.
        {"leaves",
         [](CMlTopEquation& root, CMlPreference&) {
             root.AddChild(new CMlSymbol(kAlphaIdentifier, 0));
             root.AddChild(new CMlUnicode(0xE9, 0));
             root.AddChild(new CMlSpace(kThickSpace));
             root.AddChild(new CMlSymbol(900, 0));
         },
         "B{\\alpha#142S12?}"},
        // An import that read nothing still gives the editor a line.
        {"nothing", [](CMlTopEquation&, CMlPreference&) {}, "M{B}"},
        // The import's colour 0 is not the editor's, so it is added under 128
        // and the import's 128 and 129 move up by one.
        {"colours", [](CMlTopEquation& root, CMlPreference& p) { Coloured(root, p, 0x00FF00); Coloured(root, p, 0x0000FF); },
         "B{c/129c/130}"},
    };
  // clang-format on
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = WriteTree(c.fill);
    const LoadResult loaded = Load(text);
    ASSERT_NE(loaded.root, nullptr) << text;
    EXPECT_EQ(loaded.reported, 0u) << text;
    EXPECT_EQ(Shape(loaded.root), c.shape) << text;
    EXPECT_TRUE(WritesBackToTheSameTree(text, loaded.root));
    eq_dispose_all(loaded.root);
  }
}

// LaTeX the corpus does not hold: rule lines, accents, operators with
// limits, fences of other shapes, and characters beyond ASCII. The /128 on
// templates and letters is the import's own colour 0, which the editor keeps
// as a colour of its own.
TEST_F(ImportLoadsInEditorTest, LatexBeyondTheCorpusLoadsAsMeant) {
  struct LatexCase {
    const char* latex;
    const char* shape;
  };
  // clang-format off
    const LatexCase cases[] = {
        // The rule right of the last column is the matrix's; the one left of
        // the first and the one over the first row have no place in it.
        {"\\begin{array}{|c|c|}\\hline a&b\\\\ \\hline c&d \\end{array}",
         "B{T47(2x2 h0:0-1 v0:0-1 v1:0-1)/128{R{B{a}B{c}}R{B{b}B{d}}}}"},
        // The label is centred over the brace, as the brace template with a label sets it.
        {"\\overbrace{x}^{n}", "B{T3/128{B{x}B{n}V15}}"},
        {"\\hat{x}\\vec{y}", "B{x^2.12y^2.3}"},
        {"\\int_0^1 f\\,dx", "B{T32/128{B{f}B{0}B{1}I0}S9dx}"},
        {"\\sum_{i=1}^n i", "B{T37/128{B{i}B{i\\equal1}B{n}L609}}"},
        {"\\left\\langle x \\right\\rangle", "B{T0/128{B{x}V9V10}}"},
        {"\\sqrt[3]{x}", "B{T12/128{B{x}B{3}V0}}"},
        {"\\color{red}{x}", "B{x/129}"},
        // Mac OS Roman e acute (0x8E).
        {"\xC3\xA9", "B{#142}"},
        // Every letter of one text run carries the run's formatting.
        {"\\text{\xC3\xA9t\xC3\xA9}", "B{#142/128t/128#142/128}"},
        // Greek alpha as the symbol its command makes, hiragana a in its CP932
        // code, a character beyond 16 bits by its code point.


        {"\xCE\xB1\xE3\x81\x82\xF0\x9F\x98\x80", "B{\\alpha#33440#128512}"},
    };
  // clang-format on
  for (const LatexCase& c : cases) {
    SCOPED_TRACE(c.latex);
    std::string qxf, handedBackText;
    bool handedBack = false;
    ASSERT_TRUE(ImportFromLatex(c.latex, qxf, EditorTarget(), handedBack, handedBackText));
    const LoadResult loaded = Load(qxf);
    ASSERT_NE(loaded.root, nullptr) << qxf;
    EXPECT_EQ(loaded.reported, 0u) << qxf;
    EXPECT_EQ(Shape(loaded.root), c.shape) << qxf;
    EXPECT_TRUE(WritesBackToTheSameTree(qxf, loaded.root));
    eq_dispose_all(loaded.root);
  }
}

const char* const kLatexCorpus = VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv";

// Imports whose loaded tree the editor does not write back to the same tree
// when this figure was taken; more means one side got worse. They are the
// editor's own: letters of separate runs merged into one run whose reading
// finds a function name ("asin" becomes a + function sin), and the colour of
// an enclosing-box template without a background colour, which the editor's
// writer leaves out.
constexpr int kKnownWriteBackDifferences = 6;

TEST_F(ImportLoadsInEditorTest, LatexCorpusLoadsInEditor) {
  std::ifstream in(kLatexCorpus);
  if (!in) VORNE_SKIP_FOR_MISSING_TOOL("fixture not present: " << kLatexCorpus);
  int imported = 0, refused = 0, loaded = 0, notLoaded = 0, withAlerts = 0, notWrittenBack = 0;
  const bool verbose = std::getenv("VORNE_IMPORT_LOAD_VERBOSE") != nullptr;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line[0] == '#') continue;
    const std::string source = line.substr(0, tab);
    std::string qxf, handedBackText;
    bool handedBack = false;
    if (!ImportFromLatex(line.substr(tab + 1), qxf, EditorTarget(), handedBack, handedBackText)) {
      ++refused;
      continue;
    }
    ++imported;
    const LoadResult result = Load(qxf);
    if (!result.root) {
      ++notLoaded;
      ADD_FAILURE() << source << ": the editor does not load the import\n" << qxf;
      continue;
    }
    ++loaded;
    if (result.reported) {
      ++withAlerts;
      if (verbose) std::printf("ALERTS %s\n%s\n", source.c_str(), qxf.c_str());
    }
    const ::testing::AssertionResult back = WritesBackToTheSameTree(qxf, result.root);
    if (!back) {
      ++notWrittenBack;
      const std::string why = back.message();
      std::printf("  not written back the same: %s: %s\n", source.c_str(), why.substr(0, why.find('\n')).c_str());
    }
    eq_dispose_all(result.root);
  }
  std::printf(
      "LaTeX corpus in the editor: %d imported, %d refused; %d loaded (%d with alerts), %d not loaded, "
      "%d not written back the same\n",
      imported, refused, loaded, withAlerts, notLoaded, notWrittenBack);
  EXPECT_GT(imported, 0);
  EXPECT_EQ(withAlerts, 0);
  EXPECT_LE(notWrittenBack, kKnownWriteBackDifferences);
}

// MathML the corpora do not hold, and a few corpus constructs: each loads as
// the tree it means.
TEST_F(ImportLoadsInEditorTest, MathMLLoadsAsMeant) {
  struct MathMLCase {
    const char* mathml;
    const char* shape;
  };
  // clang-format off
    const MathMLCase cases[] = {
        {"<math><mfrac><mi>a</mi><mi>b</mi></mfrac></math>", "B{T6/128{B{b}B{a}V23/128}}"},
        {"<math><msubsup><mo>&#x222B;</mo><mn>0</mn><mn>1</mn></msubsup><mi>f</mi></math>", "B{T32/128{B{f}B{0}B{1}I0/128}}"},
        {"<math><munderover><mo>&#x2211;</mo><mi>i</mi><mi>n</mi></munderover><mi>i</mi></math>", "B{T39/128{B{i}B{i}B{n}L609/128}}"},
        {"<math><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow><msqrt><mi>y</mi></msqrt></math>", "B{T0/128{B{x}V3/128V4/128}T11/128{B{y}V0/128}}"},
        {"<math><mover accent='true'><mi>x</mi><mo>^</mo></mover><mover><mi>x</mi><mo>&#x2192;</mo></mover></math>", "B{T23/128{B{x}B{^}}T41/128{B{x}V30/128}}"},
        {"<math><mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr></mtable></math>", "B{T47(1x2)/128{R{B{a}}R{B{b}}}}"},
        {"<math><mmultiscripts><mi>x</mi><mi>a</mi><mi>b</mi><mprescripts/><mi>c</mi><mi>d</mi></mmultiscripts></math>", "B{T18/128{B{c}B{d}}xT15/128{B{a}B{b}}}"},
        // The frame's colour is one the editor's writer leaves out (see below);
        // the phantom letter is white.
        {"<math><menclose notation='box'><mi>x</mi></menclose><mphantom><mi>p</mi></mphantom></math>", "B{T57/128{B{x}V38/128}p/129}"},
        {"<math><mi>&#x3B1;</mi><mi>&#x3042;</mi><mtext>caf&#xE9;</mtext></math>", "B{\\alpha#33440caf#142}"},
    };
  // clang-format on
  for (const MathMLCase& c : cases) {
    SCOPED_TRACE(c.mathml);
    std::string qxf;
    ASSERT_TRUE(ImportFromMathML(c.mathml, qxf, EditorTarget()));
    const LoadResult loaded = Load(qxf);
    ASSERT_NE(loaded.root, nullptr) << qxf;
    EXPECT_EQ(loaded.reported, 0u) << qxf;
    EXPECT_EQ(Shape(loaded.root), c.shape) << qxf;
    if (std::string(c.mathml).find("menclose") == std::string::npos) {
      EXPECT_TRUE(WritesBackToTheSameTree(qxf, loaded.root));
    }
    eq_dispose_all(loaded.root);
  }
}

// The public MathML corpora: what imports loads in the editor without alerts.
TEST_F(ImportLoadsInEditorTest, MathMLCorporaLoadInEditor) {
  // Formulas that imported and loaded, and loaded trees that the editor
  // did not write back to the same tree, when these figures were taken. The
  // differences are the editor's own, as with LaTeX: the text style of a
  // character the editor keeps by its Unicode code, function names found
  // in merged letter runs, the colour of an enclosing-box template, and the
  // frame flag the editor sets on a framed box read from a bordered row
  // (two more in the temml corpus since frames are written that way).
  struct Corpus {
    const char* tool;
    int loaded;
    int knownWriteBackDifferences;
  };
  const Corpus corpora[] = {{"temml", 187, 15}, {"mathjax", 256, 18}};
  const bool verbose = std::getenv("VORNE_IMPORT_LOAD_VERBOSE") != nullptr;
  for (const Corpus& corpus : corpora) {
    SCOPED_TRACE(corpus.tool);
    std::ifstream in(std::string(VORNE_FIXTURES_DIR) + "/mathml/" + corpus.tool + ".tsv");
    if (!in) VORNE_SKIP_FOR_MISSING_TOOL("fixture not present: mathml/" << corpus.tool << ".tsv");
    int imported = 0, refused = 0, loaded = 0, withAlerts = 0, notWrittenBack = 0;
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t tab = line.find('\t');
      if (tab == std::string::npos || line[0] == '#' || tab + 1 == line.size()) continue;
      const std::string source = line.substr(0, tab);
      std::string qxf;
      if (!ImportFromMathML(line.substr(tab + 1), qxf, EditorTarget())) {
        ++refused;
        continue;
      }
      ++imported;
      const LoadResult result = Load(qxf);
      if (!result.root) {
        ADD_FAILURE() << source << ": the editor does not load the import\n" << qxf;
        continue;
      }
      ++loaded;
      if (result.reported) {
        ++withAlerts;
        if (verbose) std::printf("ALERTS %s\n%s\n", source.c_str(), qxf.c_str());
      }
      const ::testing::AssertionResult back = WritesBackToTheSameTree(qxf, result.root);
      if (!back) {
        ++notWrittenBack;
        const std::string why = back.message();
        std::printf("  not written back the same: %s: %s\n", source.c_str(), why.substr(0, why.find('\n')).c_str());
      }
      eq_dispose_all(result.root);
    }
    std::printf(
        "MathML corpus %s in the editor: %d imported, %d refused; %d loaded (%d with alerts), "
        "%d not written back the same\n",
        corpus.tool, imported, refused, loaded, withAlerts, notWrittenBack);
    EXPECT_GE(loaded, corpus.loaded);
    EXPECT_EQ(withAlerts, 0);
    EXPECT_LE(notWrittenBack, corpus.knownWriteBackDifferences);
  }
}

// A few corpus formulas per construct, by source name, with the tree the
// editor loads.
TEST_F(ImportLoadsInEditorTest, MathMLCorpusConstructsLoadAsMeant) {
  struct SourceCase {
    const char* tool;
    const char* source;
    const char* shape;
  };
  // clang-format off
    const SourceCase cases[] = {
        {"mathjax", "frac/frac-1a.html", "B{T6/128{B{2}B{1}V23/128}}"},
        {"mathjax", "frac/atop-1.html", "B{T52/128{B{y}B{x}}}"},
        {"mathjax", "limits-3.html", "B{T32/128{BB{a}B{b}I0/128}}"},
        {"mathjax", "above-below/underbrace-1.html", "B{T22/128{B{T45/128{B{123}V16/128}}B{x}}}"},
        {"mathjax", "macro/macro-1a.html", "B{HT16/128{B{2}}O}"},
        {"mathjax", "issue475.html", "B{\\VertT6/128{B{y}B{x}V23/128}|}"},
        {"temml", "frac/frac-1a.html", "B{T6/128{B{2}B{1}V23/128}}"},
        {"temml", "limits-3.html", "B{T32/128{BB{a}B{b}I0/128}}"},
        {"temml", "above-below/underbrace-1.html", "B{T22/128{B{T45/128{B{123}V16/128}}B{x}}}"},
    };
  // clang-format on
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " " + c.source);
    std::ifstream in(std::string(VORNE_FIXTURES_DIR) + "/mathml/" + c.tool + ".tsv");
    if (!in) VORNE_SKIP_FOR_MISSING_TOOL("fixture not present: mathml/" << c.tool << ".tsv");
    std::string line, mathml;
    while (mathml.empty() && std::getline(in, line))
      if (line.compare(0, std::strlen(c.source) + 1, std::string(c.source) + "\t") == 0)
        mathml = line.substr(std::strlen(c.source) + 1);
    ASSERT_FALSE(mathml.empty());
    std::string qxf;
    ASSERT_TRUE(ImportFromMathML(mathml, qxf, EditorTarget()));
    const LoadResult loaded = Load(qxf);
    ASSERT_NE(loaded.root, nullptr) << qxf;
    EXPECT_EQ(Shape(loaded.root), c.shape) << qxf;
    eq_dispose_all(loaded.root);
  }
}

// Every example equation exported to MathML and imported again loads as the
// tree the example itself loads as, but for two differences every example
// shows and the differences listed. The export writes an equation of one
// line as that line, which comes back as a line, and the import's own colour
// 0 is a colour of its own to the editor (the /128 of the LaTeX imports above).
bool IsOneGroup(const std::string& shape) {
  int depth = 0;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == '{') ++depth;
    if (shape[i] == '}' && --depth == 0) return i + 1 == shape.size();
  }
  return false;
}

TEST_F(ImportLoadsInEditorTest, ExamplesComeBackFromMathML) {
  struct Difference {
    const char* example;
    const char* why;
  };
  // clang-format off
    const Difference known[] = {
        {"02-quadratic-formula.qxf", "characters of the Mac character set (here the plus-minus sign) are read as those "
                                     "characters before the symbol table is asked"},
        {"04-integral.qxf", "the same for infinity and pi"},
        {"08-greek.qxf", "the same for pi and less-or-equal"},
        {"09-scripts.qxf", "the same for pi"},
        {"13-stretchy-fences.qxf", "the export writes the triple bar as a bar"},
        {"14-stretchy-corners-and-vertical-arrows.qxf", "the export writes a question mark for fences MathML has no "
                                                        "character for, which the import refuses as a delimiter"},
        {"15-stretchy-over.qxf", "the export refuses shapes MathML has no character for"},
        {"16-stretchy-under.qxf", "the same"},
        {"17-arrows-and-harpoons.qxf", "single arrows over come back as arrow templates"},
        {"18-radicals-and-divisions.qxf", "the diagonal fraction comes back as a slash fraction"},
    };
  // clang-format on
  std::vector<std::filesystem::path> examples;
  for (const auto& entry : std::filesystem::directory_iterator(VORNE_SOURCE_DIR "/examples"))
    if (entry.path().extension() == ".qxf") examples.push_back(entry.path());
  std::sort(examples.begin(), examples.end());
  ASSERT_FALSE(examples.empty());
  for (const std::filesystem::path& path : examples) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const bool listed =
        std::any_of(std::begin(known), std::end(known), [&](const Difference& d) { return name == d.example; });
    std::ifstream in(path, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string mathml, comment, qxfAnnotation, texAnnotation, imported;
    if (!ExportToMathML(original, mathml, st_export_param(), comment, qxfAnnotation, texAnnotation)) {
      EXPECT_TRUE(listed) << "not exported";
      continue;
    }
    if (!ImportFromMathML(mathml, imported, EditorTarget())) {
      EXPECT_TRUE(listed) << "not imported:\n" << mathml;
      continue;
    }
    const LoadResult before = Load(original);
    ASSERT_NE(before.root, nullptr);
    std::string expected = Shape(before.root);
    eq_dispose_all(before.root);
    if (expected.rfind("M{B{", 0) == 0 && IsOneGroup(expected.substr(2, expected.size() - 3)))
      expected = expected.substr(2, expected.size() - 3);
    const LoadResult after = Load(imported);
    ASSERT_NE(after.root, nullptr) << imported;
    EXPECT_EQ(after.reported, 0u) << imported;
    std::string got = Shape(after.root);
    eq_dispose_all(after.root);
    for (std::size_t at = got.find("/128"); at != std::string::npos; at = got.find("/128", at)) got.erase(at, 4);
    if (!listed) {
      EXPECT_EQ(got, expected) << mathml;
    } else if (got == expected) {
      ADD_FAILURE() << "listed as different but comes back the same";
    }
  }
}

}  // namespace
}  // namespace vorne::test
