// Equation text to a PNG file that carries the equation: read, lay out, make
// the picture, encode it with its text chunk, for each example equation, as
// qxrender and the batch conversion write it (transparent, with its
// resolution, at the default view rate), and all of them in turn for the
// mean per example.
#include "app/picture/PictureExport.h"
#include "app/render/EquationRender.h"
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

void QxfToPng(benchmark::State& state, const std::filesystem::path& path) {
  const std::string qxf = bench::ReadWholeFile(path);
  vorne::PrepareEquationTables();
  const picture::PictureOptions options = picture::FactorySaveAsOptions(vorne::kDefaultRenderRate);
  // One picture before the timing: the first equation would otherwise carry
  // the loading of the fonts and the tables into its figure.
  std::string warmUpError;
  (void)picture::EquationPictureFileBytes(qxf, picture::PictureKind::kPng, options, warmUpError);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    std::optional<std::string> png = picture::EquationPictureFileBytes(qxf, picture::PictureKind::kPng, options, error);
    if (!png) {
      state.SkipWithError(error.empty() ? "the PNG cannot be encoded" : error.c_str());
      break;
    }
    bytes = png->size();
    benchmark::DoNotOptimize(png);
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}

// Every example in turn: "per_example" is the mean time of one example's
// PNG, the figure held to at most 200 us on a quiet machine.
void QxfToPngOverExamples(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const auto& path : bench::ExampleEquationFiles()) texts.push_back(bench::ReadWholeFile(path));
  vorne::PrepareEquationTables();
  const picture::PictureOptions options = picture::FactorySaveAsOptions(vorne::kDefaultRenderRate);
  const auto pngOf = [&options](const std::string& qxf) {
    std::string error;
    return picture::EquationPictureFileBytes(qxf, picture::PictureKind::kPng, options, error);
  };
  for (const std::string& qxf : texts) (void)pngOf(qxf);  // the fonts and tables loaded before the timing
  for (auto _ : state)
    for (const std::string& qxf : texts) {
      std::optional<std::string> png = pngOf(qxf);
      if (!png) {
        state.SkipWithError("an example's PNG cannot be encoded");
        return;
      }
      benchmark::DoNotOptimize(png);
    }
  state.counters["examples"] = static_cast<double>(texts.size());
  state.counters["per_example"] = benchmark::Counter(
      static_cast<double>(texts.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel("target: per_example at most 200 us");
}

const bool kRegistered = [] {
  vorne::KeepFreedMemoryForReuse();
  benchmark::RegisterBenchmark("QxfToPng/every-example", QxfToPngOverExamples);
  for (const auto& path : bench::ExampleEquationFiles())
    benchmark::RegisterBenchmark(("QxfToPng/" + path.stem().string()).c_str(),
                                 [path](benchmark::State& s) { QxfToPng(s, path); });
  return true;
}();

}  // namespace
