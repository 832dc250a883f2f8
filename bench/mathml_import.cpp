// MathML to QXF per formula over the public MathML corpora (the MathML two
// LaTeX-to-MathML tools write for the formula suite). Formulas the import
// refuses are counted; the time per expression ("per_expression") is over
// every formula of the corpus.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

namespace {

std::vector<std::string> LoadFormulas(const std::string& tool) {
  std::vector<std::string> formulas;
  std::ifstream in(std::string(VORNE_FIXTURES_DIR) + "/mathml/" + tool + ".tsv");
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos || tab + 1 == line.size()) continue;
    formulas.push_back(line.substr(tab + 1));
  }
  return formulas;
}

void MathMLToQxf(benchmark::State& state, const std::string& tool) {
  const std::vector<std::string> formulas = LoadFormulas(tool);
  if (formulas.empty()) {
    state.SkipWithError("MathML corpus not present");
    return;
  }
  // The XML library is set up once, as for a caller converting many formulas.
  const CMlXMLDocument keepLibrary;
  const st_import_param param;
  std::string qxf;
  std::size_t imported = 0, refused = 0;
  for (auto _ : state) {
    imported = refused = 0;
    for (const std::string& formula : formulas) {
      if (ImportFromMathML(formula, qxf, param))
        ++imported;
      else
        ++refused;
      benchmark::DoNotOptimize(qxf.data());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * formulas.size()));
  state.counters["imported"] = static_cast<double>(imported);
  state.counters["refused"] = static_cast<double>(refused);
  // Seconds per formula (the inverse of the formula rate), printed with its prefix.
  state.counters["per_expression"] =
      benchmark::Counter(static_cast<double>(formulas.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(MathMLToQxf, temml, std::string("temml"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MathMLToQxf, mathjax, std::string("mathjax"))->Unit(benchmark::kMillisecond);

// A formula that names an entity reads the MathML DTD with it.
void MathMLWithEntityToQxf(benchmark::State& state) {
  const CMlXMLDocument keepLibrary;
  const st_import_param param;
  const std::string formula = "<math><mi>&alpha;</mi><mo>&rarr;</mo><mi>&beta;</mi></math>";
  std::string qxf;
  for (auto _ : state) {
    ImportFromMathML(formula, qxf, param);
    benchmark::DoNotOptimize(qxf.data());
  }
}
BENCHMARK(MathMLWithEntityToQxf)->Unit(benchmark::kMillisecond);

}  // namespace
