// qxconvert writing AsciiMath, the query text and spoken math from QXF files,
// and reading AsciiMath and spoken math. Skips when
// the command has not been built.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/tests/QxconvertRun.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"

namespace fs = std::filesystem;

namespace {

class QxconvertText : public QxconvertRun {
 protected:
  QxconvertText() : QxconvertRun("qxconvert_text_") {}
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
    EXPECT_EQ(ReadWholeFile(out), c.written) << c.arguments;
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
  EXPECT_NE(ReadWholeFile(out).find("\\B[,,,,,,,,,3,]{\\C(a)\\T(11,0){\\B[,,,,,,,,,3,]{\\C(x)}\\V(0)}}"),
            std::string::npos)
      << ReadWholeFile(out);
  std::ofstream(in, std::ios::binary) << "stackrel(f)(->)";
  EXPECT_EQ(Run("--from asciimath --to qxf '" + in.string() + "' '" + (folder_ / "bad.qxf").string() + "'"), 1);
  EXPECT_EQ(Errors(), "Error while Importing!!\n Not an ascii math data (CMlAsciiMath::ReadLongArrow)\n");
  EXPECT_FALSE(fs::exists(folder_ / "bad.qxf"));
}

TEST_F(QxconvertText, ReadsSpokenMath) {
  const fs::path in = folder_ / "in.txt";
  const fs::path out = folder_ / "out.qxf";
  // A file is read as the editor opens one: the sign typed as a character
  // becomes the editor's plus symbol when the equation is opened and saved.
  std::ofstream(in, std::ios::binary) << "fraction a over b end fraction + 1";
  ASSERT_EQ(Run("--from spoken --to qxf '" + in.string() + "' '" + out.string() + "'"), 0) << Errors();
  EXPECT_NE(ReadWholeFile(out).find("{\\T(6){\\B[,,,,,,,,,3,]{\\C(b)}\\B[,,,,,,,,,3,]{\\C(a)}\\V(23)}\\S(378)\\C(1)}"),
            std::string::npos)
      << ReadWholeFile(out);
  ASSERT_EQ(Run("--from spoken --to spoken '" + in.string() + "' '" + (folder_ / "again.txt").string() + "'"), 0)
      << Errors();
  EXPECT_EQ(ReadWholeFile(folder_ / "again.txt"), "fraction a over b, plus 1");
  std::ofstream(in, std::ios::binary) << "";
  EXPECT_EQ(Run("--from spoken --to qxf '" + in.string() + "' '" + (folder_ / "bad.qxf").string() + "'"), 1);
  EXPECT_EQ(Errors(), "Error while Importing!!\n Not a math speech data (CMlMathSpeech::ReadTop)\n");
  EXPECT_FALSE(fs::exists(folder_ / "bad.qxf"));
}

TEST_F(QxconvertText, ConvertsAFolder) {
  fs::create_directories(folder_ / "in" / "sub");
  std::ofstream(folder_ / "in" / "sub" / "a.qxf", std::ios::binary) << QxfText("\\B{\\C(1)}");
  ASSERT_EQ(Run("--from qxf --to asciimath '" + (folder_ / "in").string() + "' '" + (folder_ / "out").string() + "'"),
            0)
      << Errors();
  EXPECT_EQ(ReadWholeFile(folder_ / "out" / "sub" / "a.txt"), "1");
}

}  // namespace
