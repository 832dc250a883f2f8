// The MathML export as a reader of today's MathML draws it: LaTeX and MathML
// input through the editor's save to MathML, compared as token sequences
// (element:text) and with the markup that decides how a reader draws it.
#include <gtest/gtest.h>

#include <span>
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
std::string MathMLOfSaved(const std::string& qxf, const st_import_param& target, std::string& warnings,
                          const st_export_param& param = {}) {
  std::string saved, mathml, comment, qxfAnnotation, texAnnotation;
  if (!qxconvert::ImportedEditorText(qxf, target, "imported", saved)) return "EDITOR REFUSED";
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

// As qxconvert writes it: display math read from LaTeX is a display block.
std::string MathMLOfLatexAsConverted(const std::string& latex, std::string& warnings) {
  std::string qxf, handedBackText;
  bool handedBack = false;
  st_export_param param;
  param.display = IsLatexDisplayMath(latex, LatexTarget()) ? 1 : 0;
  if (!ImportFromLatex(latex, qxf, LatexTarget(), handedBack, handedBackText)) return "IMPORT FAILED";
  warnings = Warnings();
  return MathMLOfSaved(qxf, LatexTarget(), warnings, param);
}

// As `qxconvert --display` writes a formula given without delimiters.
std::string MathMLOfLatexDisplayed(const std::string& latex, std::string& warnings) {
  std::string qxf, handedBackText;
  bool handedBack = false;
  st_import_param target = LatexTarget();
  target.display = 1;
  st_export_param param;
  param.display = IsLatexDisplayMath(latex, target) ? 1 : 0;
  if (!ImportFromLatex(latex, qxf, target, handedBack, handedBackText)) return "IMPORT FAILED";
  warnings = Warnings();
  return MathMLOfSaved(qxf, target, warnings, param);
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
      {"\\sin x", "mi:sin mi:x", "<mi>sin</mi><mo rspace=\"0.1667em\">&#x2061;</mo>", ""},
      {"\\hat{A}x", "mi:A mo:\u02c6 mi:x", "", "<mrow><mi>A</mi><mi"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, TextIsTextAndAlphabetsAreKept) {
  // clang-format off
  const ReaderCase cases[] = {
      {"\\text{if } x", "mtext:if\u00a0 mi:x", "<mtext>if&#xa0;</mtext>", "<mtext mathsize"},
      {"\\mathrm{d}x", "mi:d mi:x", "<mi mathvariant=\"normal\">d</mi>", ""},
      {"\\mathsf{x}", "mi:\U0001D5D1", "<mi>&#x1d5d1;</mi>", "mathvariant"},
      {"\\mathbb{Ax}", "mi:\U0001D538 mi:\U0001D569", "<mi>&#x1d569;</mi>", "mathvariant"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

// A function name applies to what follows it; other upright letters, text
// and a command kept as it was written apply to nothing and stay one piece.
TEST(MathmlExportReaderView, OnlyFunctionNamesApplyToWhatFollows) {
  // clang-format off
  const ReaderCase cases[] = {
      {"\\sin x", "mi:sin mi:x", "&#x2061;", ""},
      {"\\log y", "mi:log mi:y", "&#x2061;", ""},
      {"\\mathrm{sin} x", "mi:sin mi:x", "&#x2061;", ""},
      {"\\operatorname{foo} x", "mi:foo mi:x", "<mi>foo</mi><mo rspace=\"0.1667em\">&#x2061;</mo>", ""},
      {"\\operatorname*{argmax} x", "mi:argmax mi:x", "&#x2061;", ""},
      {"\\mathrm{Ax} y", "mi:Ax mi:y", "<mi mathvariant=\"normal\">Ax</mi>", "&#x2061;"},
      {"\\textrm{abc} y", "mi:abc mi:y", "", "&#x2061;"},
      {"\\text{abc} y", "mtext:abc mi:y", "", "&#x2061;"},
      {"\\superr + \\degree x", "mtext:\\superr mo:+ mtext:\\degree mi:x", "", "&#x2061;"},
      {"\\mathbf{\\foo} x", "mtext:\\foo mi:x", "", "&#x2061;"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, AccentsAreMarkedOnTheirScriptElement) {
  // clang-format off
  const ReaderCase cases[] = {
      {"\\hat{x}", "mi:x mo:\u02c6", "<mover accent=\"true\">", ""},
      {"\\overline{x}", "mi:x mo:\u0332", "<mover accent=\"true\">", ""},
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

TEST(MathmlExportReaderView, AGroupOfOneSizeIsOneStyle) {
  // clang-format off
  const ReaderCase cases[] = {
      // The root's sign takes the group's size from the style around it.
      {"{\\Huge \\sqrt{x}+y}", "mi:x mo:+ mi:y", "<mstyle mathsize=\"208.3%\"><msqrt><mi>x</mi></msqrt><mo>&#x2b;</mo><mi>y</mi></mstyle>", "<mi mathsize"},
      {"a{\\Huge bc}d", "mi:a mi:b mi:c mi:d", "<mi>a</mi><mstyle mathsize=\"208.3%\"><mi>b</mi><mi>c</mi></mstyle><mi>d</mi>", ""},
      // A fence's size is its delimiters': what it holds is sized by itself.
      {"{\\Huge \\left(x+y\\right)}", "mo:( mi:x mo:+ mi:y mo:)", "<mo fence=\"true\" form=\"prefix\" stretchy=\"true\">(</mo><mstyle mathsize=\"208.3%\"><mi>x</mi>", ""},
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
      {"<mover><mi>x</mi><mo>\u203e</mo></mover>", "mi:x mo:\u0332", "", ""},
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
      {"{\\scriptstyle a+b}", "mi:a mo:+ mi:b", "<mstyle mathsize=\"70%\"><mi>a</mi><mo>&#x2b;</mo>", "mathsize=\"12.0pt\">&#x2b;"},
      {"{\\scriptscriptstyle a=b}", "mi:a mo:= mi:b", "<mstyle mathsize=\"50%\"><mi>a</mi><mo>&#x3d;</mo>", "mathsize=\"12.0pt\">&#x3d;"},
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
      {"<mstyle mathsize=\"20pt\"><mtext>big</mtext></mstyle>", "mtext:big", "<mtext mathsize=\"166.7%\">", ""},
      {"<mtext mathsize=\"8pt\">small</mtext>", "mtext:small", "<mtext mathsize=\"66.7%\">", ""},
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
      {"\\begin{align} a&=b \\tag{$\\ast$}\\end{align}", "mi:a mo:= mi:b mtext:\\tag mo:\u2217",
       "The Command was ignored \\tag"},
      // Math in text is math again.
      {"x \\text{if $y$}", "mi:x mtext:if\u00a0 mi:y", ""},
      // Drawn rules are named (moves are drawn: see the shifts below).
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
      {"<mi mathsize=\"8.4pt\">a</mi><mi>b</mi>", "mi:a mi:b", "<mi mathsize=\"70%\">a</mi>", "normal"},
      {"<mi mathsize=\"8pt\" mathvariant=\"normal\">a</mi>", "mi:a", "<mi mathsize=\"66.7%\" mathvariant=\"normal\">a</mi>", ""},
      {"<mi mathcolor=\"red\">x</mi>", "mi:x", "<mi mathcolor=\"#ff0000\">x</mi>", "normal"},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfMathML);
}

namespace {

// A formula a browser drew wrong, and what its MathML must hold (or must not
// hold, or the warning that says what was left out) so it is drawn right.
struct DrawnCase {
  const char* input;
  const char* markup;     // "" for none
  const char* forbidden;  // "" for none
  const char* warning;    // a piece of the warnings ("" for none)
};

void ExpectDrawn(std::span<const DrawnCase> cases, std::string (*convert)(const std::string&, std::string&)) {
  for (const DrawnCase& c : cases) {
    SCOPED_TRACE(c.input);
    std::string warnings;
    const std::string mathml = convert(c.input, warnings);
    if (*c.markup) {
      EXPECT_NE(mathml.find(c.markup), std::string::npos) << mathml;
    }
    if (*c.forbidden) {
      EXPECT_EQ(mathml.find(c.forbidden), std::string::npos) << mathml;
    }
    if (*c.warning) {
      EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
    }
  }
}

}  // namespace

TEST(MathmlExportReaderView, DisplayMathIsDrawnInDisplayStyle) {
  // clang-format off
  const DrawnCase cases[] = {
      {"\\[\\sum_{i=0}^\\infty \\frac{1}{i}\\]", "<math display=\"block\">", "", ""},
      {"\\[\\sum_{i=0}^\\infty \\frac{1}{i}\\]", "<munderover><mo>&#x2211;</mo>", "displaystyle", ""},
      {"\\begin{equation}x\\end{equation}", "<math display=\"block\">", "", ""},
      {"\\begin{align*}a&=b\\\\c&=d\\end{align*}", "<math display=\"block\">", "", ""},
      {"$x$", "", "display=", ""},
      // Inline, the editor still draws the fraction's parts and the sum's
      // limits as display style does.
      {"\\frac{1}{1+\\frac{1}{x}}", "<mstyle displaystyle=\"true\"><mfrac><mn>1</mn>", "", ""},
      {"\\frac{1}{1+\\frac{1}{x}}", "<mstyle displaystyle=\"true\"><mfrac><mn>1</mn><mi>x</mi></mfrac>", "", ""},
      {"\\[\\frac{1}{1+\\frac{1}{x}}\\]", "<mstyle displaystyle=\"true\"><mfrac><mn>1</mn><mi>x</mi>",
       "<mstyle displaystyle=\"true\"><mfrac><mn>1</mn><mrow>", ""},
      {"a{\\displaystyle\\sum_{i} x}", "<mstyle displaystyle=\"true\"><mrow><munder>", "", ""},
      {"\\tfrac{1}{2}", "<mfrac>", "displaystyle", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatexAsConverted);
}

TEST(MathmlExportReaderView, StyledLettersAreTheirOwnCharacters) {
  // clang-format off
  const ReaderCase cases[] = {
      {"\\mathbf{Ax2k}", "mi:\U0001D400 mi:\U0001D431 mn:\U0001D7D0 mi:\U0001D424", "", "&#x2061;"},
      {"\\mathbb{Ax2k}", "mi:\U0001D538 mi:\U0001D569 mn:\U0001D7DA mi:\U0001D55C", "", "mathvariant"},
      {"\\mathbb{R}", "mi:\u211d", "", "mathvariant"},
      {"\\mathcal{Lx}", "mi:\u2112 mi:\U0001D4CD", "", "mathvariant"},
      {"\\mathfrak{gH}", "mi:\U0001D524 mi:\u210c", "", "mathvariant"},
      {"\\mathsf{x1}", "mi:\U0001D5D1 mn:\U0001D7E3", "", "mathvariant"},
      {"\\mathtt{x}", "mi:\U0001D6A1", "", "mathvariant"},
      {"\\boldsymbol{x}", "mi:\U0001D499", "", "mathvariant"},
      {"\\mathbf{\\alpha}", "mi:\U0001D736", "", "mathvariant"},
      {"\\mathbf{\\Gamma}", "mi:\U0001D6AA", "", "mathvariant"},
      {"{\\bf x}+1", "mi:\U0001D431 mo:+ mn:1", "", "mathvariant=\"bold"},
      {"\\mathbf{x+1}", "mi:\U0001D431 mo:+ mn:\U0001D7CF", "", "mathvariant=\"bold"},
      // Digits of two faces side by side are two numbers, each in its face.
      {"\\boldsymbol 1 2", "mn:\U0001D7CF mn:2", "", ""},
  };
  // clang-format on
  ExpectCases(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, MarksSpanAndLabelTheirBase) {
  // clang-format off
  const DrawnCase cases[] = {
      {"x'^2", "<msup><mi>x</mi><mrow><mo>&#x2032;</mo><mn>2</mn></mrow></msup>", "'", ""},
      {"f''(x)", "<msup><mi>f</mi><mo>&#x2033;</mo></msup>", "'", ""},
      {"\\overline{abc}", "<mo stretchy=\"true\">&#x332;</mo>", "", ""},
      {"\\underline{abc}", "<munder accent=\"true\" accentunder=\"true\">", "", ""},
      {"\\widehat{abc}", "stretchy=\"true\"", "", ""},
      {"\\overbrace{a+b}^{n}", "<mover><mover><mrow><mi>a</mi>", "msup", ""},
      {"\\underbrace{a+b}_{n}", "</munder><mi>n</mi></munder>", "msub", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, ColoursAreKept) {
  // clang-format off
  const DrawnCase cases[] = {
      {"\\color{magenta}{x}", "mathcolor=\"#ff00ff\"", "", ""},
      {"\\color{#f00} x", "mathcolor=\"#ff0000\"", "", ""},
      {"\\color[HTML]{00FF00} x", "mathcolor=\"#00ff00\"", "", ""},
      // A colour switch colours the rest of its group.
      {"{\\color{red} x y} z", "<mi mathcolor=\"#ff0000\">y</mi>", "<mi mathcolor=\"#ff0000\">z", ""},
      {"\\color{schwarz}{x}", "", "mathcolor", "\\color{schwarz}"},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatex);
  const DrawnCase imported[] = {
      {"<mi mathcolor=\"#f00\">x</mi>", "mathcolor=\"#ff0000\"", "", ""},
      {"<mi mathcolor=\"#00ff00\">x</mi>", "mathcolor=\"#00ff00\"", "", ""},
  };
  ExpectDrawn(imported, MathMLOfMathML);
}

TEST(MathmlExportReaderView, SmallerFaultsAreMended) {
  // clang-format off
  const DrawnCase cases[] = {
      {"a\\not= b", "<mo>&#x2260;</mo>", "&#x338;", ""},
      {"a\\not< b", "<mo>&#x226e;</mo>", "&#x338;", ""},
      {"a\\not\\in B", "<mo>&#x2209;</mo>", "&#x338;", ""},
      {"a\\not\\subseteq B", "<mo>&#x2288;</mo>", "&#x338;", ""},
      {"\\text{well-known}", "<mtext>well-known</mtext>", "&#x2212;", ""},
      {"\\phantom{x}y", "<mphantom><mi", "", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, AlignedColumnsAreAlignedForEveryReader) {
  // A cell's alignment is said twice: columnalign for MathML 2 readers, the
  // CSS text-align that MathML Core readers draw (Chromium's own keyword for
  // flush right). Lines lined up at marks are cells cut at the marks, which
  // join without a gap.
  // clang-format off
  const DrawnCase cases[] = {
      {"\\begin{align*} a&=b\\\\ cc&=d \\end{align*}",
       "<mtable columnspacing=\"0\"><mtr><mtd columnalign=\"right\" style=\"text-align:right;text-align:-webkit-right;"
       "padding-left:0;padding-right:0\"><mi>a</mi></mtd><mtd columnalign=\"left\" style=\"text-align:left;"
       "padding-left:0;padding-right:0\"><mo>&#x3d;</mo><mi>b</mi></mtd>", "malignmark", ""},
      {"\\begin{align} &a=b\\\\ &cc=d \\end{align}", "<mtd columnalign=\"left\" style=\"text-align:left\"><mi>a</mi>",
       "", ""},
      // The number of column pairs is the environment's argument, no cell.
      {"\\begin{alignedat}{3} x &= 1 \\\\ &= 3 \\end{alignedat}",
       "<mtd columnalign=\"right\" style=\"text-align:right;text-align:-webkit-right;padding-left:0;padding-right:0\">"
       "<mspace/></mtd>", ">3</mn></mtd><mtd", ""},
      {"\\begin{split} x &= 1 \\\\ &= 3 \\end{split}",
       "<mtd columnalign=\"right\" style=\"text-align:right;text-align:-webkit-right;padding-left:0;padding-right:0\">"
       "<mi>x</mi>", "", ""},
      {"\\begin{cases} 1 & x>0 \\\\ 0 & x\\le 0 \\end{cases}", "<mtd columnalign=\"left\" style=\"text-align:left\">",
       "", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, NothingIsLostWithoutAWord) {
  // clang-format off
  const DrawnCase cases[] = {
      {"\\begin{matrix} a & b \\end {matrix}", "<mi>b</mi>", "", ""},
      {"\\rule{1em}{2pt}x", "", "", "\\rule"},
      {"x\\kern3pt", "", "", "\\kern"},
      {"\\begin{matrix} a \\\\[1em] b \\end{matrix}", "<mi>b</mi>", "[1em]", "\\\\[1em]"},
      {"\\bigl\\uparrow x \\bigr\\rfloor", "&#x2191;", "", "\\bigl"},
      {"\\bigl\\uparrow x \\bigr\\rfloor", "&#x230b;", "", ""},
      {"\\begin{rcases} a \\\\ b \\end{rcases}", "<mo fence=\"true\" form=\"postfix\" stretchy=\"true\">}</mo>", "", ""},
      {"\\Big|x", "<mo", "Big|x", "\\Big"},
      {"\\Big(x\\Big)", "<mi>x</mi>", "\\Big(", "\\Big"},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, ImportedSizesAndContentMarkupKeepTheirMeaning) {
  // clang-format off
  const DrawnCase cases[] = {
      // An integral over a bound variable without limits.
      {"<apply><int/><bvar><ci>x</ci></bvar><ci>f</ci></apply>", "<mo>&#x222b;</mo>", "IMPORT FAILED", ""},
      // The order of a derivative counts a variable without a degree once.
      {"<apply><partialdiff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><bvar><ci>y</ci></bvar>"
       "<ci>f</ci></apply>", "<mn>3</mn>", "+", ""},
      {"<mstyle mathsize=\"2em\"><mi>x</mi></mstyle>", "mathsize=\"200%\"", "mathsize=\"2.0pt\"", ""},
      {"<mi mathsize=\"18px\">x</mi>", "mathsize=\"112.5%\"", "", ""},
      // Letters and symbols of a script take the script's size.
      {"<msup><mi>x</mi><mi>&#x221e;</mi></msup>", "<mi>&#x221e;</mi>", "<mi mathsize=\"12.0pt\"", ""},
      {"<msub><mi>a</mi><mi>&#x3c0;</mi></msub>", "&#x3c0;</mi>", "<mi mathsize=\"12.0pt\"", ""},
      // Styled letters read back as letters of their alphabet.
      {"<mi>&#x1D538;</mi><mi>&#x1D569;</mi><mi>&#x211D;</mi><mn>&#x1D7DA;</mn>", "&#x1d538;</mi><mi>&#x1d569;</mi><mi>&#x211d;",
       "", ""},
      {"<mi>&#x1D431;</mi><mi>&#x1D736;</mi>", "&#x1d431;</mi><mi>&#x1d736;", "", ""},
      // The spacing hat and caron are the editor's accents.
      {"<mover accent=\"true\"><mi>u</mi><mo>&#x2c6;</mo></mover>",
       "<mover accent=\"true\"><mi>u</mi><mo accent=\"true\" stretchy=\"false\">&#x2c6;</mo></mover>", "", ""},
      {"<mover accent=\"true\"><mi>u</mi><mo>&#x2c7;</mo></mover>",
       "<mover accent=\"true\"><mi>u</mi><mo accent=\"true\" stretchy=\"false\">&#x2c7;</mo></mover>", "", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfMathML);
}

// Rules and marks that browsers drew otherwise than the window, or lost
// without a word.
TEST(MathmlExportReaderView, RulesAndArrowMarksDrawAsTheWindowShows) {
  // clang-format off
  const DrawnCase cases[] = {
      // A vector arrow is a small mark over its letter, not an arrow an em wide.
      {"\\vec{x}",
       "<mover accent=\"true\"><mi>x</mi><mo accent=\"true\" mathsize=\"60%\" stretchy=\"false\">&#x2192;</mo></mover>",
       "&#x20d7;", ""},
      // A stretched arrow over a base stays as wide as its base.
      {"\\overrightarrow{AB}", "<mo stretchy=\"true\">&#x2192;</mo>", "mathsize", ""},
      // Browsers draw no rowlines or columnlines: the cells carry the rules.
      {"\\begin{array}{c|c} a & b \\\\ \\hline c & d \\end{array}",
       "<mtable columnlines=\"solid\" rowlines=\"solid\"><mtr>"
       "<mtd style=\"border-bottom:0.04em solid;border-right:0.04em solid\"><mi>a</mi></mtd>"
       "<mtd style=\"border-bottom:0.04em solid\"><mi>b</mi></mtd></mtr>"
       "<mtr><mtd style=\"border-right:0.04em solid\"><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>",
       "", ""},
      {"\\begin{array}{l|r} a & b \\end{array}",
       "<mtd columnalign=\"left\" style=\"text-align:left;border-right:0.04em solid\">", "border-bottom", ""},
      // A rule over the table has no place in the matrix: lost, and said so.
      // The rule under it lies below the last row and makes no empty row;
      // rowlines cannot say it, so only the cells' borders do.
      {"\\begin{array}{cc} \\hline a & b \\\\ \\hline c & d \\\\ \\hline \\end{array}",
       "<mtable columnlines=\"none\" rowlines=\"solid\"><mtr><mtd style=\"border-bottom:0.04em solid\"><mi>a</mi></mtd>"
       "<mtd style=\"border-bottom:0.04em solid\"><mi>b</mi></mtd></mtr><mtr><mtd style=\"border-bottom:0.04em solid\">"
       "<mi>c</mi></mtd><mtd style=\"border-bottom:0.04em solid\"><mi>d</mi></mtd></mtr></mtable>", "<mspace/>",
       "The Command was ignored \\hline"},
      {"\\begin{array}{c|c|} a & b \\end{array}",
       "<mtd style=\"border-right:0.04em solid\"><mi>a</mi></mtd><mtd style=\"border-right:0.04em solid\">", "", ""},
      // A sized pair is a fence as tall as what it holds: the size is named.
      {"\\bigl( x \\bigr)", "<mo fence=\"true\" form=\"prefix\" stretchy=\"true\">(</mo>", "",
       "The Command was ignored \\bigl"},
      {"\\Biggl[ x \\Biggr]", "<mo fence=\"true\" form=\"prefix\" stretchy=\"true\">[</mo>", "",
       "The Command was ignored \\Biggl"},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatex);
}

// Read back, rowlines and columnlines rule between rows and columns only;
// the rules below the last row and right of the last column come from the
// cells' borders, so every rule comes back where it was.
TEST(MathmlExportReaderView, TableRulesComeBackWhereTheyWere) {
  // clang-format off
  const DrawnCase cases[] = {
      {"<mtable rowlines=\"solid\" columnlines=\"solid\"><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
       "<mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>",
       "<mtr><mtd style=\"border-right:0.04em solid\"><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr>", "", ""},
      {"<mtable><mtr><mtd style=\"border-bottom: 1px solid\"><mi>a</mi></mtd>"
       "<mtd style=\"border-right:0.04em solid;border-bottom:none\"><mi>b</mi></mtd></mtr></mtable>",
       "<mtd style=\"border-bottom:0.04em solid\"><mi>a</mi></mtd>"
       "<mtd style=\"border-bottom:0.04em solid;border-right:0.04em solid\"><mi>b</mi>", "", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfMathML);
}

// A move the window draws (a LaTeX "\raise", "\lower" or "\kern") is
// drawn by browsers as well, as far as the window moves it.
TEST(MathmlExportReaderView, MovesAreDrawnWhereTheWindowDrawsThem) {
  // clang-format off
  const DrawnCase cases[] = {
      {"a\\raise2pt\\hbox{b}c", "<mi>a</mi><mpadded height=\"+0.26em\" style=\"position:relative;top:-0.26em\"><mtext>b</mtext></mpadded><mi>c</mi>",
       "", ""},
      {"a\\lower3pt\\hbox{$b$}", "<mpadded depth=\"+0.391em\" style=\"position:relative;top:0.391em\"><mi>b</mi></mpadded>", "", ""},
      {"\\raise2pt x", "<mpadded height=\"+0.26em\" style=\"position:relative;top:-0.26em\"><mi>x</mi></mpadded>", "", ""},
      {"a\\kern1em b", "<mi>a</mi><mpadded lspace=\"0.573em\"><mi>b</mi></mpadded>", "", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatex);
  for (const char* latex : {"a\\raise2pt\\hbox{b}c", "a\\kern1em b"}) {
    SCOPED_TRACE(latex);
    std::string warnings;
    MathMLOfLatex(latex, warnings);
    EXPECT_EQ(warnings.find("nudge"), std::string::npos) << warnings;
  }
  // Read back, each move is the nudge again and is written as before.
  for (const DrawnCase& written : cases) {
    SCOPED_TRACE(written.input);
    std::string warnings, qxf;
    ASSERT_TRUE(ImportFromMathML(MathMLOfLatex(written.input, warnings), qxf, MathMLTarget()));
    EXPECT_NE(MathMLOfSaved(qxf, MathMLTarget(), warnings).find(written.markup), std::string::npos);
  }
}

// Moves written by hand: other units than the writer's, and lengths no
// nudge can hold, which are cut to the farthest move instead of overflowing.
TEST(MathmlExportReaderView, MovesReadFromHandWrittenMarkup) {
  // clang-format off
  const DrawnCase cases[] = {
      {"<mpadded lspace=\"+3pt\"><mi>b</mi></mpadded>", "<mpadded lspace=\"0.25em\"><mi>b</mi></mpadded>", "", ""},
      {"<mpadded style=\" top: 6pt ; position: relative\"><mi>b</mi></mpadded>",
       "<mpadded depth=\"+0.5em\" style=\"position:relative;top:0.5em\"><mi>b</mi></mpadded>", "", ""},
      // Not relatively positioned, or in a unit of the page: no move.
      {"<mpadded style=\"top:6pt\"><mi>b</mi></mpadded>", "<mi>b</mi>", "mpadded", ""},
      {"<mpadded lspace=\"10%\"><mi>b</mi></mpadded>", "<mi>b</mi>", "mpadded", ""},
      {"<mpadded lspace=\"1e300em\"><mi>b</mi></mpadded>", "<mpadded lspace=\"3333.333em\">", "", ""},
      {"<mpadded lspace=\"nanem\"><mi>b</mi></mpadded>", "<mi>b</mi>", "mpadded", ""},
      // Nested moves add up, and stop at the farthest move too.
      {"<mpadded lspace=\"1pt\"><mpadded lspace=\"2pt\"><mi>b</mi></mpadded></mpadded>",
       "<mpadded lspace=\"0.25em\"><mi>b</mi></mpadded>", "", ""},
      {"<mpadded lspace=\"40000pt\"><mpadded lspace=\"40000pt\"><mi>b</mi></mpadded></mpadded>",
       "<mpadded lspace=\"3333.333em\">", "", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfMathML);
}

// What a browser drew wrong without a word: the markup now says what the
// window shows.
TEST(MathmlExportReaderView, BrowsersDrawWhatTheWindowShows) {
  // clang-format off
  const DrawnCase cases[] = {
      // A function name stands apart from its argument, not from a bracket.
      {"\\sin h", "<mi>sin</mi><mo rspace=\"0.1667em\">&#x2061;</mo><mi>h</mi>", "", ""},
      // Two names keep the one space the window draws between them.
      {"\\sin\\cos x", "<mo>&#x2061;</mo><mspace width=\"0.125em\"/><mi>cos</mi><mo rspace=\"0.1667em\">", "", ""},
      {"\\sin(x)", "<mo>&#x2061;</mo>", "rspace", ""},
      // An overline is a character browsers stretch over all it covers.
      {"\\overline{\\lim}", "<mo stretchy=\"true\">&#x332;</mo>", "&#x203e;", ""},
      {"\\underline{ab}", "<munder", "&#x203e;", ""},
      // A typed Greek letter takes the face asked for as its command does.
      {"\\mathbf{\u03a9}", "<mi>&#x1d6c0;</mi>", "<mi>\u03a9</mi>", ""},
      {"\\mathbf{\u03b1}+\u03b2", "<mi>&#x1d736;</mi><mo>&#x2b;</mo><mi>&#x3b2;</mi>", "", ""},
      // Quotes and dashes of text are the characters LaTeX prints, in the
      // text's one token, as are its accented letters.
      {"\\text{``a'' b--c `e'}", "<mtext>\u201ca\u201d b\u2013c \u2018e\u2019</mtext>", "<mo>", ""},
      {"\\text{a---b}", "<mtext>a\u2014b</mtext>", "-", ""},
      {"a\\text{ caf\u00e9 ``q'' }b", "<mi>a</mi><mtext>&#xa0;caf\u00e9 \u201cq\u201d&#xa0;</mtext><mi>b</mi>", "<mo>", ""},
      // An em dash is itself, not the horizontal bar of a two-byte code.
      {"x\u2014y", "<mo>&#x2014;</mo>", "2015", ""},
      {"\\text{$x''$}", "&#x2033;", "\u201d", ""},
      // A struck character is one token: its negated character, else the
      // character with the overlay, the letter in the face it is drawn with.
      {"a\\not x b", "<mi>a</mi><mi>&#x1d465;&#x338;</mi><mi>b</mi>", "<mo>&#x338;", ""},
      {"\\not{=}", "<mo>&#x2260;</mo>", "&#x338;", ""},
      {"\\not\\alpha^2", "<msup><mi>&#x1d6fc;&#x338;</mi><mn>2</mn></msup>", "", ""},
      {"\\not\\mathbf{x}", "<mi>&#x1d431;&#x338;</mi>", "", ""},
      {"\\not 3", "<mn>&#x33;&#x338;</mn>", "", ""},
      // A slash through more than one character is a strike over them.
      {"\\not{ab}", "<menclose notation=\"updiagonalstrike\"", "&#x338;", ""},
      // A size the formula does not state is left to the page.
      {"x+1", "<mstyle><mi>x</mi>", "mathsize", ""},
      // A size of a part is relative to the size around it, so it follows
      // the page too; a part alone in a script replaces the script's own
      // shrinking, and a script within a script is sized against the outer
      // one, which then states its own.
      {"a{\\Huge b}c", "<mi mathsize=\"208.3%\">b</mi>", "pt\"", ""},
      {"x^{\\Large a}", "<msup><mi>x</mi><mi mathsize=\"141.7%\">a</mi></msup>", "", ""},
      {"x^{\\Large a b}", "<msup><mi>x</mi><mstyle mathsize=\"141.7%\"><mi>a</mi><mi>b</mi></mstyle>", "pt\"", ""},
      {"x_{i_{\\Large k}}", "<mstyle mathsize=\"50%\"><msub><mi>i</mi><mi mathsize=\"283.3%\">k</mi>", "pt\"", ""},
      // A mark over one letter is the spacing mark at its own size: the
      // combining hat is drawn beside the letter, a stretchy one over the
      // whole base, and the caron is no check mark.
      {"\\hat{u}", "<mover accent=\"true\"><mi>u</mi><mo accent=\"true\" stretchy=\"false\">&#x2c6;</mo></mover>",
       "&#x302;", ""},
      {"\\check{u}", "<mo accent=\"true\" stretchy=\"false\">&#x2c7;</mo>", "&#x2713;", ""},
      {"\\vec{abc}", "<mo accent=\"true\" mathsize=\"60%\" stretchy=\"false\">&#x2192;</mo>", "", ""},
      {"\\tilde{abc}", "<mo accent=\"true\" stretchy=\"false\">&#x2dc;</mo>", "", ""},
      {"\\underline{\\acute{x}}", "<mo accent=\"true\" stretchy=\"false\">&#xb4;</mo>", "", ""},
      // The wide ones still span their base.
      {"\\widehat{abc}", "<mo stretchy=\"true\">&#x302;</mo>", "", ""},
      // Italic digits say so where no italic character exists.
      {"\\mathit{0}", "<mn style=\"font-style:italic\">0</mn>", "", ""},
      {"{\\it 12}", "<mn style=\"font-style:italic\">12</mn>", "", ""},
      {"x_2", "<mn>2</mn>", "font-style", ""},
      // A bracket, bar or vertical arrow standing as a symbol keeps its size;
      // readers stretch them to their row otherwise.
      {"a \\downdownarrows \\frac{b}{c}", "<mo stretchy=\"false\">&#x21ca;</mo>", "", ""},
      {"\\langle \\frac{a}{b} \\rangle", "<mo stretchy=\"false\">&#x27e8;</mo>", "", ""},
      {"\\left\\langle x \\right\\rangle", "<mo fence=\"true\" form=\"prefix\" stretchy=\"true\">&#x27e8;</mo>",
       "stretchy=\"false\"", ""},
      // The vertical position of a block is no part of its first row.
      {"\\begin{gathered}[t] a \\\\ b \\end{gathered}", "<mtd><mi>a</mi></mtd>", "[", ""},
      {"\\begin{aligned}[b] a &= b \\\\ c &= d \\end{aligned}", "<mi>a</mi></mtd>", "[", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatex);
}

// A math class command makes its element one atom of the class: the space
// TeX sets around such an atom, on the operator itself or as mspace around
// any other token, and limits under and over an operator atom only.
TEST(MathmlExportReaderView, MathClassCommandsKeepTheSpaceOfTheirClass) {
  // clang-format off
  const DrawnCase cases[] = {
      {"a\\mathbin{x}b",
       "<mi>a</mi><mrow><mspace width=\"0.2222em\"/><mi>x</mi><mspace width=\"0.2222em\"/></mrow><mi>b</mi>", "", ""},
      {"a\\mathrel{x}b",
       "<mi>a</mi><mrow><mspace width=\"0.2778em\"/><mi>x</mi><mspace width=\"0.2778em\"/></mrow><mi>b</mi>", "", ""},
      {"a\\mathpunct{x}b", "<mi>a</mi><mrow><mi>x</mi><mspace width=\"0.1667em\"/></mrow><mi>b</mi>", "", ""},
      {"a\\mathop{x}b",
       "<mi>a</mi><mrow><mspace width=\"0.1667em\"/><mi>x</mi><mspace width=\"0.1667em\"/></mrow><mi>b</mi>", "", ""},
      {"a\\mathbin{xy}b", "<mrow><mspace width=\"0.2222em\"/><mi>x</mi><mi>y</mi><mspace", "", ""},
      {"a\\mathrel{\\alpha}b", "<mrow><mspace width=\"0.2778em\"/><mi>&#x3b1;</mi><mspace", "", ""},
      // Ordinary, opening and closing atoms of letters have no space to add.
      {"a\\mathopen{x}b\\mathclose{y}c", "<mi>a</mi><mi>x</mi><mi>b</mi><mi>y</mi><mi>c</mi>", "mspace", ""},
      // An operator carries the spaces itself, also where its own differ.
      {"a\\mathord{+}b", "<mo lspace=\"0em\" rspace=\"0em\">&#x2b;</mo>", "", ""},
      {"a\\mathbin{\\star}b", "<mo lspace=\"0.2222em\" rspace=\"0.2222em\">&#x22c6;</mo>", "", ""},
      {"a\\mathpunct{;}b", "<mo lspace=\"0em\" rspace=\"0.1667em\">;</mo>", "", ""},
      // The characters of one atom are spaced at its outer sides only.
      {"a\\mathrel{:=}b", "<mo lspace=\"0.2778em\" rspace=\"0em\">:</mo><mo lspace=\"0em\" rspace=\"0.2778em\">&#x3d;</mo>",
       "", ""},
      // A construct in the atom keeps its own spacing.
      {"a\\mathrel{x^2}b", "<msup><mi>x</mi><mn>2</mn></msup>", "mspace", ""},
      // Only an operator atom takes its limits under and over it.
      {"\\mathord\\sum_x y", "<msub><mo>&#x2211;</mo><mi>x</mi></msub>", "munder", ""},
      {"\\mathbin{\\sum}_x y", "<msub><mo>&#x2211;</mo><mi>x</mi></msub>", "munder", ""},
      {"\\mathop\\sum_x y", "<munder><mo>&#x2211;</mo><mi>x</mi></munder>", "", ""},
      {"\\mathop{lim}_x y", "<munder><mi mathvariant=\"normal\">lim</mi><mi>x</mi></munder>", "", ""},
      {"\\mathord{\\sum}\\limits_x y", "<munder><mo>&#x2211;</mo><mi>x</mi></munder>", "", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatexDisplayed);
}

// "\fbox" and "\hbox" hold text, as "\mbox" does: upright, blanks kept;
// "\boxed" frames math.
TEST(MathmlExportReaderView, FramedAndHorizontalBoxesHoldText) {
  // clang-format off
  const DrawnCase cases[] = {
      {"\\fbox{if x}", "<mtext>if x</mtext>", "<mi>", ""},
      {"\\hbox{if x}+y", "<mtext>if x</mtext><mo>&#x2b;</mo><mi>y</mi>", "<mi>i</mi>", ""},
      {"\\fbox{$x$ is}", "<mi>x</mi><mtext>&#xa0;is</mtext>", "", ""},
      {"\\boxed{x}", "<mi>x</mi>", "mtext", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatex);
}

TEST(MathmlExportReaderView, DisplayMathWithoutDelimitersIsReadAsDisplayMath) {
  // clang-format off
  const DrawnCase cases[] = {
      {"\\sum_{i=1}^n x_i", "<munderover><mo>&#x2211;</mo>", "msubsup", ""},
      {"\\int_0^1 f", "<math display=\"block\">", "", ""},
      // Delimiters still say what the formula is.
      {"$\\sum_{i=1}^n x_i$", "<msubsup><mo>&#x2211;</mo>", "display=\"block\"", ""},
  };
  // clang-format on
  ExpectDrawn(cases, MathMLOfLatexDisplayed);
}
