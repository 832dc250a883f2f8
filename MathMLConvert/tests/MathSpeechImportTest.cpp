// The spoken-math reader: phrases a person types and the equation text they
// give, the words the writer puts and how they read back, failures, and
// bad or oversized input.
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/tests/ImportedContent.h"
#include "platform/core/Limits.h"

namespace {

// The skip-check flag: 0 refuses characters other than words, digits and , . ?
constexpr std::int16_t kCheckCharacters = 0;
constexpr std::int16_t kTakeEveryCharacter = 1;

// The content of the QXF text, line ends dropped; or why the import failed.
std::string ImportSpeech(const std::string& text, std::int16_t check = kTakeEveryCharacter) {
  st_import_param param;
  param.speech = check;
  std::string qxf = "unchanged";
  if (!ImportFromMathSpeech(text, qxf, param)) {
    EXPECT_EQ(qxf, "unchanged");
    return "FAILED " + LastMlError();
  }
  return ContentBody(qxf);
}

struct ImportCase {
  const char* input;
  const char* content;
};

TEST(MathSpeechImport, TypedPhrases) {
  // clang-format off
  const ImportCase cases[] = {
      {"fraction a over b end fraction", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"fraction a over b, c", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}\\C(c)}"},
      {"fraction x plus 1 over 2", "\\B{\\T(6){\\B{\\C(2)}\\B{\\C(x)\\S(378)\\C(1)}\\V(23)}}"},
      // An accent in a numerator is not the fraction's middle word.
      {"fraction x over dot over 2 end fraction", "\\B{\\T(6){\\B{\\C(2)}\\B{\\A(2,8){\\C(x)}}\\V(23)}}"},
      {"vertical division 7 end vertical division", "\\B{\\T(13){\\B{\\C(7)}\\V(32)}}"},
      {"vertical division 7 with result 3 end vertical division", "\\B{\\T(14){\\B{\\C(7)}\\B{\\C(3)}\\V(32)}}"},
      {"x squared plus capital alpha", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}\\S(378)\\S(0)}"},
      {"x cubed", "\\B{\\C(x)\\T(17){\\B{\\C(3)}}}"},
      {"x-squared", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"x to the power of n, plus 1", "\\B{\\C(x)\\T(17){\\B{\\C(n)}}\\S(378)\\C(1)}"},
      {"x super 2", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}"},
      {"x sub 1 super 2 end subsuper", "\\B{\\C(x)\\T(15){\\B{\\C(1)}\\B{\\C(2)}}}"},
      {"x sub i end sub plus 1", "\\B{\\C(x)\\T(16){\\B{\\C(i)}}\\S(378)\\C(1)}"},
      {"subscript x sub i end subscript", "\\B{\\T(25){\\B{\\C(x)}\\B{\\C(i)}}}"},
      {"subsuperscript x sub 1 super 2 end subsuperscript", "\\B{\\T(24){\\B{\\C(x)}\\B{\\C(1)}\\B{\\C(2)}}}"},
      {"underoverscript lim under n over 1 end underoverscript",
       "\\B{\\T(21){\\B{\\C(l)\\C(i)\\C(m)}\\B{\\C(n)}\\B{\\C(1)}}}"},
      {"subx", "\\B{\\C(s)\\C(u)\\C(b)\\C(x)}"},
      {"squareroot 2 end squareroot", "\\B{\\T(11, 0){\\B{\\C(2)}\\V(0)}}"},
      {"cuberoot x end root", "\\B{\\T(12, 0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}"},
      {"quadroot x", "\\B{\\T(12, 0){\\B{\\C(x)}\\B{\\C(4)}\\V(0)}}"},
      {"root index n root x end root", "\\B{\\T(12, 0){\\B{\\C(x)}\\B{\\C(n)}\\V(0)}}"},
      {"open left parenthesis x right parenthesis close", "\\B{\\T(0,3){\\B{\\C(x)}\\V(3)\\V(4)}}"},
      {"open left parenthesis right parenthesis close", "\\B{\\T(0,3){\\B{}\\V(3)\\V(4)}}"},
      {"open left parenthesis x close", "\\B{\\T(1,3){\\B{\\C(x)}\\V(3)}}"},
      {"open x right bracket close", "\\B{\\T(2,3){\\B{\\C(x)}\\V(6)}}"},
      {"open vertical line x vertical line close", "\\B{\\T(0,3){\\B{\\C(x)}\\V(22)\\V(22)}}"},
      {"x under bar end under", "\\B{\\T(45){\\B{\\C(x)}\\V(23)}}"},
      {"underscript x under bar end underscript", "\\B{\\T(45){\\B{\\C(x)}\\V(23)}}"},
      {"overscript x over hat end overscript", "\\B{\\T(46){\\B{\\C(x)}\\V(42)}}"},
      {"overscript x over right arrow end overscript", "\\B{\\T(44){\\B{\\C(x)}\\V(30)}}"},
      {"x under 0 over 1 end underover", "\\B{\\T(21){\\B{\\C(x)}\\B{\\C(0)}\\B{\\C(1)}}}"},
      {"x over bar", "\\B{\\A(2,2){\\C(x)}}"},
      {"v vector", "\\B{\\A(2,3){\\C(v)}}"},
      {"f prime", "\\B{\\A(1,5){\\C(f)}}"},
      {"f double prime", "\\B{\\A(1,6){\\C(f)}}"},
      {"30 degree", "\\B{\\C(3)\\A(1,21){\\C(0)}}"},
      {"prime", "\\B{}"},
      {"integral sub 0 super 1 end subsuper x", "\\B{\\T(32){\\B{\\C(x)}\\B{\\C(0)}\\B{\\C(1)}\\I(0,1)}}"},
      {"integral x y", "\\B{\\T(30){\\B{\\C(x)}\\I(0,1)}\\C(y)}"},
      {"double integral under D end under f", "\\B{\\T(33){\\B{\\C(f)}\\B{\\C(D)}\\I(0,2)}}"},
      {"sum under i equals 1 end under x", "\\B{\\T(38,0){\\B{\\C(x)}\\B{\\C(i)\\S(187)\\C(1)}\\L(450,1)}}"},
      {"product sub k super n, k", "\\B{\\T(37,0){\\B{\\C(k)}\\B{\\C(k)}\\B{\\C(n)}\\L(389,1)}}"},
      // Words that act on the element before them stay with the operand.
      {"sum under k equals 1 end under k squared plus 1",
       "\\B{\\T(38,0){\\B{\\C(k)\\T(17){\\B{\\C(2)}}}\\B{\\C(k)\\S(187)\\C(1)}\\L(450,1)}\\S(378)\\C(1)}"},
      {"integral f prime dx", "\\B{\\T(30){\\B{\\A(1,5){\\C(f)}}\\I(0,1)}\\C(d)\\C(x)}"},
      {"union x", "\\B{\\T(35,0){\\B{\\C(x)}\\L(86,1)}}"},
      {"sum", "\\B{\\S(450)}"},
      {"x plus product", "\\B{\\C(x)\\S(378)\\S(389)}"},
      {"table 2 by 2 row 1 column 1 a column 2 b row 2 column 1 c column 2 d end table",
       "\\B{\\T(47,2,2,0,1){\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,1){\\B{\\C(b)}\\B{\\C(d)}}}}"},
      {"table 1 by 2 row 1 column 1 a", "\\B{\\T(47,1,2,0,1){\\R(0,1){\\B{\\C(a)}}\\R(0,1){\\B{}}}}"},
      {"crossout x end crossout", "\\B{\\T(56){\\B{\\C(x)}\\V(21)}}"},
      {"crossout end crossout", "\\B{\\T(56){\\B{}\\V(21)}}"},
      {"a slash b c", "\\B{\\T(10){\\B{\\C(a)}\\B{\\C(b)}\\V(21)}\\C(c)}"},
      {"slash b", "\\B{\\T(10){\\B{}\\B{\\C(b)}\\V(21)}}"},
      {"a space b", "\\B{\\C(a)\\SP(5)\\C(b)}"},
      {"sine theta", "\\B{\\C(sin)\\S(460)}"},
      {"x less than y", "\\B{\\C(x)\\S(574)\\C(y)}"},
      {"left parenthesis", "\\B{\\C(\\()}"},
      {"question mark", "\\B{\\C(?)}"},
      {"?", "\\B{\\C(?)}"},
      {"capital q", "\\B{\\C(Q)}"},
      {"bold q", "\\B{\\C[,,,,,,12,2,0,1](q)}"},
      {"german capital a", "\\B{\\C[,,,35,,,12,0,,1](A)}"},
      {"7", "\\B{\\C(7)}"},
      {"bold", "\\B{}"},
      {"symbol of Bbbk", "\\B{\\S(1)}"},
      {"a newline b", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"anewline b", "\\M(0,0){\\B{}\\B{\\C(b)}}"},
      {"a newline b newline", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"   ", "\\B{}"},
      // A function's words longer than a symbol's are the function.
      {"natural logarithm x", "\\B{\\C(ln)\\C(x)}"},
      {"variant phi", "\\B{\\S(503)}"},
  };
  // clang-format on
  for (const ImportCase& c : cases) EXPECT_EQ(ImportSpeech(c.input), c.content) << c.input;
}

// A construct that fails on its last words at the very end of the text
// records its error but does not fail the reading.
TEST(MathSpeechImport, ConstructsCutShortAtTheEnd) {
  EXPECT_EQ(ImportSpeech("x under bar"), "\\B{\\T(45){\\B{\\C(x)}\\V(23)}}");
  EXPECT_EQ(LastMlError(), "18 CMlMathSpeech::ReadUnderOver");
  EXPECT_EQ(ImportSpeech("root index 3"), "\\B{\\T(12, 0){\\B{}\\B{\\C(3)}\\V(0)}}");
  EXPECT_EQ(LastMlError(), "18 CMlMathSpeech::ReadRoot");
}

TEST(MathSpeechImport, Refusals) {
  // clang-format off
  const ImportCase cases[] = {
      {"", "FAILED 18 CMlMathSpeech::ReadTop"},
      {"newline", "FAILED 18 CMlMathSpeech::ReadTop"},
      {"table 0 by 2 row 1 column 1 a column 2 b, x", "FAILED 18 CMlMathSpeech::ReadTable"},
      {"table 2 by 2 row 1 column 1 a column 2 b, c", "FAILED 18 CMlMathSpeech::ReadTable"},
      {"table 2 x", "FAILED 18 CMlMathSpeech::ReadTable"},
      {"table 1000 by 1000 row 1 column 1 a", "FAILED 18 CMlMathSpeech::ReadTable"},
      {"table 99999999999999999999 by 2 row 1 column 1 a", "FAILED 18 CMlMathSpeech::ReadTable"},
      {"open x right parenthesis y", "FAILED 18 CMlMathSpeech::ReadFence"},
      {"open close x", "FAILED 18 CMlMathSpeech::ReadFence"},
      {"a newline root index 3", "FAILED 18 CMlMathSpeech::ReadRoot"},
  };
  // clang-format on
  for (const ImportCase& c : cases) EXPECT_EQ(ImportSpeech(c.input), c.content) << c.input;
}

TEST(MathSpeechImport, CharacterCheck) {
  EXPECT_EQ(ImportSpeech("x plus y, 2.5?", kCheckCharacters),
            "\\B{\\C(x)\\S(378)\\C(y)\\C(\\,)\\C(2)\\C(.)\\C(5)\\C(?)}");
  EXPECT_EQ(ImportSpeech("x-squared", kCheckCharacters), "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}");
  EXPECT_EQ(ImportSpeech("x + y", kCheckCharacters), "FAILED 18 CMlMathSpeech::ReadTop");
  EXPECT_EQ(ImportSpeech("x \xC3\xA9", kCheckCharacters), "FAILED 18 CMlMathSpeech::ReadTop");
  // Without the check, a character beyond ASCII stands as itself (as the
  // writer writes a letter it has no name for), a byte of none is passed
  // over, and signs are characters.
  EXPECT_EQ(ImportSpeech("x \xC3\xA9 y"), "\\B{\\C(x)\\u(233)\\C(y)}");
  EXPECT_EQ(ImportSpeech("x \xC3 y"), "\\B{\\C(x)\\C(y)}");
  EXPECT_EQ(ImportSpeech("x + y"), "\\B{\\C(x)\\C(+)\\C(y)}");
}

TEST(MathSpeechImport, BoundedInput) {
  // Deeper nesting than a formula reader follows is refused, not recursed into.
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "fraction ";
  EXPECT_EQ(ImportSpeech(deep),
            "FAILED 18 CMlMathSpeech::ReadContent: the text is nested too deeply (more than 100 levels)");
  std::string roots;
  for (int i = 0; i < 5000; ++i) roots += "squareroot open left parenthesis ";
  EXPECT_EQ(ImportSpeech(roots),
            "FAILED 18 CMlMathSpeech::ReadContent: the text is nested too deeply (more than 100 levels)");

  // Words after an element wrap it: a long run of them makes a deep tree
  // from a flat text, which is refused as well.
  for (const char* wrap : {" prime", " over dot", " slash b", " under bar end under", " under 1 end under"}) {
    std::string chain = "x";
    while (chain.size() < 65536) chain += wrap;
    EXPECT_EQ(ImportSpeech(chain), "FAILED 18 CMlMathSpeech::ReadMathSpeech: the equation is nested too deeply")
        << wrap;
  }
  std::string primes = "x";
  for (int i = 0; i < 150; ++i) primes += " prime";
  EXPECT_EQ(ImportSpeech(primes), "FAILED 18 CMlMathSpeech::ReadMathSpeech: the equation is nested too deeply");
  EXPECT_EQ(ImportSpeech("x prime prime").rfind("\\B{\\A(1,5){\\A(1,5){", 0), 0u);

  std::string tooLong(vorne::limits::kMaxFormulaTextBytes + 1, 'x');
  EXPECT_EQ(ImportSpeech(tooLong).rfind("FAILED 18 CMlMathSpeech::ReadMathSpeech", 0), 0u);

  // Tables whose "by" lies far away, each in a part that survives its
  // failure: the scans are counted, and the reading stops when they are
  // too many instead of taking quadratic time.
  std::string tables;
  while (tables.size() < vorne::limits::kMaxFormulaTextBytes - 64) tables += "fraction a over table 1 by 1 ";
  EXPECT_EQ(ImportSpeech(tables), "FAILED 18 CMlMathSpeech::ReadTable");
}

TEST(MathSpeechImport, UnknownTargetVersion) {
  st_import_param param;
  param.version = 123;
  std::string qxf = "unchanged";
  EXPECT_FALSE(ImportFromMathSpeech("x", qxf, param));
  EXPECT_EQ(qxf, "unchanged");
  EXPECT_EQ(LastMlError(), "7 CMlMathSpeech::ReadMathSpeech");
}

// The import failed or was refused: the error of the previous conversion does not linger.
TEST(MathSpeechImport, ErrorBelongsToThisConversion) {
  EXPECT_EQ(ImportSpeech(""), "FAILED 18 CMlMathSpeech::ReadTop");
  EXPECT_EQ(ImportSpeech("x"), "\\B{\\C(x)}");
  EXPECT_EQ(CMlSingleton<CMlError>::GetInstance()->GetErrorCode(), kMlErrorNone);
}

}  // namespace
