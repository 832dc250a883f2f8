// qxconvert reading plain TeX, directly and as the "$$" formulas the LaTeX
// reader hands on. Skips when the command has not been built.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const std::string kQxconvert = VORNE_BINARY_DIR "/tools/qxconvert/qxconvert";

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class QxconvertTex : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kQxconvert)) GTEST_SKIP() << "qxconvert is not built";
    folder_ = fs::temp_directory_path() / ("qxconvert_tex_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  // Converts `text` and gives the exit status; the output is in `out`.
  int Convert(const std::string& arguments, const std::string& text) {
    std::ofstream(folder_ / "in.tex", std::ios::binary) << text;
    const std::string command = kQxconvert + " " + arguments + " '" + (folder_ / "in.tex").string() + "' '" +
                                (folder_ / "out").string() + "' 2>'" + (folder_ / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() { return Read(folder_ / "out"); }
  std::string Errors() { return Read(folder_ / "stderr.txt"); }

  fs::path folder_;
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

// A "$$" formula found in LaTeX is read by the plain TeX reader.
TEST_F(QxconvertTex, LatexHandsDisplayFormulasOn) {
  ASSERT_EQ(Convert("--from latex --to qxf", "text $$\\sqrt{x}$$ more"), 0) << Errors();
  EXPECT_NE(Output().find("\\T(11,0)"), std::string::npos) << Output();
  EXPECT_EQ(Convert("--from latex --to qxf", "text $$a_b_c$$ more"), 1);
  EXPECT_NE(Errors().find("TeX Syntax error!"), std::string::npos) << Errors();
}

}  // namespace
