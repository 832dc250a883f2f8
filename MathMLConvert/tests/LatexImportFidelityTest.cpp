// What the LaTeX import must not lose or distort: lines after a line break,
// the body of an environment the tables do not know, the blanks of text, the
// script size of a scaled base's scripts and the spacing of function names.
#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlWarning.h"

namespace {

struct FidelityCase {
  const char* name;
  const char* latex;
  const char* content;   // the QXF content section's body
  const char* warnings;  // "message : detail" lines
};

void PrintTo(const FidelityCase& c, std::ostream* os) { *os << c.name; }

// The text between "\CONTENT\n{\n" and the closing "\n}".
std::string ContentBody(const std::string& qxf) {
  const std::string head = "\\CONTENT\n{\n";
  const std::size_t at = qxf.find(head);
  if (at == std::string::npos) return "NO CONTENT: " + qxf;
  const std::size_t start = at + head.size();
  const std::size_t end = qxf.rfind("\n}");
  return end == std::string::npos || end < start ? qxf.substr(start) : qxf.substr(start, end - start);
}

// clang-format off
const FidelityCase kCases[] = {
    {"LineBreakStartsALine", "a=1 \\\\ b=2", "\\M(1,0){\\B{\\C(a)\\S(187)\\C(1)}\\B{\\C(b)\\S(187)\\C(2)}}", ""},
    {"NewlineStartsALine", "x \\newline y", "\\M(1,0){\\B{\\C(x)}\\B{\\C(y)}}", ""},
    {"LineBreakWithSpacingAndAtTheEnd", "$x \\\\[2ex] y \\\\ $", "\\M(1,0){\\B{\\C(x)}\\B{\\C(y)}}", ""},
    {"LineBreakInsideAGroupStacks", "\\frac{a}{b \\\\ c}",
     "\\B{\\T[,,,,,,,,0,](6){\\B{\\T[,,,,,,,,0,](47,2,1,0,1){\\R(0,1){\\B{\\C(b)}\\B{\\C(c)}}}}\\B{\\C(a)}"
     "\\V[,,,,,,12,0,,1](23)}}",
     ""},
    {"LineBreakInATableStaysARow", "\\begin{matrix}a\\\\b\\end{matrix}",
     "\\B{\\T[,,,,,,,,0,](47,2,1,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(b)}}}}", ""},
    {"UnknownEnvironmentBody", "\\begin{equation*}x=1\\end{equation*}", "\\B{\\C(x)\\S(187)\\C(1)}", ""},
    {"UnknownEnvironmentCells", "\\begin{rcases}a & b\\end{rcases}",
     "\\B{\\T[,,,,,,,,0,](2,3){\\B{\\T[,,,,,,,,0,](47,1,2,0,0){\\R(0,0){\\B{\\C(a)}}\\R(0,0){\\B{\\C(b)}}}}"
     "\\V[,,,,,,12,0,,1](8)}}",
     ""},
    {"UnknownEnvironmentWithoutEnd", "\\begin{foo}x", "\\B{\\C[,,,7,,0,,1,0,1](\\\\begin)\\C(f)\\C(o)\\C(o)\\C(x)}",
     "The Command was ignored : \\begin\n"},
    {"TextKeepsItsBlanks", "\\text{if }b\\text{ is odd}",
     "\\B{\\C[,,,7,,0,,1,0,1](i)\\C[,,,7,,0,,1,0,1](f)\\C[,,,7,,0,,1,0,1]( )\\C(b)\\C[,,,7,,0,,1,0,1]( )"
     "\\C[,,,7,,0,,1,0,1](i)\\C[,,,7,,0,,1,0,1](s)\\C[,,,7,,0,,1,0,1]( )\\C[,,,7,,0,,1,0,1](o)"
     "\\C[,,,7,,0,,1,0,1](d)\\C[,,,7,,0,,1,0,1](d)}",
     ""},
    {"BlankAfterACommandNameIsNoSpace", "\\mbox{\\bf x}", "\\B{\\C[,,,7,,,,3,0,1](x)}", ""},
    // Display style is how the equation is drawn: the scripts template makes
    // its scripts small by itself, and no letter gets a size of its own.
    {"DisplayStyleAddsNoSizes", "{\\displaystyle x^1_2}", "\\B{\\C(x)\\T[,,,,,,,,0,](15){\\B{\\C(2)}\\B{\\C(1)}}}", ""},
    {"SizedRootIndexStaysSmall", "{\\large \\sqrt[3]{x}}",
     "\\B{\\T[,,,,,,,,0,](12, 0){\\B{\\C[,,,,,,14,,0,1](x)}\\B{\\C[,,,,,,7,,0,1](3)}\\V[,,,,,,14,0,,1](0)}}", ""},
    {"SizedLimitsStaySmall", "{\\Large \\sum_{i}^{n} i}",
     "\\B{\\T[,,,,,,,,0,](37,0){\\B{\\C[,,,,,,17,,0,1](i)}\\B{\\C[,,,,,,8.5,,0,1](i)}\\B{\\C[,,,,,,8.5,,0,1](n)}"
     "\\L[,,,,,,,0,,1](450,1)}}",
     ""},
    {"PlainScriptsUnchanged", "x^1_2", "\\B{\\C(x)\\T[,,,,,,,,0,](15){\\B{\\C(2)}\\B{\\C(1)}}}", ""},
    {"FunctionNameAsTyped", "\\cos x", "\\B{\\C(cos)\\C(x)}", ""},
    {"FunctionNamesApart", "\\sin\\cos\\tan", "\\B{\\C(sin)\\SP(9)\\C(cos)\\SP(9)\\C(tan)}", ""},
};
// clang-format on

class LatexImportFidelity : public ::testing::TestWithParam<FidelityCase> {};

TEST_P(LatexImportFidelity, KeepsTheContent) {
  const FidelityCase& c = GetParam();
  st_import_param param;
  std::string qxf, handedBackText;
  bool handedBack = false;
  ASSERT_TRUE(ImportFromLatex(c.latex, qxf, param, handedBack, handedBackText));
  EXPECT_EQ(ContentBody(qxf), c.content);
  EXPECT_EQ(CMlSingleton<CMlWarning>::GetInstance()->OutputToString(), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Cases, LatexImportFidelity, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
