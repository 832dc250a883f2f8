/*
 * Checks how conversions record and report failures. The error and warning records are shared
 * instances: the free functions SetError and SetWarning write to the same ones the helpers here
 * read, so tests set or empty a record before they rely on it. An error replaces the one before
 * it, while warnings pile up until they are reset. The later tests cover the wording a user sees
 * and the text checks and guesses made on input.
 */
#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/convert/ConvertText.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/ErrorInWords.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlSymbol.h"

namespace {
CMlError& Error() { return *CMlSingleton<CMlError>::GetInstance(); }
CMlWarning& Warnings() { return *CMlSingleton<CMlWarning>::GetInstance(); }
}  // namespace

TEST(MlErrors, MessagesByCode) {
  struct Case {
    int code;
    const char* message;
  };
  // Messages are compared letter for letter. 19 and -1 stand for codes without a message of their
  // own, one above and one below the known ones; both fall back to the same text.
  for (const Case& c : {Case{0, "Empty file or No error"}, Case{1, "memory allocation error"},
                        Case{3, "Illegal Qxf format"}, Case{7, "The qxf version is not supported"},
                        Case{11, "Illigal Parameter"}, Case{16, "This MathType Version is not supported"},
                        Case{18, "Not a math speech data"}, Case{19, "Unknown error"}, Case{-1, "Unknown error"}}) {
    Error().SetError(c.code, "f");
    EXPECT_EQ(Error().GetErrorMessage(), c.message) << c.code;
  }
  SetError(5, "CMlMathML::ReadMathML");
  SetError(2, "CMlXMLDocument::CreateByXML");  // a later error replaces an earlier one
  EXPECT_EQ(Error().GetErrorCode(), 2);
  EXPECT_EQ(Error().m_strFunctionName, "CMlXMLDocument::CreateByXML");
  // A reset must clear the function name along with the code, or a later reader would see code 0
  // beside a stale name.
  Error().ResetError();
  EXPECT_EQ(Error().GetErrorCode(), 0);
  EXPECT_TRUE(Error().m_strFunctionName.empty());
}

TEST(MlErrors, WarningsAreLinesAndKeepAtMost255Characters) {
  Warnings().ResetWarning();
  EXPECT_EQ(Warnings().OutputToString(), "");
  SetWarning(kMlWarnSymbolNotConverted, "\\S(700)");
  // The numeric detail is written in decimal, so 63 ends its line as "63". Lines come out in the
  // order the warnings were set.
  Warnings().SetWarning(kMlWarnQxfCommandIgnored, 63);
  EXPECT_EQ(Warnings().OutputToString(),
            "The Symbol was not converted : \\S(700)\n"
            "The QXF command is not supported. Ignored. : 63\n");
  Warnings().ResetWarning();
  // 300 is well past the limit and 256 is the first length past it; both are cut to 255 rather
  // than dropped.
  SetWarning(std::string(300, 'm'), std::string(256, 'd'));
  ASSERT_EQ(Warnings().Records().size(), 1u);
  EXPECT_EQ(std::string(Warnings().Records()[0].message), std::string(255, 'm'));
  EXPECT_EQ(std::string(Warnings().Records()[0].detail), std::string(255, 'd'));
  Warnings().ResetWarning();
}

// The initializers in the results array run in order, and all of them finish before the loop
// checks any, so a failing expectation there does not name its call.
TEST(MlErrors, ConversionsWithoutTheirConverterFailAndSayWhy) {
  std::string out = "untouched", comment, qxfAnnotation, texAnnotation;
  st_import_param import;
  SetWarning("left over", "from before");
  CMlPreference earlier;
  // The pointer is to a local of this test, so the import has to clear it; otherwise it would
  // dangle once the test returns.
  CMlBase::m_pPreference = &earlier;  // left by an earlier reader
  // An empty math element has nothing to write.
  EXPECT_FALSE(ImportFromMathML("<math/>", out, import));
  EXPECT_EQ(Error().GetErrorCode(), kMlErrorIllegalMathML);
  EXPECT_EQ(Error().m_strFunctionName, "CMlMathML::OutputQxf");
  EXPECT_EQ(Warnings().OutputToString(), "");  // emptied at the start
  EXPECT_EQ(CMlBase::m_pPreference, nullptr);  // and nothing left behind
  EXPECT_EQ(out, "untouched");

  // clang-format off
  const bool results[] = {
      ExportToMathML("q", out, st_export_param{}, comment, qxfAnnotation, texAnnotation),
      ExportToLatex("q", out, st_export_param_ltx{}, comment, qxfAnnotation, texAnnotation),
      ImportFromMathType("ab", 2, out, import),
      ExportToAsciiMath("q", out, st_export_param_asciimath{}),
      ImportFromAsciiMath("stackrel(x)(y)", out, import),  // no arrow: refused
      ExportToWolframAlpha("q", out, st_export_param_asciimath{}),
      ExportToMathSpeech("q", out, st_export_param_mathspeech{}),
      ImportFromMathSpeech("x + y", out, import),  // a sign, with the character check on: refused
  };
  // clang-format on
  for (bool result : results) EXPECT_FALSE(result);
}

TEST(MlErrors, AsciiMathRefusalsLeaveThePreviousRecords) {
  st_import_param import;
  std::string out;
  for (const std::string& bad : {std::string(), std::string("a\x01"), std::string("a\x80")}) {
    // Set anew for each text, so every refusal meets a known record. The refusal shows only in the
    // return value; the reason has to come from AsciiMathTextFault.
    Error().SetError(kMlErrorLogic, "previous");
    EXPECT_FALSE(ImportFromAsciiMath(bad, out, import));
    EXPECT_EQ(Error().GetErrorCode(), kMlErrorLogic);
  }
}

// What a user is told: the error's words and the reader's detail; a size
// limit passed is said as that limit, not as a lack of memory.
TEST(MlErrors, InWordsASizeLimitIsNoLackOfMemory) {
  struct Case {
    bool limit;
    int code;
    const char* function;
    const char* words;
  };
  // The first two rows share the memory code but give different sentences: with a limit, the words
  // after "ImportFromLatex: " become the whole message. With the LaTeX code, the detail follows
  // "the LaTeX cannot be read: " instead.
  const Case cases[] = {
      {false, kMlErrorMemory, "ImportFromLatex", "there is not enough memory for the equation"},
      {true, kMlErrorMemory, "ImportFromLatex: the equation is too large: it has more than 200000 nodes",
       "the equation is too large: it has more than 200000 nodes"},
      {true, kMlErrorIllegalLatex, "F: the formula is nested more than 100 levels deep",
       "the LaTeX cannot be read: the formula is nested more than 100 levels deep"},
      {false, kMlErrorIllegalMathML, "CMlMathML::ReadNode", "the MathML cannot be read"},
  };
  for (const Case& c : cases) {
    if (c.limit)
      SetLimitError(c.code, c.function);
    else
      SetError(c.code, c.function);
    EXPECT_EQ(ConversionErrorInWords(), c.words) << c.function;
  }
  // An empty fault means the text is accepted. Tab, carriage return and line feed pass although
  // they are control characters.
  const std::pair<std::string, std::string> faults[] = {
      {"", "the text is empty"},
      {"x + \x01", "the text holds a control character (U+0001)"},
      {"a\x80", "the text holds bytes that are not UTF-8"},
      {"x^2\t\r\n", ""},
  };
  for (const auto& [text, fault] : faults) EXPECT_EQ(AsciiMathTextFault(text), fault) << text;
}

TEST(MlErrors, TextPreparation) {
  EXPECT_EQ(StripMathMLLead(" \t\r\n\xEF\xBB\xBF<math/>"), "<math/>");
  EXPECT_EQ(StripMathMLLead("<math/>"), "<math/>");
  // The length 12 counts 7 characters of "<math/>", the null and 4 of "junk"; without it the
  // literal would end at the null and the cut would go untested.
  EXPECT_EQ(StripMathMLLead(std::string("<math/>\0junk", 12)), "<math/>");
  EXPECT_EQ(StripMathMLLead("   "), "");
  // Each run of blanks becomes one, and a trailing blank is kept rather than trimmed.
  EXPECT_EQ(CollapseBlanks("a  b     c d "), "a b c d ");
  EXPECT_TRUE(IsAcceptableAsciiMathText("x^2\t\r\n"));
  // Characters beyond ASCII as well-formed UTF-8; stray bytes and surrogates are refused.
  EXPECT_TRUE(
      IsAcceptableAsciiMathText("a\xF0\x9F\x98\x80"
                                "b"));
  // F0 opens a four-byte sequence, cut here after two bytes. The literal is split because "b" is a
  // hex digit and would be read as part of the escape.
  EXPECT_FALSE(
      IsAcceptableAsciiMathText("a\xF0\x9F"
                                "b"));
  // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 does not allow.
  EXPECT_FALSE(
      IsAcceptableAsciiMathText("a\xED\xA0\x80"
                                "b"));
  EXPECT_FALSE(IsAcceptableAsciiMathText("a\x01b"));
}

TEST(MlErrors, LatexGuess) {
  struct Case {
    const char* text;
    bool latex;
  };
  // A backslash counts when a letter or a byte beyond ASCII follows it, but not before a blank or
  // a digit. AsciiMath delimiters alone give false.
  for (const Case& c : {Case{"`x^2`", false}, Case{"amath x^2 endamath", false}, Case{"\\frac{a}{b}", true},
                        Case{"a \\ b", false}, Case{"\\2", false}, Case{"\\\xE3", true}, Case{"no commands", false}})
    EXPECT_EQ(IsLatexString(c.text), c.latex) << c.text;
}
