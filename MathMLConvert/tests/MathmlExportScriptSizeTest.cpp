// Sizes inside scripts are written relative to the text around the formula
// (or left to the reader's script level), so that a page that sets its text
// larger sets the whole formula larger with it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tests/LatexTestSupport.h"
#include "app/document/EditorText.h"

namespace {

std::string ExampleQxf(const char* name) {
  std::ifstream in(std::string(VORNE_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string MathMLOf(const std::string& qxf) {
  std::string mathml, comment, qxfAnnotation, texAnnotation;
  EXPECT_TRUE(ExportToMathML(qxf, mathml, st_export_param{}, comment, qxfAnnotation, texAnnotation));
  return mathml;
}

std::string ExampleMathML(const char* name) { return MathMLOf(ExampleQxf(name)); }

// The MathML of a reader's QXF text once the editor has opened and saved it.
std::string MathMLOfImported(const std::string& qxf) {
  std::string saved;
  EXPECT_TRUE(qxconvert::ImportedEditorText(qxf, LatexTarget(), "imported", saved));
  return MathMLOf(saved);
}

// The size in points each token is drawn at on a page of 12 pt text, read
// as a MathML reader reads the markup: a percentage is of the size of the
// element around, and a script, a limit or a root's index that states no
// size is drawn at a size of the reader's own reckoning. A token that such
// a part holds, with a size stated inside it, is "?": no page size tells
// where it ends up. The tokens are given as "text:points".
std::string DrawnTokenSizes(const std::string& mathml) {
  struct Open {
    std::string name;
    double size;
    bool reckoned;  // inside a shrunk part that states no size
    bool stated;    // a size is stated at or below that part
    int children = 0;
  };
  constexpr double kPageText = 12.0;
  std::vector<Open> open{{"", kPageText, false, false}};
  std::ostringstream drawn;
  static const std::regex tag(R"(<(/?)([a-z]+)([^>]*?)(/?)>([^<]*))");
  static const std::regex sizeAttribute(R"re(mathsize="([0-9.]+)(%?)")re");
  for (std::sregex_iterator it(mathml.begin(), mathml.end(), tag), end; it != end; ++it) {
    const std::smatch& m = *it;
    if (m[1].length() > 0) {
      open.pop_back();
      continue;
    }
    Open& parent = open.back();
    const std::string& name = m[2];
    const std::string& within = parent.name;
    const int position = parent.children++;
    const bool scripted = within == "msub" || within == "msup" || within == "msubsup" || within == "munder" ||
                          within == "mover" || within == "munderover" || within == "mmultiscripts";
    const bool shrunk = (scripted || within == "mroot") && position > 0;
    Open node{name, parent.size, parent.reckoned, parent.stated};
    const std::string attributes = m[3];
    std::smatch size;
    if (std::regex_search(attributes, size, sizeAttribute)) {
      const double value = std::strtod(size[1].str().c_str(), nullptr);
      node.size = size[2].length() > 0 ? parent.size * value / 100 : -1;  // a length: no page size moves it
      node.stated = true;
    } else if (shrunk) {
      node.reckoned = true;
      node.stated = false;
    }
    const std::string text = m[5];
    if ((name == "mi" || name == "mn" || name == "mo") && !text.empty()) {
      drawn << (drawn.tellp() > 0 ? " " : "") << text << ':';
      if ((node.reckoned && node.stated) || node.size < 0) {
        drawn << '?';
      } else if (node.reckoned) {
        drawn << "script";
      } else {
        drawn << std::round(node.size * 10) / 10;
      }
    }
    if (m[4].length() == 0) open.push_back(node);
  }
  return drawn.str();
}

TEST(MathmlExportScriptSize, ScriptsStateTheirSizeRelativeToTheirConstruct) {
  const struct {
    const char* example;
    const char* written;  // a part of the MathML
  } cases[] = {
      // A script of several tokens is one style, sized against the base.
      {"09-scripts.qxf", "<msup><mi>e</mi><mstyle mathsize=\"50%\"><mi>i</mi>"},
      // A script within a script: the outer states its row's size, the inner
      // its own against it.
      {"09-scripts.qxf", "<msub><mi>a</mi><mstyle mathsize=\"50%\"><msub><mi>n</mi><mi mathsize=\"71.4%\">k</mi>"},
      {"04-integral.qxf",
       "<msup><mi>e</mi><mstyle mathsize=\"50%\"><mo>&#x2212;</mo><msup><mi>x</mi><mn mathsize=\"71.4%\">2</mn>"},
      // A big operator's body is drawn at the operator's size.
      {"03-sum-with-limits.qxf", "<msup><mi>k</mi><mn mathsize=\"50%\">2</mn></msup>"},
      {"03-sum-with-limits.qxf", "<mstyle mathsize=\"50%\"><mi>k</mi><mo>&#x3d;</mo><mn>1</mn></mstyle>"},
      // So are a root's radicand and a display fraction's parts.
      {"10-root-with-index.qxf", "<mroot><mrow><msup><mi>x</mi><mn mathsize=\"50%\">3</mn></msup>"},
      {"02-quadratic-formula.qxf", "<msup><mi>b</mi><mn mathsize=\"50%\">2</mn></msup>"},
  };
  for (const auto& c : cases) {
    const std::string mathml = ExampleMathML(c.example);
    EXPECT_NE(mathml.find(c.written), std::string::npos) << c.example << ": " << mathml;
  }
}

// A character the editor keeps by its Unicode code point, with no
// formatting of its own, is drawn at its place's size as a letter is: alone
// in a script it states the script's size, where the reader's script level
// would draw it larger than the letters in the other scripts.
TEST(MathmlExportScriptSize, AUnicodeCharacterInAScriptStatesTheScriptSize) {
  std::string qxf = ExampleQxf("09-scripts.qxf");
  const std::string script = "\\C(i)\\S(376)";
  ASSERT_NE(qxf.find(script), std::string::npos);
  qxf.replace(qxf.find(script), script.size(), "\\u(960)");
  const std::string mathml = MathMLOf(qxf);
  EXPECT_NE(mathml.find("<msup><mi>e</mi><mi mathsize=\"50%\">&#x3c0;</mi></msup>"), std::string::npos) << mathml;
}

// Each token of the examples is drawn at the editor's size for it, scaled
// with the page: 3.5 mm text (82.7% of the page's 12 pt), 1.75 mm scripts,
// 1.25 mm scripts of scripts. Read back, the MathML gives the same sizes.
TEST(MathmlExportScriptSize, EveryTokenScalesWithThePageAndReadsBack) {
  const struct {
    const char* example;
    const char* drawn;
    const char* drawnReadBack;  // null: as drawn
  } cases[] = {
      {"09-scripts.qxf", "x:9.9 i:5 2:5 &#x2b;:9.9 e:9.9 i:5 &#x3c0;:5 &#x2b;:9.9 a:9.9 n:5 k:3.5", nullptr},
      // Read back, the sizes sit on the tokens and no longer on the top; a
      // big operator's sign takes the size of its construct, not the page's.
      {"04-integral.qxf",
       "&#x222b;:9.9 &#x2212;:5 &#x221e;:5 &#x221e;:5 e:9.9 &#x2212;:5 x:5 2:3.5 d:9.9 x:9.9 &#x3d;:9.9 &#x3c0;:9.9",
       nullptr},
      {"10-root-with-index.qxf", "x:9.9 3:5 &#x2b;:9.9 1:9.9 3:script &#x3d;:9.9 y:9.9", nullptr},
      {"02-quadratic-formula.qxf",
       "x:9.9 &#x3d;:9.9 &#x2212;:9.9 b:9.9 &#xb1;:9.9 b:9.9 2:5 &#x2212;:9.9 4:9.9 a:9.9 c:9.9 2:9.9 a:9.9", nullptr},
  };
  for (const auto& c : cases) {
    const std::string mathml = ExampleMathML(c.example);
    EXPECT_EQ(DrawnTokenSizes(mathml), c.drawn) << mathml;
    std::string readBack;
    ASSERT_TRUE(ImportFromMathML(mathml, readBack, LatexTarget())) << c.example;
    const std::string again = MathMLOfImported(readBack);
    EXPECT_EQ(DrawnTokenSizes(again), c.drawnReadBack != nullptr ? c.drawnReadBack : c.drawn) << again;
  }
}

// LaTeX's style sizes inside scripts are written as shares of the script.
TEST(MathmlExportScriptSize, StyleSizesInScriptsAreRelative) {
  const struct {
    const char* latex;
    const char* drawn;
  } cases[] = {
      {"x^{\\scriptstyle ab}", "x:12 a:8.4 b:8.4"},
      {"x^{\\scriptscriptstyle ab}", "x:12 a:6 b:6"},
      {"x^{\\Large a b}", "x:12 a:17 b:17"},
      {"x_{i_{\\Large k}}", "x:12 i:6 k:17"},
      {"x^{a_{\\scriptstyle b}}", "x:12 a:6 b:8.4"},
      // Nothing stated: every script size is left to the reader.
      {"a_{n_k}", "a:12 n:script k:script"},
  };
  for (const auto& c : cases) {
    std::string qxf, rewrappedText;
    bool rewrapped = false;
    ASSERT_TRUE(ImportFromLatex(c.latex, qxf, LatexTarget(), rewrapped, rewrappedText)) << c.latex;
    const std::string mathml = MathMLOfImported(qxf);
    EXPECT_EQ(DrawnTokenSizes(mathml), c.drawn) << c.latex << ": " << mathml;
  }
}

}  // namespace
