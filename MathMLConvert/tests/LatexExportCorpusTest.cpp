// The LaTeX export over the public LaTeX corpus and the example equations:
// reading its own output back gives the same equation, and pdflatex compiles
// every export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tables/EntityRows.h"
#include "MathMLConvert/tests/LatexExportSupport.h"
#include "MathMLConvert/tests/LatexExportTestSupport.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "platform/tests/MissingTool.h"

using namespace latex_export_test;

namespace {

// Formulas whose QXF text came back the same when this figure was taken;
// fewer means the export or the import got worse. The Greek letters of
// letters/greek-1 do not come back: LaTeX has no \omicron, so the export
// writes the letter o, which reads back as a letter, not as the symbol.
// Formulas holding "$...$" inside braces ("\ce{$A$ ...}") and "\rlap x"
// were once read as a fragment that came back unchanged; read whole, with
// a command the reader does not know, they no longer do.
constexpr int kRecordedSameAfterRoundTrip = 107;
constexpr int kRecordedCleanSameAfterRoundTrip = 90;

bool Verbose() { return std::getenv("VORNE_LATEX_EXPORT_VERBOSE") != nullptr; }

}  // namespace

TEST(LatexExportCorpus, RoundTripKeepsTheEquation) {
  const std::vector<CorpusFormula> corpus = LoadCorpus();
  if (corpus.empty()) VORNE_SKIP_FOR_MISSING_TOOL("fixture not present");
  const st_export_param_ltx param =
      ExportOptions(vorne::latex::kModeBodyOnly, vorne::latex::kPackageAms | vorne::latex::kPackageColor);
  int imported = 0, same = 0, clean = 0, cleanSame = 0;
  for (const CorpusFormula& formula : corpus) {
    std::string first, latex, second;
    if (!ImportForExport(formula.latex, first)) continue;
    // A formula the import read only with warnings holds commands written
    // as their names, which the export writes as text.
    const bool readCleanly = CMlSingleton<CMlWarning>::GetInstance()->Records().empty();
    ++imported;
    clean += readCleanly;
    if (!Export(first, param, latex)) {
      ADD_FAILURE() << "export failed: " << formula.source;
      continue;
    }
    if (ImportForExport(latex, second) && ContentOf(first) == ContentOf(second)) {
      ++same;
      cleanSame += readCleanly;
    } else if (Verbose()) {
      std::printf("DIFF%s %s\n  in:  %s\n  out: %s  qxf1: %s\n  qxf2: %s\n", readCleanly ? " CLEAN" : "",
                  formula.source.c_str(), formula.latex.c_str(), latex.c_str(), ContentOf(first).c_str(),
                  ContentOf(second).c_str());
    }
  }
  std::printf(
      "LaTeX round trip: %d of %d imported formulas give the same QXF content; %d of the %d read "
      "without warnings\n",
      same, imported, cleanSame, clean);
  EXPECT_GE(same, kRecordedSameAfterRoundTrip);
  EXPECT_GE(cleanSame, kRecordedCleanSameAfterRoundTrip);
}

namespace {

// The packages the compiled document loads: those of a TeX installation's
// basic and recommended sets that go together.
constexpr std::uint32_t kCompiledPackages = vorne::latex::kPackageAms | vorne::latex::kPackageColor |
                                            vorne::latex::kPackageLatexSym | vorne::latex::kPackageTextComp;

// Exports that pdflatex does not compile, with the reason.
struct KnownFailure {
  const char* source;
  const char* reason;
};
// clang-format off
constexpr KnownFailure kKnownFailures[] = {
    {"colors/definecolor-1", "a CJK character, which needs a CJK set-up of LaTeX"},
};
// clang-format on

bool IsKnownFailure(const std::string& source) {
  for (const KnownFailure& known : kKnownFailures)
    if (source.rfind(known.source, 0) == 0) return true;
  return false;
}

struct Placed {
  std::string source;
  int firstLine;
  int lastLine;
};

int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

std::vector<std::pair<std::string, std::string>> ExampleEquations() {
  std::vector<std::pair<std::string, std::string>> equations;
  const std::filesystem::path folder = std::filesystem::path(VORNE_SOURCE_DIR) / "examples";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".qxf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    equations.emplace_back(file.filename().string(), text.str());
  }
  return equations;
}

}  // namespace

TEST(LatexExportCorpus, PdflatexCompilesEveryExport) {
  if (!HavePdflatex()) VORNE_SKIP_FOR_MISSING_TOOL("pdflatex not installed");
  // Every example equation and every formula of the corpus, in LaTeX and in
  // AMS-LaTeX, each as a displayed equation of one document.
  std::vector<std::pair<std::string, std::string>> equations = ExampleEquations();
  for (const CorpusFormula& formula : LoadCorpus()) {
    std::string qxf;
    if (ImportForExport(formula.latex, qxf)) equations.emplace_back(formula.source, qxf);
  }
  std::string document =
      "\\documentclass{article}\n\\usepackage{amsmath}\n\\usepackage{amssymb}\n"
      "\\usepackage{color}\n\\usepackage{latexsym}\n\\usepackage{textcomp}\n"
      "\\begin{document}\n";
  std::vector<Placed> placed;
  for (const auto& [source, qxf] : equations) {
    for (int mode : {vorne::latex::kModeLatex, vorne::latex::kModeAmsLatex}) {
      st_export_param_ltx param = ExportOptions(mode, kCompiledPackages);
      param.delimiter = 1;
      param.warningComments = vorne::latex::kWarningCommentsOn;
      std::string latex;
      ASSERT_TRUE(Export(qxf, param, latex)) << source;
      const int first = CountLines(document) + 1;
      document += latex;
      placed.push_back({source + " mode " + std::to_string(mode), first, CountLines(document)});
    }
  }
  document += "\\end{document}\n";

  const PdflatexResult result = RunPdflatex(document);
  EXPECT_TRUE(result.pdfWritten);
  for (const auto& [line, message] : result.errors) {
    std::string where = "the frame";
    for (const Placed& equation : placed)
      if (line >= equation.firstLine && line <= equation.lastLine) where = equation.source;
    if (!IsKnownFailure(where)) ADD_FAILURE() << where << ": " << message;
  }
}

namespace {

// Above the highest id of the symbol table; ids without a row write nothing.
constexpr int kSymbolIdsTried = 1024;

// A document that sets each leaf in its own formula on its own line, with
// the name of each line's leaf.
struct LeafDocument {
  std::string text;
  std::map<int, std::string> leafOfLine;
  void Add(const std::string& name, const std::string& latex) {
    if (latex.empty()) return;
    text += "$x " + latex + " y$\\par\n";
    leafOfLine[CountLines(text)] = name;
  }
};

}  // namespace

// Every symbol and every function name the editor knows is written only with
// commands that LaTeX and the packages the options allow define.
TEST(LatexExportCorpus, PdflatexKnowsEverySymbolAndFunctionName) {
  if (!HavePdflatex()) VORNE_SKIP_FOR_MISSING_TOOL("pdflatex not installed");
  LeafDocument doc;
  doc.text =
      "\\documentclass{article}\n\\usepackage{amsmath}\n\\usepackage{amssymb}\n"
      "\\usepackage{color}\n\\usepackage{latexsym}\n\\usepackage{textcomp}\n"
      "\\begin{document}\n";
  for (int mode : {vorne::latex::kModeLatex, vorne::latex::kModeAmsLatex}) {
    const st_export_param_ltx param = Options(mode, kCompiledPackages);
    for (int id = 0; id < kSymbolIdsTried; ++id)
      doc.Add("symbol " + std::to_string(id), WriteNode(new CMlSymbol(id, 0), param).latex);
  }
  // Function names with and without amsmath, whose operator names differ.
  for (std::uint32_t packages : {kCompiledPackages, kCompiledPackages & ~vorne::latex::kPackageAms}) {
    const st_export_param_ltx param = Options(vorne::latex::kModeLatex, packages);
    for (const char* name : vorne::convert_tables::FunctionNameTable) {
      auto* run = new CMlCharacter(name, false, 0);
      CMlAttribute upright = PresentAttribute();
      upright.m_dSize = 12;
      upright.m_iFace = 0;
      run->SetAttribute(upright);
      doc.Add(std::string("function name ") + name, WriteNode(run, param).latex);
    }
  }
  doc.text += "\\end{document}\n";
  const PdflatexResult result = RunPdflatex(doc.text);
  EXPECT_TRUE(result.pdfWritten);
  for (const auto& [line, message] : result.errors) {
    const auto leaf = doc.leafOfLine.find(line);
    ADD_FAILURE() << (leaf == doc.leafOfLine.end() ? std::string("the frame") : leaf->second) << ": " << message;
  }
}
