// QXF text to MathML, one benchmark per equation: every ".qxf" file of the
// examples folder when there is one, and a few built-in equations; and per
// formula over the public LaTeX formula suite, exporting the QXF texts its
// import made, as the editor saves them (neither is timed).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "app/document/EditorText.h"

namespace fs = std::filesystem;

namespace {

// The literals join into one string whose rows each end in a carriage return, the last one too, so
// that the closing brace added by QxfText stands on a line of its own.
const char* const kSettingRows =
    "\\SSNAME(Default Setting)\r"
    "\\STYLE(0,QXTimes, 0,2,0,2,0)\r\\STYLE(1,QXTimes, 0,2,0,2,0)\r\\STYLE(2,QXTimes, 2,2,0,2,0)\r"
    "\\STYLE(3,QXa Greek, 2,2,0,2,0)\r\\STYLE(4,QXa Greek, 0,2,0,2,0)\r\\STYLE(5,QXTimes, 1,2,0,2,0)\r"
    "\\STYLE(6,QXTimes, 0,2,0,2,0)\r\\STYLE(7,Times New Roman, 0,2,0,2,0)\r"
    "\\STYLE(8,Courier New, 0,2,0,2,0)\r\\STYLE(9,Times New Roman, 0,2,0,2,0)\r"
    "\\STYLE(10,QXTimes, 0,2,0,2,0)\r"
    "\\SIZE(0,2,12)\r\\SIZE(1,1,50)\r\\SIZE(2,1,35)\r\\SIZE(3,1,145)\r";

// Wraps a content body in the information and setting blocks, so the built-in equations differ
// only in their content. The body goes in as it is, without escaping, and its braces must balance.
std::string QxfText(const std::string& content) {
  return "\\INFORMATION\r{\r\\CREATOR(Quorvitex Vorne for InDesign Mac v9.6J)\r\\VERSION(7, 2, 3)\r}\r\r"
         "\\SETTING\r{\r" +
         std::string(kSettingRows) + "}\r\r\\CONTENT\r{\r" + content + "\r}\r";
}

// The name becomes the tail of the benchmark's name, behind "QxfToMathML/"; qxf is the whole text
// to export.
struct Equation {
  std::string name;
  std::string qxf;
};

// The last entry matters: it ends up at the back of the registered list and is the one that is
// also measured cold.
std::vector<Equation> BuiltInEquations() {
  return {
      {"builtin/fraction", QxfText("\\B{\\C(x)\\C(=)\\T(6){\\B{\\C(2)}\\B{\\C(1)}}}")},
      {"builtin/sum", QxfText("\\B{\\T(39,0){\\B{\\C(k)}\\B{\\C(0)}\\B{\\C(n)}\\L(450,1)}}")},
      {"builtin/integral", QxfText("\\B{\\T(32,0){\\B{\\C(f)}\\B{\\C(a)}\\B{\\C(b)}\\I(0,1)}}")},
      {"builtin/scripts", QxfText("\\B{\\C(x)\\T(16){\\B{\\C(i)}}\\T(17){\\B{\\C(2)}}\\C(+)\\T(11){\\B{\\C(y)}}}")},
  };
}

// Without an examples folder this returns an empty list: the error_code overload of is_directory
// reports the failure instead of throwing, and the built-in equations are then measured alone.
std::vector<Equation> ExampleEquations() {
  std::vector<Equation> equations;
  const fs::path examples = fs::path(VORNE_SOURCE_DIR) / "examples";
  std::error_code error;
  if (!fs::is_directory(examples, error)) return equations;
  for (const auto& entry : fs::recursive_directory_iterator(examples, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".qxf") continue;
    // Binary mode hands the bytes over unchanged, line ends included.
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // The path relative to the folder keeps files of the same name in different subfolders apart,
    // as in "examples/a/x.qxf" and "examples/b/x.qxf".
    equations.push_back({"examples/" + fs::relative(entry.path(), examples).string(), text.str()});
  }
  // A directory is walked in no specified order; sorting by name keeps the benchmarks in the same
  // order from run to run.
  std::sort(equations.begin(), equations.end(), [](const Equation& a, const Equation& b) { return a.name < b.name; });
  return equations;
}

// The XML library is set up by every document and torn down with the last
// one; a caller converting many equations holds one document so that the
// set-up is paid once. "cold" measures a lone conversion.
void ExportOne(benchmark::State& state, const std::string& qxf, bool keepLibrary) {
  std::unique_ptr<CMlXMLDocument> library;
  if (keepLibrary) library = std::make_unique<CMlXMLDocument>();
  const st_export_param param;
  std::string out;
  for (auto _ : state) {
    // Declared inside the loop, so that each export starts with empty strings, while out is kept
    // and can reuse its memory.
    std::string comment, qxfAnnotation, texAnnotation;
    if (!ExportToMathML(qxf, out, param, comment, qxfAnnotation, texAnnotation)) {
      state.SkipWithError("the export failed");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  // Counts the bytes of QXF read, not of MathML written: 1,000 passes over a text of 2,000 bytes
  // are 2,000,000 bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(qxf.size()));
}

std::vector<std::string> SuiteQxfTexts() {
  std::vector<std::string> texts;
  std::ifstream in(VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv");
  std::string line, qxf, handedBack;
  bool rewrapped = false;
  const st_import_param param;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    // Skips blank lines, lines starting with '#' and lines without a tab. The formula is all that
    // follows the first tab, so any later tab stays part of it.
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    // The editor's step runs only if the import succeeded, and it replaces the imported text in
    // qxf with the saved one. A formula that fails either step is left out, so the figures below
    // cover only those that passed both.
    if (ImportFromLatex(line.substr(tab + 1), qxf, param, rewrapped, handedBack) &&
        qxconvert::ImportedEditorText(qxf, param, "imported", qxf))
      texts.push_back(qxf);
  }
  return texts;
}

void SuiteToMathML(benchmark::State& state) {
  const std::vector<std::string> texts = SuiteQxfTexts();
  if (texts.empty()) {
    state.SkipWithError("formula suite not present");
    return;
  }
  // Held for the whole run, so that the XML library's set-up is not paid again for each formula.
  const CMlXMLDocument keepLibrary;
  const st_export_param param;
  std::string out, comment, qxfAnnotation, texAnnotation;
  std::size_t exported = 0;
  for (auto _ : state) {
    // Starts again in each pass, so the counter reports the texts exported in one pass and not a
    // sum over all passes.
    exported = 0;
    for (const std::string& qxf : texts) {
      if (ExportToMathML(qxf, out, param, comment, qxfAnnotation, texAnnotation)) ++exported;
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["exported"] = static_cast<double>(exported);
  // Every text counts as an item, also one whose export failed, since its time was spent as well.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
  // Seconds per formula (the inverse of the formula rate), printed with its prefix.
  state.counters["per_expression"] = benchmark::Counter(
      static_cast<double>(texts.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Initialising this constant registers the benchmarks, as their names depend on the files found at
// run time. The suite's formulas are read only when its benchmark runs.
const bool kRegistered = [] {
  benchmark::RegisterBenchmark("QxfToMathML/suite", SuiteToMathML)->Unit(benchmark::kMillisecond);
  std::vector<Equation> equations = ExampleEquations();
  // The built-in equations are added last and are always there, so back() below is valid even
  // without examples and the cold run measures the same equation either way.
  for (Equation& builtIn : BuiltInEquations()) equations.push_back(std::move(builtIn));
  // Each lambda captures its own copy of the text, because the benchmarks run after this list has
  // been destroyed.
  for (const Equation& equation : equations)
    benchmark::RegisterBenchmark(("QxfToMathML/" + equation.name).c_str(),
                                 [qxf = equation.qxf](benchmark::State& state) { ExportOne(state, qxf, true); });
  benchmark::RegisterBenchmark(("QxfToMathML/cold/" + equations.back().name).c_str(),
                               [qxf = equations.back().qxf](benchmark::State& state) { ExportOne(state, qxf, false); });
  return true;
}();

}  // namespace
