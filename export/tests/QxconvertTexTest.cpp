// qxconvert reading plain TeX, directly and as the "$$" formulas the LaTeX
// reader hands on. Skips when the command has not been built.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/tests/QxconvertRun.h"

namespace fs = std::filesystem;

namespace {

class QxconvertTex : public QxconvertRun {
 protected:
  QxconvertTex() : QxconvertRun("qxconvert_tex_") {}
  // Converts `text` and gives the exit status; the output is in `out`.
  int Convert(const std::string& arguments, const std::string& text) {
    std::ofstream(folder_ / "in.tex", std::ios::binary) << text;
    return Run(arguments + " '" + (folder_ / "in.tex").string() + "' '" + (folder_ / "out").string() + "'");
  }
  std::string Output() { return ReadWholeFile(folder_ / "out"); }
};

TEST_F(QxconvertTex, ReadsPlainTex) {
  ASSERT_EQ(Convert("--from tex --to qxf", "Before $$x^{2}\\over y$$ after"), 0) << Errors();
  EXPECT_NE(Output().find("\\T(6){"), std::string::npos) << Output();
  ASSERT_EQ(Convert("--from tex --to latex", "$$\\frac{a}{b}$$"), 0) << Errors();
  EXPECT_NE(Output().find("\\frac{a}{b}"), std::string::npos) << Output();
}

TEST_F(QxconvertTex, RefusesWhatDoesNotParse) {
  EXPECT_EQ(Convert("--from tex --to qxf", "$$a_b_c$$"), 1);
  EXPECT_NE(Errors().find("TeX Syntax error!"), std::string::npos) << Errors();
  EXPECT_FALSE(fs::exists(folder_ / "out"));
  EXPECT_EQ(Convert("--from tex --to qxf", "no formula"), 1);
  EXPECT_FALSE(fs::exists(folder_ / "out"));
}

// A "$$" formula found in LaTeX is read by the plain TeX reader; one that
// reader refuses is read as display LaTeX, and one both refuse fails.
TEST_F(QxconvertTex, LatexHandsDisplayFormulasOn) {
  ASSERT_EQ(Convert("--from latex --to qxf", "text $$\\sqrt{x}$$ more"), 0) << Errors();
  EXPECT_NE(Output().find("\\T(11,0)"), std::string::npos) << Output();
  EXPECT_EQ(Convert("--from latex --to qxf", "text $$a_b_c$$ more"), 0) << Errors();
  constexpr int kPastBothNestingLimits = 300;
  const std::string deep = std::string(kPastBothNestingLimits, '{') + "x" + std::string(kPastBothNestingLimits, '}');
  EXPECT_EQ(Convert("--from latex --to qxf", "text $$" + deep + "$$ more"), 1);
  EXPECT_NE(Errors().find("nests too deeply"), std::string::npos) << Errors();
}

}  // namespace
