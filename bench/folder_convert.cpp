// Folder conversion on 1, 2, 4 and every core: the batch run over a folder
// holding the example equations and the public formula suite (one .tex file
// per formula), into MathML and into PNG. Wall time per run; the scaling is
// the time at one thread over the time at N.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/batch/BatchConvert.h"
#include "app/render/EquationRender.h"
#include "bench/ExampleEquations.h"
#include "bench/FormulaSuiteFiles.h"
#include "model/CPref.h"
#include "platform/core/OrderedWork.h"

namespace {

namespace fs = std::filesystem;

// The source folder, made once per process: every formula of the suite as a
// .tex file and every example equation.
const fs::path& SourceFolder() {
  static const bench::ScratchFolder folder{[] {
    // The run converts with the program's defaults: the factory ones here.
    vorne::PrepareEquationTables();
    const fs::path made = fs::temp_directory_path() / ("vorne-folder-bench-" + std::to_string(::getpid()));
    bench::WriteFormulaSuite(made);
    for (const fs::path& example : bench::ExampleEquationFiles()) fs::copy_file(example, made / example.filename());
    return made;
  }()};
  return folder.path;
}

void FolderConversion(benchmark::State& state, const char* type) {
  const unsigned jobs = state.range(0) == 0 ? vorne::AvailableCores() : static_cast<unsigned>(state.range(0));
  const fs::path out = SourceFolder().string() + "-out";
  CPref::GetDefault().m_Naming[kNamingBatchConvert].m_UseLocation = 1;
  batch::BatchConvert run;
  run.CollectItem(SourceFolder().string());
  batch::BatchConvert::RunCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    batch::BatchConvert::ConvertParam param;
    param.saveType = vorne::FourCharCodeFromText(type);
    param.locationPath = out.string();
    counts = run.DoConvert(param, jobs);
  }
  fs::remove_all(out);
  state.counters["threads"] = jobs;
  state.counters["files"] = static_cast<double>(counts.tried);
  state.counters["converted"] = static_cast<double>(counts.converted);
  state.counters["per_file"] = benchmark::Counter(
      static_cast<double>(counts.tried), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FolderToMathML(benchmark::State& state) { FolderConversion(state, "MML "); }
void FolderToPng(benchmark::State& state) { FolderConversion(state, "PNGf"); }

// 0 stands for every core.
BENCHMARK(FolderToMathML)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FolderToPng)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
