// Extraction of the equations of a Word package of 100, 1,000 and 10,000
// objects (each a copy of the first object of the public sample document):
// the time per object should stay flat as the document grows, the whole
// extraction linear in the document's size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <list>
#include <string>

#include "app/tests/ManyObjectDocx.h"
#include "app/word/CWDReport.h"
#include "app/word/ExtractOleObjectFromWord.h"

namespace {

namespace fs = std::filesystem;

void WordExtraction(benchmark::State& state) {
  const std::string object = vorne::test::FirstEmbeddedObject(VORNE_FIXTURES_DIR "/word/equations.docx");
  if (object.empty()) {
    state.SkipWithError("the Word fixtures are not present");
    return;
  }
  const int objects = static_cast<int>(state.range(0));
  const fs::path folder = fs::temp_directory_path() / ("vorne-word-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path package = folder / "many.docx";
  if (!vorne::test::WriteManyObjectDocx(package, object, {objects, objects / 2, {}})) {
    state.SkipWithError("the package cannot be written");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(folder / "out");
    state.ResumeTiming();
    CWDReport report(false);
    std::list<std::string> files;
    ExtractOleObjectFromWord(package.string(), (folder / "out").string(), (folder / "img").string(), "doc", false,
                             false, &report, &files);
    benchmark::DoNotOptimize(files.size());
  }
  state.SetItemsProcessed(state.iterations() * objects);
  fs::remove_all(folder);
}

BENCHMARK(WordExtraction)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
