// Spoken-math round trips: every example equation and every formula of the
// LaTeX and MathML corpora (through their imports) is written as spoken
// math, read back, and written again; every word of a leaf reads back as
// it. The figures are the round trips that came back whole when they were
// recorded: fewer means the writer or the reader got worse. The differences
// are printed, one per equation.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/mathspeech/MathSpeechWords.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/EntityRows.h"
#include "MathMLConvert/tests/ImportedContent.h"
#include "MathMLConvert/tests/QxfReaderTestText.h"
#include "MathMLConvert/tests/LatexTestSupport.h"
#include "MathMLConvert/tests/MathMLImportTestSupport.h"
#include "MathMLConvert/tests/TreeDump.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "app/document/EditorText.h"
#include "platform/tests/MissingTool.h"

namespace fs = std::filesystem;

namespace {

// The editor's factory options: words and whole numbers joined, dashes
// between words, no end phrases.
const st_export_param_mathspeech kFactory{0, 1, 1, 0, 0, 1};
// Every end phrase spoken, so that no construct's end is left to a comma.
const st_export_param_mathspeech kAllEndPhrases{0, 1, 1, 1, 1, 0};

// Figures when recorded. Spoken math has no words for frames, harpoons,
// corners and most stretchy lines (the writer leaves them out), reads a
// floor or ceiling back as a bracket, and takes one element as the operand
// of an integral or large operator ("integral e to the power of x, dx"
// leaves dx after the integral). Where a character is spoken with a
// symbol's words ("backslash", "greater than"), it reads back as that
// symbol, and letter runs the writer joined into a word come back as
// letters, with the words of a symbol inside them ("or" in "operator") as
// the symbol. The characters' formatting is not carried.
constexpr int kExamplesSameSpoken = 21;
constexpr int kExamplesSameEquation = 10;
// The LaTeX reader now keeps what it once dropped (delimiters of no fence,
// labels of braces as the labelled template, limits of display math under
// their operator), which the spoken text gives back less often.
// "\\mkern{1em}" alone is a kern of nothing now, which says nothing.
constexpr int kLatexCorpusReadBack = 255;
// Read back and saved through the editor, adjacent letters join into one run
// and a few formulas speak differently the second time. Formulas whose
// "\ce{...}" holds "$...$" are read whole (once only the first "$...$" was
// taken, the rest lost unsaid); whole, with "\ce" unknown, three no longer
// come back the same. Text is said as its words ("backslash mathinner a",
// once "backslash mathinnera"), and the reader cannot tell where text ends:
// its letters come back as variables that join the next ones.
constexpr int kLatexCorpusSameSpoken = 183;
// The aligned environments are lines lined up at alignment marks, which
// spoken math does not say: such formulas come back as the same lines
// without their marks (they came back the same as the tables they once were).
constexpr int kLatexCorpusSameEquation = 100;

// What spoken math can carry of an equation: its tree without the
// formatting of its nodes, with character runs cut into single characters
// (the writer joins them, the reader reads them one by one) and an
// equation of one line taken as that line.
std::string Shape(const std::string& qxf) {
  CMlQxfMathSpeech reader(kFactory);
  if (!reader.ReadQxf(qxf)) return "unreadable";
  const CMlBase* node = reader.GetTopEquation();
  for (const auto* outer = dynamic_cast<const CMlTemplate*>(node); outer && outer->GetNumOfChildren() == 1;
       outer = dynamic_cast<const CMlTemplate*>(node)) {
    const CMlBase* inner = outer->GetChild(0);
    const auto* lines = dynamic_cast<const CMlMultiLine*>(inner);
    if (lines && lines->m_lineBoxes.size() == 1)
      node = lines->m_lineBoxes.front();
    else if (inner->GetType() == kMlTypeBox)
      node = inner;
    else
      break;
  }
  std::istringstream dump(DumpTree(node));
  std::string shape, line;
  while (std::getline(dump, line)) {
    if (const std::size_t attribute = line.find(" {"); attribute != std::string::npos) line.erase(attribute);
    // The alignment of a table or of lines is not spoken.
    if (const std::size_t alignment = line.find(" params="); alignment != std::string::npos) line.erase(alignment);
    if (const std::size_t alignment = line.find("MultiLine h="); alignment != std::string::npos)
      line.replace(alignment, line.find(" lines=") - alignment, "MultiLine");
    const std::size_t indent = line.find_first_not_of(' ');
    const std::string run = line.substr(indent);
    if (run.rfind("Character \"", 0) == 0 && run.size() > 13 && run.back() == '"') {
      for (char c : run.substr(11, run.size() - 12)) shape += line.substr(0, indent) + "Character \"" + c + "\"\n";
      continue;
    }
    shape += line + "\n";
  }
  return shape;
}

// Where two equations' shapes part: the first line that differs in each.
std::string FirstDifference(const std::string& first, const std::string& second) {
  std::istringstream a(Shape(first)), b(Shape(second));
  std::string lineA, lineB;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || lineA != lineB)
      return "    line " + std::to_string(line) + ": " + (moreA ? lineA : "(end)") +
             "\n    read back: " + (moreB ? lineB : "(end)") + "\n";
  }
}

struct RoundTrips {
  int written = 0;       // equations written as spoken math
  int readBack = 0;      // of those, read back
  int sameEquation = 0;  // read back to the same equation, as far as spoken math carries it
  int sameSpoken = 0;    // written again to the same spoken text
  std::string differences;
};

void RoundTrip(const std::string& name, const std::string& qxf, const st_export_param_mathspeech& options,
               RoundTrips& figures) {
  std::string spoken;
  if (!ExportToMathSpeech(qxf, spoken, options) || spoken.empty()) return;
  ++figures.written;
  std::string back;
  st_import_param target;
  target.speech = 1;  // as a spoken-math file is opened
  if (!ImportFromMathSpeech(spoken, back, target)) {
    figures.differences += "  " + name + " not read back: " + spoken + "\n";
    return;
  }
  ++figures.readBack;
  // An imported equation has no style rows of its own (a document gives
  // them); the editor's defaults stand in, as qxconvert does.
  const bool styled = qxconvert::ImportedEditorText(back, target, name, back);
  const bool sameEquation = styled && Shape(back) == Shape(qxf);
  if (sameEquation) ++figures.sameEquation;
  std::string again;
  if (styled && ExportToMathSpeech(back, again, options) && again == spoken) {
    ++figures.sameSpoken;
    if (!sameEquation) figures.differences += "  " + name + " (same words)\n" + FirstDifference(qxf, back);
  } else {
    figures.differences += "  " + name + "\n    first:  " + spoken + "\n    second: " + again + "\n";
  }
}

void Report(const char* corpus, const RoundTrips& figures) {
  std::printf(
      "%s: %d written as spoken math, %d read back, %d to the same equation, %d to the same "
      "spoken text\n%s",
      corpus, figures.written, figures.readBack, figures.sameEquation, figures.sameSpoken, figures.differences.c_str());
}

std::string ReadSuiteFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(MathSpeechRoundTrip, Examples) {
  for (const auto& options : {kFactory, kAllEndPhrases}) {
    RoundTrips figures;
    for (const fs::path& file : ExampleEquationFiles())
      RoundTrip(file.filename().string(), ReadSuiteFile(file), options, figures);
    Report(options.allEndClauses ? "examples, every end phrase" : "examples", figures);
    EXPECT_EQ(figures.readBack, figures.written);
    EXPECT_GE(figures.sameSpoken, kExamplesSameSpoken);
    EXPECT_GE(figures.sameEquation, kExamplesSameEquation);
  }
}

TEST(MathSpeechRoundTrip, LatexCorpus) {
  RoundTrips figures;
  if (!ForEachImportedCorpusFormula(
          [&](const std::string& name, const std::string& qxf) { RoundTrip(name, qxf, kFactory, figures); }))
    VORNE_SKIP_FOR_MISSING_TOOL("the LaTeX corpus is not present");
  Report("LaTeX corpus", figures);
  EXPECT_GE(figures.readBack, kLatexCorpusReadBack);
  EXPECT_GE(figures.sameSpoken, kLatexCorpusSameSpoken);
  EXPECT_GE(figures.sameEquation, kLatexCorpusSameEquation);
}

// Figures when recorded, of the formulas each MathML corpus imports (text
// said as its words comes back as letters, as above).
constexpr int kMathJaxCorpusSameSpoken = 208;
constexpr int kMathJaxCorpusSameEquation = 168;
constexpr int kTemmlCorpusSameSpoken = 158;
constexpr int kTemmlCorpusSameEquation = 136;

TEST(MathSpeechRoundTrip, MathMLCorpora) {
  const struct {
    const char* tool;
    int sameSpoken;
    int sameEquation;
  } corpora[] = {
      {"mathjax", kMathJaxCorpusSameSpoken, kMathJaxCorpusSameEquation},
      {"temml", kTemmlCorpusSameSpoken, kTemmlCorpusSameEquation},
  };
  for (const auto& corpus : corpora) {
    const std::vector<MathMLFormula> formulas = LoadMathMLCorpus(corpus.tool);
    if (formulas.empty()) VORNE_SKIP_FOR_MISSING_TOOL("the MathML corpus " << corpus.tool << " is not present");
    RoundTrips figures;
    for (const MathMLFormula& formula : formulas) {
      const st_import_param target = MathMLTarget();
      std::string qxf;
      if (!ImportFromMathML(formula.mathml, qxf, target) ||
          !qxconvert::ImportedEditorText(qxf, target, formula.source, qxf))
        continue;
      RoundTrip(formula.source, qxf, kFactory, figures);
    }
    Report((std::string("MathML corpus ") + corpus.tool).c_str(), figures);
    EXPECT_EQ(figures.readBack, figures.written) << corpus.tool;
    EXPECT_GE(figures.sameSpoken, corpus.sameSpoken) << corpus.tool;
    EXPECT_GE(figures.sameEquation, corpus.sameEquation) << corpus.tool;
  }
}

// Every word the writer has for a leaf reads back as that leaf: each symbol
// of the symbol table (its words, or "symbol of" and its name), each
// character and function name of the shared word tables, spoken alone and
// between two letters, with blanks and with dashes between the words. A
// large operator's words take what follows as the operator's operand, so
// its sign is spoken alone only.
TEST(MathSpeechRoundTrip, EveryLeafWordReadsBackAsItsLeaf) {
  struct Leaf {
    std::string words;  // what the leaf is, for the failure message
    std::string qxf;    // the leaf as equation text
    std::string same;   // for a character, the symbol of that character, which is read alike
    bool takesOperand;  // the words are a large operator's, which takes what follows as its operand
  };
  std::vector<Leaf> leaves;
  std::set<int> symbols;
  for (const CMlEntityRow& row : vorne::convert_tables::SymbolTable)
    if (symbols.insert(row.id).second) {
      const std::string words = CMlEntities::GetMathSpeechFromSymbol(row.id, " ");
      const bool largeOperator = std::any_of(vorne::spoken::kLargeCommands.begin(), vorne::spoken::kLargeCommands.end(),
                                             [&](const vorne::spoken::CommandRow& command) {
                                               return command.kind >= kSpokenIntegral && command.kind <= kSpokenUnion &&
                                                      words == command.words;
                                             });
      leaves.push_back({row.name, "\\S(" + std::to_string(row.id) + ")", "", largeOperator});
    }
  for (const std::string& character : MathSpeechCharacters()) {
    // The equation text puts a backslash before its own marks.
    const bool mark = std::string_view("\\,(){}[]").find(character) != std::string_view::npos;
    const int symbol = CMlEntities::GetSymbolId(static_cast<std::uint32_t>(static_cast<unsigned char>(character[0])));
    leaves.push_back({character, "\\C(" + std::string(mark ? "\\" : "") + character + ")",
                      symbol < 0 ? "" : "\\S(" + std::to_string(symbol) + ")", false});
  }
  for (const std::string& name : MathSpeechFunctionNames()) leaves.push_back({name, "\\C(" + name + ")", "", false});

  const st_export_param_mathspeech blanks{0, 1, 1, 0, 0, 0};
  for (const Leaf& leaf : leaves)
    for (const bool between : {false, true}) {
      if (between && leaf.takesOperand) continue;
      for (const auto& options : {kFactory, blanks}) {
        const auto content = [&](const std::string& leafText) {
          return "\\B{" + (between ? "\\C(a)" + leafText + "\\C(b)" : leafText) + "}";
        };
        std::string spoken;
        if (!ExportToMathSpeech(QxfText(content(leaf.qxf)), spoken, options) || spoken.empty()) {
          ADD_FAILURE() << leaf.words << " is not spoken";
          continue;
        }
        st_import_param target;
        target.speech = 1;
        std::string back;
        const std::string read =
            ImportFromMathSpeech(spoken, back, target) ? ContentBody(back) : "not read: " + LastMlError();
        EXPECT_TRUE(read == content(leaf.qxf) || (!leaf.same.empty() && read == content(leaf.same)))
            << leaf.words << " spoken \"" << spoken << "\" reads back " << read;
      }
    }
}

}  // namespace
