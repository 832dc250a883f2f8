// Equation to EPS: each example equation, already read and laid out, written
// as an EPS text (laid out again at the export rate and back, as every export does).
#include "app/render/EquationRender.h"
#include "export/eps/EpsFile.h"
#include "export/eps/EpsWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> Examples() {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VORNE_SOURCE_DIR) / "examples"))
    if (entry.path().extension() == ".qxf") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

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
  for (const auto& path : Examples())
    benchmark::RegisterBenchmark(("EpsOfExample/" + path.stem().string()).c_str(),
                                 [path](benchmark::State& s) { EpsOfExample(s, path); });
  return true;
}();

}  // namespace
