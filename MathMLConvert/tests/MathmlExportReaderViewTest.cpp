// The MathML export as a reader of today's MathML draws it: LaTeX and MathML
// input through the editor's save to MathML, compared as token sequences
// (element:text) and with the markup that decides how a reader draws it.
#include <gtest/gtest.h>

#include <string>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tests/LatexTestSupport.h"
#include "MathMLConvert/tests/MathMLImportTestSupport.h"
#include "MathMLConvert/tests/MathMLTokens.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"
#include "app/document/EditorText.h"

using mathml_test::MathMLTokens;
using mathml_test::TokenLine;

namespace {

std::string Warnings() {
  std::string text;
  for (const CMlWarningRecord& record : CMlSingleton<CMlWarning>::GetInstance()->Records())
    text += std::string(record.message) + " " + record.detail + "\n";
  return text;
}

// The MathML of a QXF text as the editor saved it; warnings of the whole way
// are added to `warnings`.
std::string MathMLOfSaved(const std::string& qxf, const st_import_param& target, std::string& warnings) {
  std::string saved, mathml, comment, qxfAnnotation, texAnnotation;
  if (!qxconvert::ImportedEditorText(qxf, target, "imported", saved)) return "EDITOR REFUSED";
  st_export_param param;
  if (!ExportToMathML(saved, mathml, param, comment, qxfAnnotation, texAnnotation)) return "EXPORT FAILED";
  warnings += Warnings();
  return mathml;
}

std::string MathMLOfLatex(const std::string& latex, std::string& warnings) {
  std::string qxf, handedBackText;
  bool handedBack = false;
  if (!ImportFromLatex(latex, qxf, LatexTarget(), handedBack, handedBackText)) return "IMPORT FAILED";
  warnings = Warnings();
  return MathMLOfSaved(qxf, LatexTarget(), warnings);
}

std::string MathMLOfMathML(const std::string& content, std::string& warnings) {
  std::string qxf;
  const std::string text = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\">" + content + "</math>";
  if (!ImportFromMathML(text, qxf, MathMLTarget())) return "IMPORT FAILED";
  warnings = Warnings();
  return MathMLOfSaved(qxf, MathMLTarget(), warnings);
}

struct ReaderCase {
  const char* input;
  const char* tokens;     // the token sequence
  const char* markup;     // a piece the output must hold ("" for none)
  const char* forbidden;  // a piece it must not hold ("" for none)
};

void ExpectCases(std::span<const ReaderCase> cases, std::string (*convert)(const std::string&, std::string&)) {
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.input);
    std::string warnings;
    const std::string mathml = convert(c.input, warnings);
    EXPECT_EQ(TokenLine(MathMLTokens(mathml)), c.tokens) << mathml;
    if (*c.markup) {
      EXPECT_NE(mathml.find(c.markup), std::string::npos) << mathml;
    }
    if (*c.forbidden) {
      EXPECT_EQ(mathml.find(c.forbidden), std::string::npos) << mathml;
    }
  }
}

}  // namespace

TEST(MathmlExportReaderView, FencesAreStretchyOperatorsAroundAnUnsizedRow) {
  // clang-format off
  const ReaderCase cases[] = {
      {"\\left(a+b\\right)", "mo:( mi:a mo:+ mi:b mo:)",
       "<mrow><mo fence=\"true\" form=\"prefix\" stretchy=\"true\">(</mo>", "mathsize=\"36"},
      {"\\left[x\\right.", "mo:[ mi:x", "<mo fence=\"true\" form=\"prefix\" stretchy=\"true\">[</mo>", "mfenced"},
      // One frame: a reader that knows menclose would draw its notation
      // beside the style's border.
      {"\\boxed{x}", "mi:x", "<mrow style=\"border:0.067em solid;padding:0.17em;\">", "menclose"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, TokensHaveTheirKinds) {
  // clang-format off
  const ReaderCase cases[] = {
      {"3.14", "mn:3.14", "", ""},
      {"x=2.5+y", "mi:x mo:= mn:2.5 mo:+ mi:y", "", ""},
      {"\\alpha+\\infty", "mi:\u03b1 mo:+ mi:\u221e", "", ""},
      {"\\partial f", "mi:\u2202 mi:f", "", ""},
      {"(a,b)", "mo:( mi:a mo:, mi:b mo:)", "", ""},
      {"\\Gamma", "mi:\u0393", "<mi mathvariant=\"normal\">", ""},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, EachVariableLetterIsItsOwnIdentifier) {
  // clang-format off
  const ReaderCase cases[] = {
      {"xA", "mi:x mi:A", "", ""},
      {"x^{ab}", "mi:x mi:a mi:b", "<msup><mi>x</mi><mrow>", ""},
      {"\\sin x", "mi:sin mi:x", "<mi>sin</mi><mo>&#x2061;</mo>", ""},
      {"\\hat{A}x", "mi:A mo:\u0302 mi:x", "", "<mrow><mi>A</mi><mi"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, TextIsTextAndAlphabetsAreKept) {
  // clang-format off
  const ReaderCase cases[] = {
      {"\\text{if } x", "mtext:if\u00a0 mi:x", "<mtext>if&#xa0;</mtext>", "<mtext mathsize"},
      {"\\mathrm{d}x", "mi:d mi:x", "<mi mathvariant=\"normal\">d</mi>", ""},
      {"\\mathsf{x}", "mi:x", "<mi mathvariant=\"sans-serif\">x</mi>", ""},
      {"\\mathbb{Ax}", "mi:\U0001D538 mi:x", "<mi mathvariant=\"double-struck\">x</mi>", ""},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, AccentsAreMarkedOnTheirScriptElement) {
  // clang-format off
  const ReaderCase cases[] = {
      {"\\hat{x}", "mi:x mo:\u0302", "<mover accent=\"true\">", ""},
      {"\\overline{x}", "mi:x mo:\u203e", "<mover accent=\"true\">", ""},
      {"\\overbrace{y}", "mi:y mo:\u23de", "", "mathsize=\"36"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, SizesOfScriptLevelsAreLeftToTheReader) {
  // clang-format off
  const ReaderCase cases[] = {
      {"x_{\\sum_a b}", "mi:x mo:\u2211 mi:a mi:b", "", "%"},
      {"\\sum_{i=1}^n i", "mo:\u2211 mi:i mo:= mn:1 mi:n mi:i", "", "%"},
      {"\\displaystyle x+1", "mi:x mo:+ mn:1", "", "14.4pt"},
      {"a{\\displaystyle\\frac{1}{2}}", "mi:a mn:1 mn:2", "", "14.4pt"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, CharactersAreTheOnesTheEquationShows) {
  // clang-format off
  const ReaderCase cases[] = {
      {"A\\cap B", "mi:A mo:\u2229 mi:B", "", ""},
      {"\\bigcap_i A", "mo:\u22c2 mi:i mi:A", "", ""},
      {"\\langle a\\rangle", "mo:\u27e8 mi:a mo:\u27e9", "", ""},
      {"\\epsilon\\varepsilon", "mi:\u03f5 mi:\u03b5", "", ""},
      {"\\phi\\varphi", "mi:\u03d5 mi:\u03c6", "", ""},
      {"\u00e9+\u00fc", "mi:\u00e9 mo:+ mi:\u00fc", "", "\xEF\xBF\xBD"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, ImportedMathMLKeepsItsCharacters) {
  // clang-format off
  const ReaderCase cases[] = {
      {"<mover><mi>x</mi><mo>\u203e</mo></mover>", "mi:x mo:\u203e", "", ""},
      {"<mo>\u27e8</mo><mi>a</mi><mo>\u27e9</mo>", "mo:\u27e8 mi:a mo:\u27e9", "", ""},
      {"<mi>\u0436</mi><mo>+</mo><mi>\u5b57</mi>", "mi:\u0436 mo:+ mi:\u5b57", "", "?"},
      {"<mfenced open=\"(\" close=\")\"><mi>a</mi></mfenced>", "mo:( mi:a mo:)", "", "mfenced"},
      {"<menclose notation=\"box\"><mi>a</mi></menclose>", "mi:a", "<mrow style=\"border", "menclose"},
      {"<mtext>if </mtext><mi>x</mi>", "mtext:if\u00a0 mi:x", "if&#xa0;</mtext>", "<mtext mathsize"},
      // Signs of the symbol table are themselves, not another editor's
      // spelling of something else.
      {"<mo>\u21c7</mo><mo>\u2219</mo><mo>\u22c6</mo>", "mo:\u21c7 mo:\u2219 mo:\u22c6", "", ""},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfMathML);
}

TEST(MathmlExportReaderView, CharactersWithoutAnOwnCodeAreKept) {
  // clang-format off
  const struct {
    const char* input;
    const char* kept;
  } cases[] = {
      {"<mo>\u27ee</mo>", "#x27ee"},
      {"<mo>\u231c</mo><mi>x</mi>", "#x231c"},
      {"<mo>\u2242\ufe00</mo>", "#x2242"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::string warnings;
    const std::string mathml = MathMLOfMathML(c.input, warnings);
    EXPECT_NE(mathml.find(c.kept), std::string::npos) << mathml;
    EXPECT_EQ(warnings.find("'?'"), std::string::npos) << warnings;
  }
}

TEST(MathmlExportReaderView, OneLineIsARowAndSeveralLinesATable) {
  // clang-format off
  const struct {
    const char* content;
    const char* tokens;
    bool table;
  } cases[] = {
      {"\\M(1,2){\\B{\\C(x)\\S(378)\\C(1)}}", "mi:x mo:+ mn:1", false},
      {"\\M(0,0){\\B{\\C(x)}}", "mi:x", false},
      {"\\M(1,2){\\B{\\C(x)}\\B{\\C(y)}}", "mi:x mi:y", true},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    std::string mathml, comment, qxfAnnotation, texAnnotation;
    ASSERT_TRUE(ExportToMathML(QxfText(c.content), mathml, st_export_param{}, comment, qxfAnnotation, texAnnotation));
    EXPECT_EQ(TokenLine(MathMLTokens(mathml)), c.tokens) << mathml;
    EXPECT_EQ(mathml.find("<mtable") != std::string::npos, c.table) << mathml;
  }
}

TEST(MathmlExportReaderView, ReadersDrawTheLettersAndBlanksTheEditorShows) {
  // clang-format off
  const ReaderCase cases[] = {
      // A blank a reader would drop at either end of a text, or fold in a
      // run, is a no-break space; a lone blank inside stays a blank.
      {"\\text{if } x", "mtext:if\u00a0 mi:x", "<mtext>if&#xa0;</mtext>", "<mtext>if </mtext>"},
      {"\\text{ and } y", "mtext:\u00a0and\u00a0 mi:y", "&#xa0;and&#xa0;</mtext>", ""},
      {"\\text{for all} n", "mtext:for all mi:n", "<mtext>for all</mtext>", "&#xa0;"},
      // The editor draws lower-case Greek italic, capitals upright, like
      // Latin letters: only what a reader would draw otherwise is said.
      {"\\alpha\\beta", "mi:\u03b1 mi:\u03b2", "<mi>&#x3b1;</mi><mi>&#x3b2;</mi>", "mathvariant"},
      {"\\varphi+\\Omega", "mi:\u03c6 mo:+ mi:\u03a9", "<mi mathvariant=\"normal\">&#x3a9;</mi>", "\"normal\">&#x3c6;"},
      {"x+y", "mi:x mo:+ mi:y", "<mi>x</mi>", "mathvariant=\"italic\""},
      // Operators under \scriptstyle are as small as the letters around them.
      {"{\\scriptstyle a+b}", "mi:a mo:+ mi:b", "<mo mathsize=\"8.4pt\">&#x2b;</mo>", "mathsize=\"12.0pt\">&#x2b;"},
      {"{\\scriptscriptstyle a=b}", "mi:a mo:= mi:b", "<mo mathsize=\"6.0pt\">&#x3d;</mo>", "mathsize=\"12.0pt\">&#x3d;"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, BlanksAndFramesComeBackAsWritten) {
  // clang-format off
  const ReaderCase cases[] = {
      {"<mtext>if&#xa0;</mtext><mi>x</mi>", "mtext:if\u00a0 mi:x", "if&#xa0;</mtext>", "<mtext mathsize"},
      {"<mtext>&#xa0;a&#xa0;&#xa0;b&#xa0;</mtext>", "mtext:\u00a0a\u00a0\u00a0b\u00a0", "&#xa0;a&#xa0;&#xa0;b&#xa0;</mtext>", ""},
      {"<mrow style=\"border:0.067em solid;border-radius:50%;padding:0.17em;\"><mi>a</mi></mrow>", "mi:a",
       "<mrow style=\"border:0.067em solid;border-radius:50%;padding:0.17em;\">", "menclose"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfMathML);
}

TEST(MathmlExportReaderView, TextKeepsOnlyASizeOfItsOwn) {
  // clang-format off
  const ReaderCase cases[] = {
      {"<mstyle mathsize=\"20pt\"><mtext>big</mtext></mstyle>", "mtext:big", "<mtext mathsize=\"20.0pt\">", ""},
      {"<mtext mathsize=\"8pt\">small</mtext>", "mtext:small", "<mtext mathsize=\"8.0pt\">", ""},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfMathML);
}

TEST(MathmlExportReaderView, NothingIsDroppedWithoutAWord) {
  // clang-format off
  const struct {
    const char* latex;
    const char* tokens;
    const char* warning;  // a warning the conversion must give
  } cases[] = {
      // A sized delimiter without its partner is the delimiter itself.
      {"a \\bigl. + 2", "mi:a mo:+ mn:2", "The Command was ignored \\bigl"},
      {"a \\bigl( + 2", "mi:a mo:( mo:+ mn:2", "The Command was ignored \\bigl"},
      {"a \\Bigl\\{ b", "mi:a mo:{ mi:b", "The Command was ignored \\Bigl"},
      {"a\\biggl\\langle b", "mi:a mo:\u27e8 mi:b", "The Command was ignored \\biggl"},
      // What the reader cannot take is named, not silently cut off.
      {"x^2 & y", "mi:x mn:2", "The Command was ignored & y"},
      // An overlap no template draws keeps both sides, the one argument
      // of "\\rlap" and what follows it.
      {"\\rlap{x}", "mi:x", "The Command was ignored \\rlap"},
      {"a+\\rlap{x}b", "mi:a mo:+ mi:x mi:b", "The Command was ignored \\rlap"},
      {"\\rlap{x}^2", "mi:x mn:2", "The Command was ignored \\rlap"},
      // Math inside a braced argument is part of the formula, not a formula.
      {"\\begin{align} a&=b \\tag{$\\ast$}\\end{align}", "mi:a mo:= mi:b mo:\\ mi:t mi:a mi:g mo:\u2217",
       "The Command was ignored \\tag"},
      {"x \\text{if $y$}", "mi:x mtext:if y", ""},
      // Moves MathML has no place for, and drawn rules, are named.
      {"a\\kern1em b", "mi:a mi:b", "The content was not converted nudge"},
      {"\\raise2pt x", "mi:x", "The content was not converted nudge"},
      {"a\\rule{1pt}{2pt} b", "mi:a mi:b", "The Command was ignored \\rule"},
      {"\\raisebox{1pt}{x} b", "mi:x mi:b", "The Command was ignored \\raisebox"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.latex);
    std::string warnings;
    const std::string mathml = MathMLOfLatex(c.latex, warnings);
    EXPECT_EQ(TokenLine(MathMLTokens(mathml)), c.tokens) << mathml;
    EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
  }
}

TEST(MathmlExportReaderView, ImportedSizesAreOnlyTheOnesGiven) {
  // clang-format off
  const ReaderCase cases[] = {
      // A letter with a size of its own (a \scriptstyle letter written out)
      // stays an italic letter.
      {"<mi mathsize=\"8.4pt\">a</mi><mi>b</mi>", "mi:a mi:b", "<mi mathsize=\"8.4pt\">a</mi>", "normal"},
      {"<mi mathsize=\"8pt\" mathvariant=\"normal\">a</mi>", "mi:a", "<mi mathsize=\"8.0pt\" mathvariant=\"normal\">a</mi>", ""},
      {"<mi mathcolor=\"red\">x</mi>", "mi:x", "<mi mathcolor=\"#ff0000\">x</mi>", "normal"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfMathML);
}
