// Paste of foreign text: LaTeX, MathML, AsciiMath, spoken math and plain
// text become equations; pasted MathML reads nothing from outside.
#include "editor/PasteAction.h"
#include "editor/tests/PasteTestSupport.h"

#include <filesystem>
#include <fstream>

namespace vorne::test {
namespace {

// Text is put on the clipboard under one or more flavours, pasted, and the resulting content
// compared in the editor's own notation. Most cases start from an empty equation, so the content
// is what the conversion made. Two globals-free routes are covered besides plain paste: the
// paste-as-text flag, which skips the conversion, and EPaste(true), which converts the selected
// text.
class PasteConversion : public PasteTest {};

struct ConversionCase {
  const char* name;
  vorne::ScrapFlavorType flavor;
  std::string text;
  std::string expected;  // the content after pasting into an empty equation
};

// The fraction template holds the denominator first, so \frac{a}{b} is expected with b before a,
// and x/y with y before x. The bracketed options depend on the route: the fraction's \V part
// carries 12 from LaTeX, 12 and 128 from MathML and no options from AsciiMath, so an expected
// string can't be carried over from one format to another.
TEST_F(PasteConversion, TextFlavoursGiveTheirEquations) {
  // clang-format off
  const std::vector<ConversionCase> cases = {
      {"LaTeX fraction", clip_flavor::kText, "\\frac{a}{b}",
       "\\B{\\T[,,,,,,,,128,](6){\\B{\\C(b)}\\B{\\C(a)}\\V[,,,,,,12,,,](23)}}"},
      {"LaTeX in dollars", clip_flavor::kText, "$x^2+1$", "\\B{\\C(x)\\T[,,,,,,,,128,](17){\\B{\\C(2)}}\\S(378)\\C(1)}"},
      {"LaTeX square root", clip_flavor::kText, "\\sqrt{x}", "\\B{\\T[,,,,,,,,128,](11,0){\\B{\\C(x)}\\V[,,,,,,12,,,](0)}}"},
      {"LaTeX Greek", clip_flavor::kText, "\\alpha+\\beta", "\\B{\\S[,,,,,,,1,,](57)\\S(378)\\S[,,,,,,,1,,](81)}"},
      {"LaTeX from the URL flavour", clip_flavor::kUrlText, "\\frac{1}{2}",
       "\\B{\\T[,,,,,,,,128,](6){\\B{\\C(2)}\\B{\\C(1)}\\V[,,,,,,12,,,](23)}}"},
      {"labelled LaTeX from the URL flavour", clip_flavor::kUrlText, "LaTeX Code:\\frac{1}{2}",
       "\\B{\\T[,,,,,,,,128,](6){\\B{\\C(2)}\\B{\\C(1)}\\V[,,,,,,12,,,](23)}}"},
      {"bracketed wiki LaTeX", clip_flavor::kText, "[math]\\frac{x}{y}[/math]",
       "\\B{\\T[,,,,,,,,128,](6){\\B{\\C(y)}\\B{\\C(x)}\\V[,,,,,,12,,,](23)}}"},
      {"MathML fraction", clip_flavor::kText,
       "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mfrac><mi>a</mi><mi>b</mi></mfrac></math>",
       "\\B{\\T[,,,,,,,,128,](6){\\B{\\C(b)}\\B{\\C(a)}\\V[,,,,,,12,,128,](23)}}"},
      {"MathML script", clip_flavor::kText,
       "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><msup><mi>x</mi><mn>2</mn></msup></math>",
       "\\B{\\C(x)\\T[,,,,,,,,128,](17){\\B{\\C(2)}}}"},
      {"MathML root in UTF-8", clip_flavor::kUtf8Text,
       "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><msqrt><mi>y</mi></msqrt></math>",
       "\\B{\\T[,,,,,,,,128,](11,0){\\B{\\C(y)}\\V[,,,,,,12,,128,](0)}}"},
      {"MathML text of a command kept as text", clip_flavor::kText,
       "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mtext>\\superr</mtext><mo>+</mo><mi>x</mi></math>",
       "\\B{\\C[,,,7,,,,1,,](\\\\superr)\\S(378)\\C(x)}"},
      {"AsciiMath", clip_flavor::kText, "x/y", "\\B{\\T(6){\\B{\\C(y)}\\B{\\C(x)}\\V(23)}}"},
      {"spoken math", clip_flavor::kText, "a plus b", "\\B{\\C(a)\\S(378)\\C(b)}"},
  };
  // clang-format on
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open("");
    SetClipboard({{c.flavor, c.text}});
    ASSERT_TRUE(ed.EPaste());
    EXPECT_EQ(ContentText(ed), c.expected);
    EXPECT_TRUE(LayoutIsFull());
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    // Opening with empty text gives one empty box, and undo has to come back to exactly that.
    EXPECT_EQ(ContentText(ed), "\\B{}");
  }
}

TEST_F(PasteConversion, PastedMathMLReadsNoExternalEntity) {
  // A real file is written, so that an entity that did get resolved would have readable text to
  // bring in. The stream is a temporary and is closed at the end of its statement, before the
  // paste.
  const std::filesystem::path secret = std::filesystem::temp_directory_path() / "vorne-paste-entity.txt";
  { std::ofstream(secret) << "LEAKED"; }
  // The document type declares an entity that points to the file, and the first identifier uses
  // it.
  const std::string mathml =
      "<?xml version=\"1.0\"?><!DOCTYPE math [<!ENTITY secret SYSTEM \"file://" + secret.string() +
      "\">]><math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>&secret;</mi><mi>z</mi></math>";
  CEqEdit& ed = Open("\\B{\\C(q)}");
  SetClipboard({{clip_flavor::kText, mathml}});
  // The result is not checked: the paste may be refused or may go through, as long as the file's
  // text stays out of the equation.
  ed.EPaste();
  EXPECT_EQ(ContentText(ed).find("LEAKED"), std::string::npos) << ContentText(ed);
  // Reached even when the expectation above fails, since EXPECT does not leave the test.
  std::filesystem::remove(secret);
}

TEST_F(PasteConversion, PlainTextGoesIntoABox) {
  // `asText` is copied into the global paste-as-text flag for the one call. With it x/y keeps its
  // slash as a character, where the ordinary paste makes a fraction of the same text.
  struct PlainCase {
    const char* name;
    std::vector<std::pair<vorne::ScrapFlavorType, std::string>> clipboard;
    bool asText;
    std::string expected;
  };
  // clang-format off
  const std::vector<PlainCase> cases = {
      {"paste as text keeps the characters", {{clip_flavor::kText, "x/y"}}, true, "\\B{\\C(x)\\C(/)\\C(y)}"},
      {"paste as text takes the URL flavour first", {{clip_flavor::kUrlText, "ab"}, {clip_flavor::kText, "cd"}}, true,
       "\\B{\\C(ab)}"},
      {"a web address", {{clip_flavor::kText, "www.quorvitex.net"}}, false,
       "\\B{\\C(www)\\C(.)\\C(quorvitex)\\C(.)\\C(net)}"},
      {"a lone underscore", {{clip_flavor::kText, " _ "}}, false, "\\B{\\SP(5)\\C(_)\\SP(5)}"},
  };
  // clang-format on
  for (const PlainCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open("");
    SetClipboard(c.clipboard);
    g_Paste_as_Text = c.asText ? 1 : 0;
    // The result is kept and the flag cleared before the assertion, because a failing ASSERT
    // returns at once and would leave the flag on for the tests that follow.
    const bool pasted = ed.EPaste();
    g_Paste_as_Text = 0;
    ASSERT_TRUE(pasted);
    EXPECT_EQ(ContentText(ed), c.expected);
  }
}

// The text flavour is put first and could be converted by itself, so the result shows that the
// order on the clipboard does not decide.
TEST_F(PasteConversion, EquationTextWinsOverText) {
  CEqEdit& ed = Open("");
  SetClipboard({{clip_flavor::kText, "\\frac{a}{b}"}, {clip_flavor::kEquationText, EquationText("\\B{\\C(own)}")}});
  ASSERT_TRUE(ed.EPaste());
  EXPECT_EQ(ContentText(ed), "\\B{\\C(own)}");
}

TEST_F(PasteConversion, PercentEscapesOfAUrlAreDecoded) {
  CEqEdit& ed = Open("");
  // %5C is a backslash, %7B and %7D are the braces, so this decodes to \frac{a}{b}.
  SetClipboard({{clip_flavor::kUrlText, "%5Cfrac%7Ba%7D%7Bb%7D"}});
  ASSERT_TRUE(ed.EPaste());
  EXPECT_NE(ContentText(ed).find("\\T[,,,,,,,,128,](6){\\B{\\C(b)}\\B{\\C(a)}"), std::string::npos) << ContentText(ed);
}

// The clipboard is left empty by the fixture, so what EPaste(true) converts can only come from the
// selection.
TEST_F(PasteConversion, TypedTeXIsConvertedInPlace) {
  struct TypedCase {
    const char* name;
    std::string typed;
    std::string expected;
  };
  // clang-format off
  const std::vector<TypedCase> cases = {
      {"a fraction", "\\frac{a}{b}", "\\T[,,,,,,,,128,](6){\\B{\\C(b)}\\B{\\C(a)}"},
      {"a sum typed with the operator keys", "x+y", "\\C(x)\\S(378)\\C(y)"},
      {"dollars typed too", "$x^2$", "\\C(x)\\T[,,,,,,,,128,](17){\\B{\\C(2)}}"},
  };
  // clang-format on
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEqEdit& ed = Open("");
    // Each character goes through EChar as a key press would, so the selection holds typed nodes
    // and not a loaded text.
    for (char ch : c.typed) ed.EChar(static_cast<unsigned char>(ch));
    ed.ESelect_All();
    const bool converted = ed.EPaste(true);
    ASSERT_TRUE(converted);
    // Only the telling part is searched for; for the fraction the search text stops before its \V
    // part.
    EXPECT_NE(ContentText(ed).find(c.expected), std::string::npos) << ContentText(ed);
    ASSERT_TRUE(ed.m_ActionMgr.Undo());
    EXPECT_EQ(ContentText(ed).find("\\T["), std::string::npos) << "undo brings the typed text back";
  }
}

}  // namespace
}  // namespace vorne::test
