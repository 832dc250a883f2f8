// Equation to EPS: each example equation, already read and laid out, written
// as an EPS text (laid out again at the export rate and back, as every export does).
#include "app/render/EquationRender.h"
#include "export/eps/EpsFile.h"
#include "export/eps/EpsWriter.h"

#include <benchmark/benchmark.h>

#include "bench/ExampleEquations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void EpsOfExample(benchmark::State& state, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  vorne::PrepareEquationTables();
  std::string error;
  std::unique_ptr<CEqn> eqn = eps::LoadEquationText(text.str(), error);
  if (!eqn) {
    state.SkipWithError(error.c_str());
    return;
  }
  eps::EpsSettings settings;
  settings.mode = eps::kEpsColourMode;
  for (auto _ : state) {
    std::optional<std::string> eps = eps::epsf_save_file(eqn.get(), settings);
    if (!eps) state.SkipWithError("no EPS");
    benchmark::DoNotOptimize(eps);
  }
}

const bool kRegistered = [] {
  for (const auto& path : bench::ExampleEquationFiles())
    benchmark::RegisterBenchmark(("EpsOfExample/" + path.stem().string()).c_str(),
                                 [path](benchmark::State& s) { EpsOfExample(s, path); });
  return true;
}();

}  // namespace
