// qxconvert writing AsciiMath, the query text and spoken math from QXF files,
// and reading AsciiMath and spoken math. Skips when
// the command has not been built.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/tests/QxfReaderTestText.h"

namespace fs = std::filesystem;

namespace {

const std::string kQxconvert = VORNE_BINARY_DIR "/tools/qxconvert/qxconvert";

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class QxconvertText : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kQxconvert)) GTEST_SKIP() << "qxconvert is not built";
    folder_ = fs::temp_directory_path() / ("qxconvert_text_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  int Run(const std::string& arguments) {
    const std::string command = kQxconvert + " " + arguments + " 2>'" + (folder_ / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() { return Read(folder_ / "stderr.txt"); }

  fs::path folder_;
};

TEST_F(QxconvertText, WritesBothTexts) {
  const struct {
    const char* arguments;
    const char* written;
  } cases[] = {
      {"--to asciimath", " x = sqrt2"},
      {"--to asciimath --delimiter 1", "` x = sqrt2`"},
      {"--to query", " x = sqrt2"},
  };
  const fs::path in = folder_ / "in.qxf";
  std::ofstream(in, std::ios::binary) << QxfText("\\B{\\C(x)\\S(187)\\T(11,0){\\B{\\C(2)}\\V(0)}}");
  for (const auto& c : cases) {
    const fs::path out = folder_ / "out.txt";
    ASSERT_EQ(Run(std::string("--from qxf ") + c.arguments + " '" + in.string() + "' '" + out.string() + "'"), 0)
        << Errors();
    EXPECT_EQ(Read(out), c.written) << c.arguments;
  }
}

TEST_F(QxconvertText, WarningsFollowTheText) {
  const fs::path in = folder_ / "in.qxf";
  std::ofstream(in, std::ios::binary) << QxfText("\\B{\\T(57){\\B{\\C(x)}\\V(38,0)}}");
  ASSERT_EQ(Run("--from qxf --to asciimath '" + in.string() + "' '" + (folder_ / "out.txt").string() + "'"), 0);
  EXPECT_EQ(Errors(), "The Equation was not converted : Frame box\n");
}

TEST_F(QxconvertText, RefusesUnreadableTextAndBadDelimiter) {
  const fs::path in = folder_ / "in.qxf";
  const fs::path out = folder_ / "out.txt";
  std::ofstream(in, std::ios::binary) << "not an equation";
  EXPECT_EQ(Run("--from qxf --to query '" + in.string() + "' '" + out.string() + "'"), 1);
  EXPECT_NE(Errors().find("in.qxf: not a valid equation text"), std::string::npos) << Errors();
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(Run("--from qxf --to asciimath --delimiter 4 '" + in.string() + "' '" + out.string() + "'"), 2);
}

TEST_F(QxconvertText, ReadsAsciiMath) {
  const fs::path in = folder_ / "in.txt";
  const fs::path out = folder_ / "out.qxf";
  std::ofstream(in, std::ios::binary) << "a*sqrt x";
  ASSERT_EQ(Run("--from asciimath --to qxf --omit-asterisk '" + in.string() + "' '" + out.string() + "'"), 0)
      << Errors();
  // Written as the editor saves the imported equation.
  EXPECT_NE(Read(out).find("\\B[,,,,,,,,,3,]{\\C(a)\\T(11,0){\\B[,,,,,,,,,3,]{\\C(x)}\\V(0)}}"),
            std::string::npos)
      << Read(out);
  std::ofstream(in, std::ios::binary) << "stackrel(f)(->)";
  EXPECT_EQ(Run("--from asciimath --to qxf '" + in.string() + "' '" + (folder_ / "bad.qxf").string() + "'"), 1);
  EXPECT_EQ(Errors(), "Error while Importing!!\n Not an ascii math data CMlAsciiMath::ReadLongArrow\n");
  EXPECT_FALSE(fs::exists(folder_ / "bad.qxf"));
}

TEST_F(QxconvertText, ReadsSpokenMath) {
  const fs::path in = folder_ / "in.txt";
  const fs::path out = folder_ / "out.qxf";
  // A file is read as the editor opens one: the sign typed as a character
  // becomes the editor's plus symbol when the equation is opened and saved.
  std::ofstream(in, std::ios::binary) << "fraction a over b end fraction + 1";
  ASSERT_EQ(Run("--from spoken --to qxf '" + in.string() + "' '" + out.string() + "'"), 0) << Errors();
  EXPECT_NE(Read(out).find("{\\T(6){\\B[,,,,,,,,,3,]{\\C(b)}\\B[,,,,,,,,,3,]{\\C(a)}\\V(23)}\\S(378)\\C(1)}"),
            std::string::npos)
      << Read(out);
  ASSERT_EQ(Run("--from spoken --to spoken '" + in.string() + "' '" + (folder_ / "again.txt").string() + "'"), 0)
      << Errors();
  EXPECT_EQ(Read(folder_ / "again.txt"), "fraction a over b, plus 1");
  std::ofstream(in, std::ios::binary) << "";
  EXPECT_EQ(Run("--from spoken --to qxf '" + in.string() + "' '" + (folder_ / "bad.qxf").string() + "'"), 1);
  EXPECT_EQ(Errors(), "Error while Importing!!\n Not a math speech data CMlMathSpeech::ReadTop\n");
  EXPECT_FALSE(fs::exists(folder_ / "bad.qxf"));
}

TEST_F(QxconvertText, ConvertsAFolder) {
  fs::create_directories(folder_ / "in" / "sub");
  std::ofstream(folder_ / "in" / "sub" / "a.qxf", std::ios::binary) << QxfText("\\B{\\C(1)}");
  ASSERT_EQ(Run("--from qxf --to asciimath '" + (folder_ / "in").string() + "' '" + (folder_ / "out").string() + "'"),
            0)
      << Errors();
  EXPECT_EQ(Read(folder_ / "out" / "sub" / "a.txt"), "1");
}

}  // namespace
