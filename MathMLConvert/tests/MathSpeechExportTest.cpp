// The spoken-math writer: each construct's phrases, the joining of runs, the
// end clauses and dashes the options ask for.
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tests/MathmlExportSupport.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"

namespace {

using mathml_test::Warnings;

// The editor's factory options, with the end clauses and dashes chosen.
st_export_param_mathspeech Options(int allEndClauses, int lastEndClause, int dashes) {
  st_export_param_mathspeech param{0, 1, 1, 0, 0, 0};
  param.allEndClauses = static_cast<std::int16_t>(allEndClauses);
  param.lastEndClause = static_cast<std::int16_t>(lastEndClause);
  param.dashBetweenWords = static_cast<std::int16_t>(dashes);
  return param;
}

std::string Speak(const std::string& content, const st_export_param_mathspeech& param) {
  std::string out = "unchanged";
  if (!ExportToMathSpeech(QxfText(content), out, param)) return "FAILED";
  return out;
}

struct SpokenCase {
  const char* name;
  const char* content;
  const char* plain;     // no end phrases, no dashes
  const char* closed;    // every end phrase spoken, dashes
  const char* warnings;  // of the plain reading
};

TEST(MathSpeechExport, Constructs) {
  // clang-format off
  const SpokenCase cases[] = {
      {"Fraction", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}}}", "fraction a over b",
       "fraction a over b end-fraction", ""},
      {"FractionThenMore", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}}\\S(378)\\C(1)}", "fraction a over b, plus 1",
       "fraction a over b end-fraction plus 1", ""},
      {"SlashFraction", "\\B{\\T(10){\\B{\\C(a)}\\B{\\C(b)}}}", "a slash b", "a slash b", ""},
      {"Division", "\\B{\\T(13){\\B{\\C(7)}\\V(32)}}", "vertical division 7", "vertical-division 7 end-vertical-division", ""},
      {"SquareRoot", "\\B{\\T(11){\\B{\\C(x)}}}", "squareroot x", "squareroot x end-squareroot", ""},
      {"CubeRoot", "\\B{\\T(12){\\B{\\C(x)}\\B{\\C(3)}}}", "cuberoot x", "cuberoot x end-root", ""},
      {"RootIndex33", "\\B{\\T(12){\\B{\\C(x)}\\B{\\C(33)}}}", "root index 33 root x",
       "root-index 33 root x end-root", ""},
      {"Parentheses", "\\B{\\T(0){\\B{\\C(x)}\\V(3)\\V(4)}}", "open left parenthesis x right parenthesis",
       "open left-parenthesis x right-parenthesis close", ""},
      {"FloorAndCeiling", "\\B{\\T(0){\\B{\\C(x)}\\V(11)\\V(14)}}", "open left bracket x right bracket",
       "open left-bracket x right-bracket close", ""},
      {"SlashFence", "\\B{\\T(0){\\B{\\C(x)}\\V(21)\\V(4)}}", "", "", "The Equation was not converted : fence\n"},
      {"Matrix", "\\B{\\T(47,1,2,0,1){\\R(0,1){\\B{\\C(a)}}\\R(0,1){\\B{\\C(b)}}}}",
       "table 1 by 2 row 1 column 1 a column 2 b", "table 1 by 2 row 1 column 1 a column 2 b end-table", ""},
      {"Squared", "\\B{\\C(x)\\T(17){\\B{\\C(2)}}}", "x squared ", "x squared ", ""},
      {"Cubed", "\\B{\\C(x)\\T(17){\\B{\\C(3)}}}", "x cubed", "x cubed", ""},
      {"Power", "\\B{\\C(x)\\T(17){\\B{\\C(22)}}}", "x to the power of 22", "x to-the-power-of 22,", ""},
      {"Subscript", "\\B{\\C(x)\\T(16){\\B{\\C(i)}}}", "x sub i", "x sub i end-sub", ""},
      {"IntegralWithLimits", "\\B{\\T(32){\\B{\\C(f)}\\B{\\C(a)}\\B{\\C(b)}\\I(0,1)}}", "integral sub a super b,f",
       "integral sub a super b end-subsuper f", ""},
      {"DoubleIntegral", "\\B{\\T(30){\\B{\\C(f)}\\I(0,2)}}", "double integral f", "double-integral f", ""},
      {"SumUnder", "\\B{\\T(38,0){\\B{\\C(k)}\\B{\\C(1)}\\L(450,1)}}", "sum under 1,k",
       "sum under 1 end-under k", ""},
      {"OverBar", "\\B{\\A(2,2){\\C(x)}}", "x over bar", "x over bar", ""},
      {"Vector", "\\B{\\A(2,3){\\C(v)}}", "v vector", "v vector", ""},
      {"Check", "\\B{\\A(2,11){\\C(v)}}", "", "", "The Equation was not converted : check\n"},
      {"Prime", "\\B{\\A(1,5){\\C(f)}}", "f prime", "f prime", ""},
      {"UnderBar", "\\B{\\T(45){\\B{\\C(x)}\\V(23)}}", "underscript x under bar",
       "underscript x under bar end-underscript", ""},
      {"OverBrace", "\\B{\\T(46){\\B{\\C(x)}\\V(15)}}", "overscript x over over curly bracket",
       "overscript x over over-curly-bracket end-overscript", ""},
      {"Function", "\\B{\\C(sin)\\C(x)}", "sine x", "sine x", ""},
      {"CapitalsAndPunctuation", "\\B{\\C(A)\\C(!)}", "A exclamation mark", "A exclamation-mark", ""},
      {"DigitsJoin", "\\B{\\C(1)\\C(2)\\C(.)\\C(5)}", "12.5", "12.5", ""},
      // Constructs spoken math has no form for keep their content, with a
      // warning: a frame, a labelled brace or bracket (the mark and the label
      // as under- and overscripts), a contour integral (as the plain one).
      {"FramedBox", "\\B{\\T(57){\\B{\\C(x)}\\V(38,0)}}", "x", "x", "The Equation was not converted : Frame box\n"},
      {"LabelledOverBrace", "\\B{\\T(3){\\B{\\C(a)}\\B{\\C(n)}\\V(15)}\\S(378)\\C(1)}",
       "overscript overscript a over over curly bracket, over n, plus 1",
       "overscript overscript a over over-curly-bracket end-overscript over n end-overscript plus 1",
       "The Equation was not converted : horizontal over brace\n"},
      {"LabelledUnderBracket", "\\B{\\T(4){\\B{\\C(a)}\\B{\\C(n)}\\V(18)}}",
       "underscript underscript a under under bracket, under n",
       "underscript underscript a under under-bracket end-underscript under n end-underscript",
       "The Equation was not converted : horizontal under bracket\n"},
      {"ContourIntegral", "\\B{\\T(32){\\B{\\C(f)}\\B{\\C(a)}\\B{\\C(b)}\\I(1,1)}}", "integral sub a super b,f",
       "integral sub a super b end-subsuper f", "The Equation was not converted : contour integral\n"},
  };
  // clang-format on
  for (const SpokenCase& c : cases) {
    EXPECT_EQ(Speak(c.content, Options(0, 0, 0)), c.plain) << c.name;
    EXPECT_EQ(Warnings(), c.warnings) << c.name;
    EXPECT_EQ(Speak(c.content, Options(1, 1, 1)), c.closed) << c.name;
  }
}

TEST(MathSpeechExport, EndOfTheWholeText) {
  const std::string fraction = "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}}}";
  const std::string division = "\\B{\\T(13){\\B{\\C(7)}\\V(32)}}";
  EXPECT_EQ(Speak(fraction, Options(1, 0, 0)), "fraction a over b");
  EXPECT_EQ(Speak(fraction, Options(1, 1, 0)), "fraction a over b end fraction");
  // Only a two-word end phrase, or a longer one with dashes, is dropped.
  EXPECT_EQ(Speak(division, Options(1, 0, 0)), "vertical division 7 end vertical division");
  EXPECT_EQ(Speak(division, Options(1, 0, 1)), "vertical-division 7");
  EXPECT_EQ(Speak("\\B{\\C(legend)}", Options(1, 0, 1)), "legend");
}

TEST(MathSpeechExport, LinesAtTheRootAndInsideAConstruct) {
  EXPECT_EQ(Speak("\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}", Options(0, 0, 0)), "a newline \nb");
  EXPECT_EQ(Speak("\\B{\\T(0){\\B{\\M(1,2){\\B{\\C(a)}\\B{\\C(b)}}}\\V(3)\\V(4)}}", Options(0, 0, 0)),
            "open left parenthesis table 2 by 1 row 1 column 1 a row 2 column 1 b, right parenthesis");
}

}  // namespace
