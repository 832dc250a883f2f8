// qxconvert reading LaTeX files: to QXF, and on to MathML. Skips when the
// command has not been built.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tests/QxconvertRun.h"
#include "platform/tests/MissingTool.h"

using namespace mathml_test;
namespace fs = std::filesystem;

namespace {

struct LatexCase {
  const char* name;
  const char* latex;
  const char* target;  // "qxf", "mathml" or "latex", with the options of the target
  bool succeeds;
  const char* expectedOutput;  // a piece of the written file, when it succeeds
  const char* expectedErrors;  // the start of standard error ("" for none)
};

// clang-format off
const LatexCase kCases[] = {
    {"FractionToQxf", "half of $\\frac12 + x^2$ is", "qxf", true,
     "\\B[,,,,,,,,,3,]{\\T[,,,,,,,,128,](6){\\B[,,,,,,,,,3,]{\\C(2)}\\B[,,,,,,,,,3,]{\\C(1)}", ""},
    {"FractionToMathml", "half of $\\frac12 + x^2$ is", "mathml", true,
     "<mfrac><mn>1</mn><mn>2</mn></mfrac></mstyle><mo>&#x2b;</mo><msup><mi>x</mi><mn>2</mn></msup>",
     ""},
    {"SumToMathml", "\\[\\sum_{i=1}^n i\\]", "mathml", true, "<math display=\"block\"><semantics>", ""},
    {"DisplaySumLimits", "\\[\\sum_{i=1}^n i\\]", "mathml", true, "<munderover><mo>&#x2211;</mo>", ""},
    {"UnknownCommandWarnsAfterSuccess", "$\\foo x$", "mathml", true,
     "<mtext>\\foo</mtext><mi>x</mi>",
     "The Command was ignored : \\foo"},
    {"UnclosedMathFails", "$x", "qxf", false, "", "qxconvert: cannot read the input: the LaTeX cannot be read"},
    {"UnclosedMathFailsBeforeExport", "$x", "mathml", false, "",
     "qxconvert: cannot read the input: the LaTeX cannot be read"},
    {"DisplayDollarsGoToThePlainTexReader", "$$x$$", "mathml", true, ">x</mi>", ""},
    {"FractionToLatex", "half of $\\frac12 + x^2$ is", "latex", true, "$\n\\frac{1}{2}{+}{x}^{2}\n$\n", ""},
    // The size of a fence or brace belongs to its drawn parts: LaTeX
    // stretches them itself, and sets what they hold at its own size.
    {"FencesKeepTheSizeAround", "$\\left( a \\right)$", "latex", true, "$\n\\left({a}\\right)\n$\n", ""},
    {"BracesKeepTheSizeAround", "$\\overbrace{a+b}^{n}\\underbrace{c}_{m}$", "latex", true,
     "$\n\\mathop{\\overbrace{{a}{+}{b}}}\\limits^{n}\\mathop{\\underbrace{c}}\\limits_{m}\n$\n", ""},
    {"SizeInsideAFenceIsKept", "$\\left( {\\Large y} \\right)$", "latex", true,
     "\\left({\\mbox{\\LARGE $y$}}\\right)", ""},
    // A phantom stays unseen both ways, whether or not the colour package
    // would draw its content white.
    {"VerticalPhantomStaysUnseen", "$a\\vphantom{\\frac12}b$", "latex --packages 2", true,
     "a\\phantom{\\frac{1}{2}}b", ""},
    {"PhantomStaysUnseenInMathML", "$a\\hphantom{xy}b$", "mathml", true,
     "<mi>a</mi><mphantom><mi>x</mi><mi>y</mi></mphantom><mi>b</mi>", ""},
    // The grave comes back as the grave, in LaTeX and in MathML (whose reader
    // takes the mark back as the same accent).
    {"GraveToLatex", "$\\grave{a}$", "latex", true, "$\n\\grave{a}\n$\n", ""},
    {"GraveToMathml", "$\\grave{a}$", "mathml", true,
     "<mover accent=\"true\"><mi>a</mi><mo accent=\"true\" stretchy=\"false\">&#x2035;</mo></mover>", ""},
    // A math class command comes back around its atom, so the atom keeps
    // its spacing; neighbouring leaves of one class stay one atom.
    {"ClassCommandsComeBack", "$a\\mathbin{x}b \\mathrel{:=} c\\mathpunct{;}$", "latex", true,
     "{a}\\mathbin{{x}}{b}\\mathrel{{:}{=}}{c}\\mathpunct{{;}}", ""},
    {"LatexDocument", "$\\sqrt x$", "latex --latex-mode 1 --display --document", true,
     "\\usepackage{amsmath}\n\\usepackage{amssymb}\n\\begin{document}\n\\[\n\\sqrt{x}\n\\]\n\\end{document}\n", ""},
};
// clang-format on

void PrintTo(const LatexCase& c, std::ostream* os) { *os << c.name; }

class QxconvertLatex : public testing::TestWithParam<LatexCase> {
 protected:
  void SetUp() override {
    if (!fs::exists(kQxconvert)) VORNE_SKIP_FOR_MISSING_TOOL("qxconvert is not built");
    folder_ = fs::temp_directory_path() / ("qxconvert_latex_" + std::to_string(::getpid()) + "_" + GetParam().name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  int Run(const std::string& target, const fs::path& in, const fs::path& out) {
    const std::string command = kQxconvert + " --from latex --to " + target + " '" + in.string() + "' '" +
                                out.string() + "' 2>'" + (folder_ / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path folder_;
};

TEST_P(QxconvertLatex, ConvertsOrFailsCleanly) {
  const LatexCase& c = GetParam();
  const fs::path in = folder_ / "in.tex";
  const fs::path out = folder_ / "out.result";
  std::ofstream(in, std::ios::binary) << c.latex;

  const int status = Run(c.target, in, out);
  const std::string errors = ReadWholeFile(folder_ / "stderr.txt");
  EXPECT_EQ(errors.rfind(c.expectedErrors, 0), 0u) << errors;
  if (!c.succeeds) {
    EXPECT_EQ(status, 1) << errors;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(folder_ / "out.result.partial"));
    return;
  }
  ASSERT_EQ(status, 0) << errors;
  const std::string written = ReadWholeFile(out);
  EXPECT_NE(written.find(c.expectedOutput), std::string::npos) << written;
  if (std::string(c.target) == "mathml" && HaveXmllint()) {
    EXPECT_TRUE(XmllintAccepts(written, false)) << written;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QxconvertLatex, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LatexCase>& info) { return std::string(info.param.name); });

}  // namespace
