// Equation text to an SVG document that carries the equation, for each
// example equation and, per formula, over the public LaTeX formula suite
// imported beforehand; the PNG of the same formulas beside it.
#include "MathMLConvert/Convert.h"
#include "app/picture/PictureExport.h"
#include "app/render/EquationRender.h"
#include "export/svg/SvgFile.h"
#include "platform/core/HeapTuning.h"

#include <benchmark/benchmark.h>

#include "bench/ExampleEquations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The suite's formulas that import, as equation texts.
const std::vector<std::string>& SuiteEquations() {
  // The static initialiser runs once per process, on the first call. Both suite benchmarks share
  // that one import, and since OverSuite asks for the list before its loop, neither times it. If
  // the file cannot be opened, the first getline fails and the list stays empty.
  static const std::vector<std::string> equations = [] {
    std::vector<std::string> out;
    std::ifstream in(VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv");
    const st_import_param param;
    std::string line, qxf, handedBack;
    bool rewrapped = false;
    while (std::getline(in, line)) {
      const std::size_t tab = line.find('\t');
      if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
      // The text behind the first tab is the formula. A refused formula is left out, so the list
      // can be shorter than the file.
      if (ImportFromLatex(line.substr(tab + 1), qxf, param, rewrapped, handedBack)) out.push_back(qxf);
    }
    return out;
  }();
  return equations;
}

void QxfToSvg(benchmark::State& state, const std::filesystem::path& path) {
  // Reading the file and preparing the tables come before the loop, so the timing holds only the
  // conversion from text to SVG.
  const std::string qxf = bench::ReadWholeFile(path);
  vorne::PrepareEquationTables();
  const svg::SvgOptions options;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    std::string svg = svg::SvgOfEquationText(qxf, options, error);
    if (svg.empty()) {
      state.SkipWithError(error.c_str());
      // SkipWithError does not leave the loop by itself, hence the break.
      break;
    }
    bytes = svg.size();
    benchmark::DoNotOptimize(svg);
  }
  state.counters["svg_bytes"] = static_cast<double>(bytes);
}

// Each suite formula in turn; "per_formula" is the time per formula, and
// "failed" counts the formulas whose file could not be made.
template <typename Convert>
void OverSuite(benchmark::State& state, Convert convert) {
  const std::vector<std::string>& equations = SuiteEquations();
  if (equations.empty()) {
    state.SkipWithError("formula suite not present");
    return;
  }
  vorne::PrepareEquationTables();
  std::size_t failed = 0;
  for (auto _ : state) {
    // Reset on every pass, so the counter gives the failures of one pass and not their sum over
    // all iterations.
    failed = 0;
    for (const std::string& qxf : equations)
      if (!convert(qxf)) ++failed;
  }
  state.counters["formulas"] = static_cast<double>(equations.size());
  state.counters["failed"] = static_cast<double>(failed);
  // The rate is formulas times iterations over time, then inverted: 200 formulas in 10 iterations
  // taking 4 s give 500 per second, shown as 0.002 s.
  state.counters["per_formula"] =
      benchmark::Counter(static_cast<double>(equations.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void SuiteQxfToSvg(benchmark::State& state) {
  const svg::SvgOptions options;
  OverSuite(state, [&](const std::string& qxf) {
    std::string error;
    std::string svg = svg::SvgOfEquationText(qxf, options, error);
    benchmark::DoNotOptimize(svg);
    // An empty string is the sign of failure, which OverSuite counts without ending the run.
    return !svg.empty();
  });
}
BENCHMARK(SuiteQxfToSvg)->Unit(benchmark::kMillisecond);

void SuiteQxfToPng(benchmark::State& state) {
  const picture::PictureOptions options = picture::FactorySaveAsOptions(vorne::kDefaultRenderRate);
  OverSuite(state, [&](const std::string& qxf) {
    std::string error;
    std::optional<std::string> png = picture::EquationPictureFileBytes(qxf, picture::PictureKind::kPng, options, error);
    benchmark::DoNotOptimize(png);
    return png.has_value();
  });
}
BENCHMARK(SuiteQxfToPng)->Unit(benchmark::kMillisecond);

// Initialising this constant registers the benchmarks before main runs them. Each lambda captures
// its path by value, because it is called long after the loop variable is gone.
const bool kRegistered = [] {
  vorne::KeepFreedMemoryForReuse();
  for (const auto& path : bench::ExampleEquationFiles())
    benchmark::RegisterBenchmark(("QxfToSvg/" + path.stem().string()).c_str(),
                                 [path](benchmark::State& s) { QxfToSvg(s, path); });
  return true;
}();

}  // namespace
