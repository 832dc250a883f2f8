// Equation text to image: read, lay out and draw each example equation.
#include "app/render/EquationRender.h"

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

void RenderExample(benchmark::State& state, const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string qxf = text.str();
  vorne::PrepareEquationTables();
  for (auto _ : state) {
    vorne::RenderedEquation r = vorne::RenderEquationText(qxf, 300);
    if (!r.image) state.SkipWithError(r.error.c_str());
    benchmark::DoNotOptimize(r.image);
  }
}

const bool kRegistered = [] {
  for (const auto& path : Examples())
    benchmark::RegisterBenchmark(("RenderExample/" + path.stem().string()).c_str(),
                                 [path](benchmark::State& s) { RenderExample(s, path); });
  return true;
}();

}  // namespace
