// Spoken-math text to QXF, per formula: the public formula suite written as
// spoken text with the editor's factory options, then read back. The symbol
// lookup the reader makes at every word is measured alone too, over the
// spoken words of every row of the symbol table.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "app/document/EditorText.h"

namespace {

using vorne::convert_tables::SymbolTable;

std::vector<std::string> SpokenSuite() {
  std::vector<std::string> spoken;
  std::ifstream in(VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv");
  // The editor's factory options of spoken math, as qxconvert writes it.
  const st_export_param_mathspeech options{0, 1, 1, 0, 0, 1};
  st_import_param latex;
  std::string line, qxf, saved, text, handedBack;
  bool rewrapped = false;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    // Written from the text the editor saves of the import, as qxconvert writes it.
    if (ImportFromLatex(line.substr(tab + 1), qxf, latex, rewrapped, handedBack) &&
        qxconvert::ImportedEditorText(qxf, latex, "suite", saved) && ExportToMathSpeech(saved, text, options) &&
        !text.empty())
      spoken.push_back(text);
  }
  return spoken;
}

void SpokenToQxf(benchmark::State& state) {
  const std::vector<std::string> texts = SpokenSuite();
  if (texts.empty()) {
    state.SkipWithError("formula suite not present");
    return;
  }
  st_import_param param;
  param.speech = 1;  // every character taken, as the editor opens a spoken-math file
  std::string qxf;
  std::size_t read = 0;
  for (auto _ : state) {
    read = 0;
    for (const std::string& text : texts) {
      read += ImportFromMathSpeech(text, qxf, param) ? 1 : 0;
      benchmark::DoNotOptimize(qxf.data());
    }
  }
  state.counters["formulas"] = static_cast<double>(texts.size());
  state.counters["read"] = static_cast<double>(read);
  state.counters["per_formula"] = benchmark::Counter(
      static_cast<double>(texts.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SpokenToQxf)->Unit(benchmark::kMillisecond);

void SymbolBySpokenWords(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const CMlEntityRow& row : SymbolTable)
    if (std::strcmp(row.spoken, "?") != 0) texts.push_back(std::string(row.spoken) + " x");
  std::string matched;
  for (auto _ : state)
    for (const std::string& text : texts) benchmark::DoNotOptimize(CMlEntities::GetSymbolIdByMathSpeech(text, matched));
  state.counters["per_lookup"] = benchmark::Counter(
      static_cast<double>(texts.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SymbolBySpokenWords)->Unit(benchmark::kMicrosecond);

}  // namespace
