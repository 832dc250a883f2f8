// The framing of the LaTeX export: bare, between delimiters, MediaWiki's
// "<math>" and whole documents, with the texts of the caller as comments.
#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tests/LatexExportSupport.h"

using namespace latex_export_test;
using namespace vorne::latex;

namespace {

// Checks what the LaTeX export puts around an equation by comparing complete output strings. Frame
// builds the options, and a table pairs them with three caller texts and the exact expected
// output. LatexFrame imports "x" for each row, so the body stays the same and the differences come
// from the frame. The edge tests use the same import and export path on inputs that strain it. Two
// of them also read the warning or error singleton, which has to happen after the export that
// fills it.
struct FrameCase {
  const char* name;
  st_export_param_ltx param;
  const char* comment;
  const char* qxfAnnotation;
  const char* texAnnotation;
  const char* framed;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing case would be
// shown as the raw bytes of the struct, which are mostly pointers.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// A display of 1 gives "\[ ... \]" and 0 gives "$ ... $". Only a document value of 1 adds the
// preamble: the table passes 2 and expects the bare "$" form.
st_export_param_ltx Frame(int mode, std::uint32_t packages, int display, int document, const char* lineEnd = "\n") {
  st_export_param_ltx param = ExportOptions(mode, packages);
  param.delimiter = static_cast<std::int16_t>(display);
  param.wholeDocument = static_cast<std::int16_t>(document);
  // The field is an array of fixed size, so snprintf bounds the copy and ends it with a null.
  // Passing the text through "%s" keeps a percent sign in it from being read as a format.
  std::snprintf(param.lineEnd, sizeof param.lineEnd, "%s", lineEnd);
  return param;
}

class LatexFrame : public ::testing::TestWithParam<FrameCase> {};

// The assertions on import and export stop the case at once, because comparing the frame of a
// failed conversion would only hide the first cause.
TEST_P(LatexFrame, FramesTheBody) {
  const FrameCase& c = GetParam();
  std::string qxf;
  ASSERT_TRUE(ImportForExport("x", qxf));
  // The order of the three texts matters. In TextsAsComments the first, "tr", appears before the
  // body as "%Translator tr", while "data" and "\frac12" follow the body as "%Quorvitex data" and
  // "%TeX \frac12".
  std::string comment = c.comment, qxfAnnotation = c.qxfAnnotation, texAnnotation = c.texAnnotation, out;
  ASSERT_TRUE(ExportToLatex(qxf, out, c.param, comment, qxfAnnotation, texAnnotation));
  EXPECT_EQ(out, c.framed);
}

// clang-format off
const FrameCase kFrameCases[] = {
    {"BodyOnlyIgnoresEverythingElse", Frame(kModeBodyOnly, 0, 1, 1), "t", "q", "x", "x\n"},
    {"MediaWiki", Frame(kModeMediaWiki, 0, 1, 1), "t", "q", "x", "<math>\nx\n</math>\n"},
    {"MathOnlyDisplay", Frame(kModeMathOnly, 0, 1, 1), "t", "q", "x", "\\[\nx\n\\]\n"},
    {"OnlyOneMakesADocument", Frame(kModeLatex, 0, 0, 2), "", "", "", "$\nx\n$\n"},
    {"DocumentWithoutPackages", Frame(kModeLatex, 0, 1, 1), "", "", "",
     "\\documentclass[12pt]{article}\n\\begin{document}\n\\[\nx\n\\]\n\\end{document}\n"},
    {"AmsLatexAlwaysLoadsAms", Frame(kModeAmsLatex, 0x2, 0, 1), "", "", "",
     "\\documentclass[12pt]{article}\n\\usepackage{amsmath}\n\\usepackage{amssymb}\n\\usepackage{color}\n"
     "\\begin{document}\n$\nx\n$\n\\end{document}\n"},
    {"MathDesignNotWithAms", Frame(kModeLatex, 0x101, 0, 1), "", "", "",
     "\\documentclass[12pt]{article}\n\\usepackage{amsmath}\n\\usepackage{amssymb}\n\\begin{document}\n$\nx\n$\n"
     "\\end{document}\n"},
    {"EveryPackageInOrder", Frame(kModeLatex, 0xF7E, 0, 1), "", "", "",
     "\\documentclass[12pt]{article}\n\\usepackage{color}\n\\usepackage{latexsym}\n\\usepackage{mathabx}\n"
     "\\usepackage{txfonts}\n\\usepackage{pxfonts}\n\\usepackage{wasysym}\n"
     "\\usepackage[utopia]{mathdesign}\n\\usepackage{eurosym}\n\\usepackage{textcomp}\n\\usepackage{fontenc}\n"
     "\\begin{document}\n$\nx\n$\n\\end{document}\n"},
    {"TextsAsComments", Frame(kModeLatex, 0, 0, 0), "tr", "data", "\\frac12", "$\n%Translator tr\nx\n%Quorvitex data\n%TeX \\frac12\n$\n"},
    // A line break in a text would end its comment and leave the rest as LaTeX.
    {"EveryLineOfATextCommented", Frame(kModeLatex, 0, 0, 0), "", "", "a\n\\input{b}\r\nc", "$\nx\n%TeX a\n%TeX \\input{b}\n%TeX c\n$\n"},
    {"CarriageReturnLineFeed", Frame(kModeLatex, 0, 1, 1, "\r\n"), "", "q", "", "\\documentclass[12pt]{article}\r\n\\begin{document}\r\n\\[\r\nx\r\n%Quorvitex q\r\n\\]\r\n\\end{document}\r\n"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Modes, LatexFrame, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The mask 0x180 is 0x100, which loads mathdesign in EveryPackageInOrder, plus 0x80, a bit which
// that row leaves out. The export must still succeed, since the conflict is a warning and not an
// error.
TEST(LatexFrameEdges, MathDesignWithAmsIsWarnedAbout) {
  std::string qxf, out, comment, qxfAnnotation, texAnnotation;
  ASSERT_TRUE(ImportForExport("x", qxf));
  ASSERT_TRUE(ExportToLatex(qxf, out, Frame(kModeLatex, 0x180, 0, 0), comment, qxfAnnotation, texAnnotation));
  // Exact equality also requires that neither the import nor the export leaves a second record.
  EXPECT_EQ(CMlSingleton<CMlWarning>::GetInstance()->OutputToString(),
            "package mathdesign is invalidated. Can not use it with AMS or MnSymbol. : \n");
}

TEST(LatexFrameEdges, EmptyEquationLeavesNoEmptyLineInTheMath) {
  // An empty line between the delimiters would end the paragraph in the math.
  std::string qxf, out, comment, qxfAnnotation, texAnnotation;
  // The "{}" expected in the only cell keeps the line between the array's begin and end from being
  // blank.
  ASSERT_TRUE(ImportForExport("{}", qxf));
  ASSERT_TRUE(ExportToLatex(qxf, out, Frame(kModeLatex, 0, 0, 0), comment, qxfAnnotation, texAnnotation));
  // The editor opens an empty equation as one empty line.
  EXPECT_EQ(out, "$\n\\begin{array}{l}\n{}\n\\end{array}\n$\n");
}

// A warning comment brings its own line end. If the frame added another before the closing
// delimiter, the result would be an empty line, which TeX rejects inside displayed math.
TEST(LatexFrameEdges, TrailingCommentLeavesNoEmptyLine) {
  std::string qxf, out, comment, qxfAnnotation, texAnnotation;
  ASSERT_TRUE(ImportForExport("\\mathring{A}", qxf));
  st_export_param_ltx param = Frame(kModeLatex, 0, 1, 0);
  param.warningComments = kWarningCommentsOn;
  ASSERT_TRUE(ExportToLatex(qxf, out, param, comment, qxfAnnotation, texAnnotation));
  // Searching for two bare line feeds works because Frame defaults to "\n"; with "\r\n" the pair
  // would never be adjacent.
  EXPECT_EQ(out.find("\n\n"), std::string::npos) << out;
}

// The input opens two braces and closes neither. A failed export must return false, leave the
// caller's string as it was and record a code in the error singleton.
TEST(LatexFrameEdges, UnreadableQxfLeavesTheOutput) {
  std::string out = "unchanged", comment, qxfAnnotation, texAnnotation;
  EXPECT_FALSE(ExportToLatex("\\CONTENT{\\B{", out, Frame(kModeLatex, 0, 0, 0), comment, qxfAnnotation, texAnnotation));
  EXPECT_EQ(out, "unchanged");
  EXPECT_NE(CMlSingleton<CMlError>::GetInstance()->GetErrorCode(), kMlErrorNone);
}

}  // namespace
