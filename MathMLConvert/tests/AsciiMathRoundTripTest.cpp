// AsciiMath round trips: every example equation and every formula of the
// LaTeX corpus (through the LaTeX import) is written as AsciiMath, read back,
// and written again. What is read back must show the equation written (its
// MathML the same tokens and constructs) wherever the export left nothing
// out; the equation text read back is compared with the one written, and
// the figures are the round trips that came back whole when they were
// recorded: fewer means the writer or the reader got worse.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tests/LatexTestSupport.h"
#include "MathMLConvert/tests/MathMLTokens.h"
#include "app/document/EditorText.h"
#include "platform/tests/MissingTool.h"

namespace fs = std::filesystem;

namespace {

// Round trips that came back to the same AsciiMath when these figures were
// taken. The rest differ where the reader splits what the writer joined
// (the run "mx" comes back as the letters "m" and "x"), where the writer
// left a construct out, or where AsciiMath reads a text otherwise than it
// was meant (a parenthesised fraction part becomes a matrix of one cell).
// Both passes go through the editor's open and save, which joins characters
// into runs; the writer spaces a run otherwise than single characters.
constexpr int kExamplesSameAsciiMath = 22;
// The LaTeX reader now keeps what it once dropped (delimiters of no fence,
// labels of braces as the labelled template, an unknown command's name cut
// where TeX cuts it), which the AsciiMath reader takes back less often.
// "\\mkern{1em}" alone is a kern of nothing now, which writes an empty text.
constexpr int kLatexCorpusReadBack = 257;
// "\fbox x \hbox x \mbox x" is text in a frame beside text, as LaTeX sets
// it: AsciiMath has no frame (the writer says so), and the two texts come
// back joined as one; so do a command the LaTeX import keeps as the text it
// was written as ("\\newcommand", quoted whole and read back as text) and
// the text next to it.
constexpr int kLatexCorpusSameAsciiMath = 228;
// Of the formulas whose every command the LaTeX import reads, those that
// come back showing the same equation (103 of 112 when recorded: "\not x" is
// an x struck through, a strike AsciiMath has no form for, said in a warning;
// a "\bigl" ... "\bigr" pair and a rule over an array, which the import
// names as not kept, no longer count as read whole).
constexpr int kLatexCorpusAllReadSameContent = 103;

// The content block of a QXF text.
std::string Content(const std::string& qxf) {
  const std::size_t at = qxf.find("\\CONTENT");
  return at == std::string::npos ? "" : qxf.substr(at);
}

// What an equation shows, from its MathML; empty when that cannot be written.
std::string ShownContent(const std::string& qxf) {
  std::string mathml, comment, qxfAnnotation, texAnnotation;
  if (!ExportToMathML(qxf, mathml, st_export_param{}, comment, qxfAnnotation, texAnnotation)) return "";
  return mathml_test::MathMLContent(mathml);
}

struct RoundTrips {
  int written = 0;        // equations written as AsciiMath
  int whole = 0;          // of those, written without leaving anything out
  int readBack = 0;       // of those, read back
  int sameContent = 0;    // read back showing the same tokens and constructs
  int sameText = 0;       // read back to the same equation text
  int sameAsciiMath = 0;  // written again to the same AsciiMath
  int allRead = 0;        // formulas whose every command the LaTeX import read
  int allReadSame = 0;    // of those, read back showing the same equation
  std::string differences;
};

// Whether an equation comes back from its AsciiMath showing what it showed:
// one written whole must, a command the LaTeX import kept as the text it was
// written as ("\\ce", quoted) included.
bool RoundTrip(const std::string& name, const std::string& qxf, RoundTrips& figures) {
  std::string asciiMath;
  if (!ExportToAsciiMath(qxf, asciiMath, {})) return false;
  ++figures.written;
  const bool whole = CMlSingleton<CMlWarning>::GetInstance()->Records().empty();
  if (whole) ++figures.whole;
  std::string back;
  const st_import_param target;
  if (!ImportFromAsciiMath(asciiMath, back, target)) {
    figures.differences += "  " + name + " not read back: " + asciiMath + "\n";
    return false;
  }
  ++figures.readBack;
  if (Content(back) == Content(qxf)) ++figures.sameText;
  // An imported equation has no style rows of its own: it is opened and
  // saved by the editor first, as qxconvert does.
  const bool styled = qxconvert::ImportedEditorText(back, target, "imported", back);
  const std::string written = ShownContent(qxf);
  const std::string shown = styled ? ShownContent(back) : "";
  const bool same = !written.empty() && shown == written;
  if (same) {
    ++figures.sameContent;
  } else {
    EXPECT_FALSE(whole) << name << " reads back as another equation\n    AsciiMath: " << asciiMath
                        << "\n    written:   " << written << "\n    read back: " << shown;
  }
  std::string again;
  if (styled && ExportToAsciiMath(back, again, {}) && again == asciiMath) {
    ++figures.sameAsciiMath;
  } else {
    figures.differences += "  " + name + "\n    first:  " + asciiMath + "\n    second: " + again + "\n";
  }
  return same;
}

void Report(const char* corpus, const RoundTrips& figures) {
  std::printf(
      "%s: %d written as AsciiMath (%d leaving nothing out), %d read back, %d showing the same equation, %d to the "
      "same equation text, %d to the same AsciiMath; of %d whose every command the LaTeX import reads, %d showing the "
      "same equation\n%s",
      corpus, figures.written, figures.whole, figures.readBack, figures.sameContent, figures.sameText,
      figures.sameAsciiMath, figures.allRead, figures.allReadSame, figures.differences.c_str());
}

std::string ReadEquationFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(AsciiMathRoundTrip, Examples) {
  RoundTrips figures;
  for (const fs::path& file : ExampleEquationFiles())
    RoundTrip(file.filename().string(), ReadEquationFile(file), figures);
  Report("examples", figures);
  EXPECT_EQ(figures.readBack, figures.written);
  EXPECT_GE(figures.sameAsciiMath, kExamplesSameAsciiMath);
}

TEST(AsciiMathRoundTrip, LatexCorpus) {
  RoundTrips figures;
  if (!ForEachImportedCorpusFormula([&](const std::string& name, const std::string& qxf, bool allRead) {
        const bool same = RoundTrip(name, qxf, figures);
        if (!allRead) return;
        ++figures.allRead;
        if (same) ++figures.allReadSame;
      }))
    VORNE_SKIP_FOR_MISSING_TOOL("the LaTeX corpus is not present");
  Report("LaTeX corpus", figures);
  EXPECT_GE(figures.readBack, kLatexCorpusReadBack);
  EXPECT_GE(figures.sameAsciiMath, kLatexCorpusSameAsciiMath);
  EXPECT_GE(figures.allReadSame, kLatexCorpusAllReadSameContent);
}

// LaTeX to QXF to AsciiMath to QXF: what is read back shows what was
// written; where the export warns, the warning names the part it could not
// write, and only that part's own marks are missing.
struct RoundTripCase {
  const char* latex;
  const char* warning;  // the warning's detail; empty when nothing is left out
  const char* dropped;  // the token texts that may be missing then
};

std::vector<mathml_test::MathMLToken> ShownTokens(const std::string& qxf) {
  std::string mathml, comment, qxfAnnotation, texAnnotation;
  if (!ExportToMathML(qxf, mathml, st_export_param{}, comment, qxfAnnotation, texAnnotation)) return {};
  return mathml_test::MathMLTokens(mathml);
}

TEST(AsciiMathRoundTrip, TemplatesBracketsBoldLinesAndBars) {
  // clang-format off
  const RoundTripCase cases[] = {
      // Templates AsciiMath writes with a function of its own.
      {"a\\overbrace{x+y}^{n}b", "", ""},
      {"a\\underbrace{x+y}_{n}b", "", ""},
      {"a\\overbrace{x+y}b", "", ""},
      {"a\\overset{!}{=}b", "", ""},
      {"a\\underset{n}{=}b", "", ""},
      {"a\\stackrel{!}{=}b", "", ""},
      {"a\\underset{n}{\\rightarrow}b", "", ""},
      {"a\\overset{n}{\\rightarrow}b", "", ""},
      // Templates without a form: their content stays, and the rest.
      {"a\\boxed{1+2=3}b", "Frame box", ""},
      {"a\\overbracket{x}^{y}b", "horizontal over bracket", "\u23B4"},
      {"a\\widehat{xy}b", "", ""},
      {"a\\tilde{xy}+\\widetilde{xy}b", "", ""},
      {"a\\acute{xy}b", "acute", "\u00B4"},
      {"a+{x \\atop y}+b", "fraction", ""},
      // Big operators: those both readers name, and those without a name,
      // whose limits and body stay.
      {"\\bigvee_{i=1}^{n} x_i + \\bigwedge y", "", ""},
      {"\\coprod_{i}^{n} x + 1", "co-product", "\u2210"},
      {"\\bigoplus_{i} x + 1", "big operator", "\u2A01"},
      {"\\iint_{0}^{1} f + 1", "integral", "\u222C"},
      // Parts holding a bracket that closes nothing, or is never closed.
      {"a^{|x(}b", "", ""},
      {"a_{[x}+y", "", ""},
      {"\\frac{)}{(}+1", "", ""},
      {"\\sqrt{x\\rangle}", "", ""},
      // Bold Greek.
      {"\\boldsymbol{\\alpha}+\\boldsymbol{\\Gamma}", "", ""},
      // Text, a function's name in it too, stays text.
      {"\\text{if } x = \\text{sin a-b} + \\mbox{max}_n", "", ""},
      // Lines, one holding a cases fence whose closing mark is invisible.
      {"\\begin{array}{l} f=\\begin{cases} a & b \\\\ c & d \\end{cases} \\\\ x=1 \\end{array}", "", ""},
      {"\\begin{array}{l} a,b \\\\ c \\end{array}", "", ""},
      {"x^{\\begin{array}{l} a \\\\ c \\end{array}}+1", "", ""},
      // Bars: the ordinary bar and the relation, each read as written.
      {"\\{x | x>0\\}", "", ""},
      {"\\{x \\mid x>0\\}", "", ""},
      {"\\{x \\mid x \\mid y\\}", "", ""},
      {"|x|+|y|", "", ""},
      {"a|b", "", ""},
  };
  // clang-format on
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.latex);
    std::string qxf, handedBackText, asciiMath, back;
    bool handedBack = false;
    const st_import_param target = LatexTarget();
    ASSERT_TRUE(ImportFromLatex(c.latex, qxf, target, handedBack, handedBackText));
    ASSERT_TRUE(CMlSingleton<CMlWarning>::GetInstance()->Records().empty()) << "the LaTeX import left something out";
    ASSERT_TRUE(qxconvert::ImportedEditorText(qxf, target, "imported", qxf));
    ASSERT_TRUE(ExportToAsciiMath(qxf, asciiMath, {}));
    std::string warnings;
    for (const CMlWarningRecord& record : CMlSingleton<CMlWarning>::GetInstance()->Records())
      warnings += std::string(record.detail) + ";";
    EXPECT_EQ(warnings, *c.warning ? std::string(c.warning) + ";" : "") << asciiMath;
    ASSERT_TRUE(ImportFromAsciiMath(asciiMath, back, target)) << asciiMath;
    ASSERT_TRUE(qxconvert::ImportedEditorText(back, target, "imported", back)) << asciiMath;
    if (!*c.warning) {
      EXPECT_EQ(ShownContent(back), ShownContent(qxf)) << asciiMath;
      continue;
    }
    std::vector<mathml_test::MathMLToken> kept = ShownTokens(qxf);
    const std::vector<char32_t> dropped = mathml_test::CodePoints(c.dropped);
    std::erase_if(kept, [&](const mathml_test::MathMLToken& token) {
      const std::vector<char32_t> code = mathml_test::CodePoints(token.text);
      return code.size() == 1 && std::find(dropped.begin(), dropped.end(), code.front()) != dropped.end();
    });
    EXPECT_EQ(mathml_test::TokenLine(ShownTokens(back)), mathml_test::TokenLine(kept)) << asciiMath;
  }
}

// The alignment of every table cell a MathML text sets, in order ("left",
// "right", "" for centred).
std::string CellAlignments(const std::string& qxf) {
  std::string mathml, comment, qxfAnnotation, texAnnotation;
  if (!ExportToMathML(qxf, mathml, st_export_param{}, comment, qxfAnnotation, texAnnotation)) return "not written";
  std::string alignments;
  for (std::size_t at = mathml.find("<mtd"); at != std::string::npos; at = mathml.find("<mtd", at + 1)) {
    const std::size_t end = mathml.find('>', at);
    alignments += mathml_test::AttributeValue(mathml.substr(at + 4, end - at - 4), "columnalign") + ";";
  }
  return alignments;
}

// The horizontal alignment of every group of lines of an equation text, in
// order: "0;" flush left, "1;" centred, "2;" flush right.
std::string LineAlignments(const std::string& qxf) {
  const std::string content = Content(qxf);
  std::string alignments;
  for (std::size_t at = content.find("\\M("); at != std::string::npos; at = content.find("\\M(", at + 1))
    alignments += content.substr(at + 3, content.find(',', at) - at - 3) + ";";
  return alignments;
}

// Lines and one-column tables come back as lines with their alignment, flush
// left, centred or flush right, wherever they stand and whatever their lines
// hold (commas, brackets, fences, tables); outside readers take each as the
// same lines. Cells of tables of several columns come back centred.
TEST(AsciiMathRoundTrip, LinesKeepTheirAlignment) {
  struct AlignmentCase {
    const char* latex;
    const char* lines;  // the alignment of each group of lines read back
    bool cellsAlike;    // no table of several columns, whose cells are centred
  };
  // clang-format off
  const AlignmentCase cases[] = {
      {"\\begin{array}{l} a+1 \\\\ b \\end{array}", "0;", true},
      {"\\begin{array}{c} a+1 \\\\ b \\end{array}", "1;", true},
      {"\\begin{array}{r} a+1 \\\\ b \\end{array}", "2;", true},
      {"\\begin{array}{r} a,1 \\\\ b,c \\end{array}", "2;", true},
      {"\\begin{array}{c} a,1 \\\\ b,c \\end{array}", "1;", true},
      {"\\begin{array}{r} (a+1) \\\\ \\{b\\} \\end{array}", "2;", true},
      {"\\begin{array}{r} f=\\begin{cases} a & b \\\\ c & d \\end{cases} \\\\ x=1 \\end{array}", "2;", false},
      {"\\begin{array}{c} \\begin{matrix} a & b \\\\ c & d \\end{matrix} \\\\ \\begin{matrix} e & f \\end{matrix} \\end{array}",
       "1;", false},
      {"\\begin{array}{c} a \\\\ \\begin{array}{r} b \\\\ c+1 \\end{array} \\end{array}", "1;2;", true},
      {"x+\\begin{array}{c} a+1 \\\\ b \\end{array}", "1;", true},
      {"x+\\begin{array}{r} a+1 \\\\ b \\end{array}", "2;", true},
      {"x^{\\begin{array}{r} a \\\\ c \\end{array}}+1", "2;", true},
      {"a \\\\ b+1", "1;", true},
  };
  // clang-format on
  for (const AlignmentCase& c : cases) {
    SCOPED_TRACE(c.latex);
    std::string qxf, handedBackText, asciiMath, back;
    bool handedBack = false;
    const st_import_param target = LatexTarget();
    ASSERT_TRUE(ImportFromLatex(c.latex, qxf, target, handedBack, handedBackText));
    ASSERT_TRUE(qxconvert::ImportedEditorText(qxf, target, "imported", qxf));
    // Without delimiters, in backquotes (the editor's choice out of the box)
    // and in "amath" ... "endamath".
    for (const std::int16_t delimiter : {0, 1, 2}) {
      st_export_param_asciimath param;
      param.delimiter = delimiter;
      ASSERT_TRUE(ExportToAsciiMath(qxf, asciiMath, param));
      ASSERT_TRUE(ImportFromAsciiMath(asciiMath, back, target)) << asciiMath;
      ASSERT_TRUE(qxconvert::ImportedEditorText(back, target, "imported", back)) << asciiMath;
      EXPECT_EQ(ShownContent(back), ShownContent(qxf)) << asciiMath;
      EXPECT_EQ(LineAlignments(back), c.lines) << asciiMath;
      if (c.cellsAlike) {
        EXPECT_EQ(CellAlignments(back), CellAlignments(qxf)) << asciiMath;
      }
    }
  }
  // Lines set flush left, as every AsciiMath reader sets a bracketless column.
  std::string qxf;
  ASSERT_TRUE(ImportFromAsciiMath("{:(f = {(a, b), (c, d):}), (x = 1):}", qxf, LatexTarget()));
  EXPECT_NE(Content(qxf).find("\\M(0,0){"), std::string::npos) << qxf;
  // Lines in square brackets are centred; each a group opening with an empty
  // group in them, flush right.
  ASSERT_TRUE(ImportFromAsciiMath("{:[a],[b+1]:}", qxf, LatexTarget()));
  EXPECT_NE(Content(qxf).find("\\M(1,0){"), std::string::npos) << qxf;
  ASSERT_TRUE(ImportFromAsciiMath("{:[{:{::}a:}],[{:{::}b+1:}]:}", qxf, LatexTarget()));
  EXPECT_NE(Content(qxf).find("\\M(2,0){"), std::string::npos) << qxf;
  // Beside other parts at the root, the column stays a table: lines first of
  // all would stand for the whole equation.
  ASSERT_TRUE(ImportFromAsciiMath("{:(a),(b):} + c", qxf, LatexTarget()));
  EXPECT_NE(Content(qxf).find("c"), std::string::npos) << qxf;
}

}  // namespace
