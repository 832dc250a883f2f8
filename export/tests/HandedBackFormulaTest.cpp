// A "$$" formula handed back by the LaTeX reader: the program's own TeX stays
// with the TeX reader, LaTeX goes to the LaTeX reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlSingleton.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "export/tex/ExportTex.h"
#include "export/tex/HandedBackFormula.h"
#include "export/tex/ImportTex.h"
#include "foundation/QxfFormatNumbers.h"

namespace vorne::tex {
namespace {

// The equation text from the "\CONTENT" block on: the blocks before it carry the date.
std::string ContentOf(const std::string& qxf) { return qxf.substr(std::min(qxf.find("\\CONTENT"), qxf.size())); }

TEST(HandedBackFormula, LatexInDollarPairsReadsAsBetweenDisplayBrackets) {
  const char* const cases[] = {
      R"~(x \le y)~",
      R"~(a\to b)~",
      R"~(\frac{a}{b} \le c)~",
      R"~(x \le y \begin{pmatrix}1\\2\end{pmatrix})~",
      R"~(\begin{aligned} a &= 1 \\ b &= 2 \end{aligned})~",
      R"~(\sum_{i=1}^n i \leq \mathbb{N})~",
  };
  for (const char* formula : cases) {
    std::string qxf;
    ASSERT_EQ(ReadHandedBackFormula("$$" + std::string(formula) + "$$", st_import_param{}, qxf),
              HandedBackReader::kLatex)
        << formula;
    const std::string warnings = CMlSingleton<CMlWarning>::GetInstance()->OutputToString();
    std::string expected, unused;
    bool handedBack = false;
    ASSERT_TRUE(ImportFromLatex("\\[" + std::string(formula) + "\\]", expected, st_import_param{}, handedBack, unused));
    EXPECT_EQ(ContentOf(qxf), ContentOf(expected)) << formula;
    EXPECT_EQ(warnings, CMlSingleton<CMlWarning>::GetInstance()->OutputToString()) << formula;
  }
}

TEST(HandedBackFormula, PlainTexItReadsWholeStaysWithIt) {
  const char* const cases[] = {"$$x^2+y_1$$", "$${a\\over b}$$", "$$\\alpha+\\beta$$", "$$\\root 3\\of{x}$$"};
  for (const char* formula : cases) {
    std::string qxf;
    EXPECT_EQ(ReadHandedBackFormula(formula, st_import_param{}, qxf), HandedBackReader::kPlainTex) << formula;
  }
}

// What the program's TeX writer writes and its TeX reader reads stays the TeX
// reader's, every example equation.
TEST(HandedBackFormula, TheProgramsOwnTexStaysWithTheTexReader) {
  const std::filesystem::path folder = std::filesystem::path(VORNE_SOURCE_DIR) / "examples";
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".qxf") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string tex, error, qxf;
    ASSERT_TRUE(ExportTexFromQxf(text.str(), false, tex, error)) << entry.path();
    if (!ImportTexToQxf(tex, qxf, error)) continue;  // the writer's text the reader never read
    ++read;
    EXPECT_EQ(ReadHandedBackFormula(tex, st_import_param{}, qxf), HandedBackReader::kPlainTex) << entry.path() << tex;
  }
  EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace vorne::tex
