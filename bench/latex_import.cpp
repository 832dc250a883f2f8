// LaTeX to QXF per formula over the public formula suite. Formulas the
// import refuses are skipped and counted.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "MathMLConvert/Convert.h"

namespace {

std::vector<std::string> LoadFormulas() {
  std::vector<std::string> formulas;
  std::ifstream in(VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv");
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    formulas.push_back(line.substr(tab + 1));
  }
  return formulas;
}

void LatexToQxf(benchmark::State& state) {
  const std::vector<std::string> formulas = LoadFormulas();
  if (formulas.empty()) {
    state.SkipWithError("formula suite not present");
    return;
  }
  st_import_param param;
  std::string qxf, handedBack;
  bool rewrapped = false;
  std::size_t imported = 0, skipped = 0;
  for (auto _ : state) {
    imported = skipped = 0;
    for (const std::string& formula : formulas) {
      if (ImportFromLatex(formula, qxf, param, rewrapped, handedBack)) ++imported;
      else ++skipped;
      benchmark::DoNotOptimize(qxf.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * formulas.size()));
  state.counters["imported"] = static_cast<double>(imported);
  state.counters["skipped"] = static_cast<double>(skipped);
}
BENCHMARK(LatexToQxf)->Unit(benchmark::kMillisecond);

}  // namespace
