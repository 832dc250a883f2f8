// Equation text to image: read, lay out and draw each example equation.
#include "app/render/EquationRender.h"

#include <benchmark/benchmark.h>

#include "bench/ExampleEquations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void RenderExample(benchmark::State& state, const std::filesystem::path& path) {
  const std::string qxf = bench::ReadWholeFile(path);
  // Prepared before the loop, so the first timed pass does not carry this work. Each pass then
  // starts again from the text.
  vorne::PrepareEquationTables();
  for (auto _ : state) {
    vorne::RenderedEquation r = vorne::RenderEquationText(qxf, 300);
    if (!r.image) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.image);
  }
}

// The initialiser runs before main, so the examples are registered by the time the benchmarks
// start; the path is copied into each lambda, which outlives the loop.
const bool kRegistered = [] {
  for (const auto& path : bench::ExampleEquationFiles())
    benchmark::RegisterBenchmark(("RenderExample/" + path.stem().string()).c_str(),
                                 [path](benchmark::State& s) { RenderExample(s, path); });
  return true;
}();

}  // namespace
