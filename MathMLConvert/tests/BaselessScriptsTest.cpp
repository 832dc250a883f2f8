// Scripts with nothing before them (a subscript that opens its line, or
// follows a tab or an alignment mark) keep an empty base, so their
// characters reach the MathML export.
#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"

namespace {

struct BaselessCase {
  const char* content;  // the equation's content box
  const char* mathml;   // what the export holds, attributes left out
};

// The MathML with every attribute left out, so that the table shows structure.
std::string WithoutAttributes(const std::string& xml) {
  std::string out;
  bool inTag = false, inAttribute = false;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    const char c = xml[i];
    if (c == '<') inTag = true, inAttribute = false;
    if (inTag && c == ' ') inAttribute = true;
    if (c == '>' || (c == '/' && i + 1 < xml.size() && xml[i + 1] == '>')) inAttribute = false;
    if (c == '>') inTag = false;
    if (!inAttribute && c != '\n' && c != '\r') out += c;
  }
  return out;
}

}  // namespace

TEST(BaselessScripts, ReachTheMathMLExport) {
  // clang-format off
  const BaselessCase cases[] = {
      {"\\T(16){\\B{\\C(i)}}\\C(x)", "<msub><mspace/><mi>i</mi></msub><mi>x</mi>"},
      {"\\T(17){\\B{\\C(2)}}", "<msup><mspace/><mn>2</mn></msup>"},
      {"\\T(15){\\B{\\C(i)}\\B{\\C(j)}}", "<msubsup><mspace/><mi>i</mi><mi>j</mi></msubsup>"},
      {"\\T(16){\\B{\\C(a)}}\\T(17){\\B{\\C(b)}}",
       "<mmultiscripts><mspace/><mi>a</mi><none/><none/><mi>b</mi></mmultiscripts>"},
      // After a tab and after an alignment mark there is nothing to attach to either.
      {"\\C(x)#\\T(16){\\B{\\C(i)}}", "<mi>x</mi><msub><mspace/><mi>i</mi></msub>"},
      {"\\C(x)&\\T(17){\\B{\\C(k)}}", "<mi>x</mi><malignmark/><msup><mspace/><mi>k</mi></msup>"},
      // A script after a character still belongs to it.
      {"\\C(x)\\T(16){\\B{\\C(i)}}", "<msub><mi>x</mi><mi>i</mi></msub>"},
      // Only the last letter of a run before it: E=mc^2 typed letter by letter.
      {"\\C(E)\\C(=)\\C(mc)\\T(17){\\B{\\C(2)}}", "<mi>m</mi><msup><mi>c</mi><mn>2</mn></msup>"},
  };
  // clang-format on
  for (const BaselessCase& c : cases) {
    const std::string qxf = QxfText(std::string("\\B{") + c.content + "}");
    std::string mathml, comment, data, annotation;
    ASSERT_TRUE(ExportToMathML(qxf, mathml, st_export_param(), comment, data, annotation)) << c.content;
    EXPECT_NE(WithoutAttributes(mathml).find(c.mathml), std::string::npos) << c.content << "\n"
                                                                           << WithoutAttributes(mathml);
  }
}
