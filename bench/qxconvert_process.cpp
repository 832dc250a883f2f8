// The converter as a user runs it, a whole process each time: one small
// equation file, and the public formula suite as a folder of .tex files on
// one thread (per file, the whole run over the number of files), into MathML.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ExampleEquations.h"
#include "bench/FormulaSuiteFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Every formula of the suite as a .tex file, made once per process.
const fs::path& SuiteFolder() {
  static const bench::ScratchFolder folder{[] {
    const fs::path made = fs::temp_directory_path() / ("vorne-process-bench-" + std::to_string(::getpid()));
    bench::WriteFormulaSuite(made / "suite");
    return made;
  }()};
  return folder.path;
}

// Runs qxconvert with the arguments, its output streams closed; its exit status, or -1.
int RunConverter(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string program = VORNE_QXCONVERT;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void SmallFile(benchmark::State& state, const char* to) {
  const fs::path first = bench::ExampleEquationFiles().front();
  const fs::path output = SuiteFolder() / (std::string("small.") + to);
  for (auto _ : state)
    if (RunConverter({"--from", "qxf", "--to", to, first.string(), output.string()}) != 0) {
      state.SkipWithError("qxconvert failed");
      break;
    }
}

void SuiteFolderOneThread(benchmark::State& state) {
  const fs::path output = SuiteFolder() / "out";
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(SuiteFolder() / "suite"))
    files += entry.is_regular_file() ? 1 : 0;
  if (files == 0) {
    state.SkipWithError("formula suite not present");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(output);
    state.ResumeTiming();
    // Formulas the reader refuses end the run with status 1; the rest are written.
    if (RunConverter({"-j", "1", "--from", "latex", "--to", "mathml", (SuiteFolder() / "suite").string(),
                      output.string()}) < 0) {
      state.SkipWithError("qxconvert did not run");
      break;
    }
  }
  state.counters["files"] = static_cast<double>(files);
  state.counters["per_file"] = benchmark::Counter(
      static_cast<double>(files), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(SmallFile, mathml, "mathml")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SmallFile, latex, "latex")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SuiteFolderOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
