// Peak memory of laying out and drawing an equation, per 1,000 symbols: one
// row of N characters is loaded, laid out and drawn for each size, largest
// last, and the growth of the process's peak resident size is divided out.
// ("peak_kb_per_1000_symbols"; the first size also carries the fixed cost of
// the fonts and tables, so the larger sizes give the figure.)
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "app/render/EquationRender.h"

namespace {

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // kilobytes on Linux
}

std::string RowOf(std::int64_t symbols) {
  std::string run;
  for (std::int64_t i = 0; i < symbols; ++i) run += (i % 2 == 0) ? 'x' : '+';
  return "\\INFORMATION{\\CREATOR(Quorvitex Vorne for InDesign Mac v9.6J)\\VERSION(7, 2, 3)}\\SETTING{}"
         "\\CONTENT{\\B{\\C(" +
         run + ")}}";
}

void LayOutAndDraw(benchmark::State& state) {
  static const bool prepared = (vorne::PrepareEquationTables(), true);
  (void)prepared;
  const std::int64_t symbols = state.range(0);
  const std::string text = RowOf(symbols);
  const long before = PeakKilobytes();
  for (auto _ : state) {
    vorne::RenderedEquation rendered = vorne::RenderEquationText(text, vorne::kMinRenderRate);
    if (!rendered.image) {
      state.SkipWithError(rendered.error.c_str());
      return;
    }
    benchmark::DoNotOptimize(rendered.image.get());
  }
  state.counters["peak_kb_per_1000_symbols"] =
      static_cast<double>(PeakKilobytes() - before) * 1000.0 / static_cast<double>(symbols);
  state.SetItemsProcessed(state.iterations() * symbols);
}
// The lowest view rate keeps the picture within a drawable width.
// A row much past 10,000 characters is wider than the largest drawable picture.
BENCHMARK(LayOutAndDraw)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
