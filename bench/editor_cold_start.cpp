// The editor's cold start, from nothing (a private session bus, a fresh home
// with no caches or preferences of its own, drawing offscreen), two ways:
//
// ColdDocumentWindow: `vorne FILE` as a user starts it, until its document
// window is usable: the launch until the editor answers a Raise on the bus,
// which it does once its event loop has handled the opening of the file.
// Target: 0.5 s.
//
// ColdNewEquation: a New Equation as a page-layout user meets it, the editor
// started as the plug-in starts it until it answers its first request.
// Reported per start: "on_bus_s", from the launch until the editor owns its
// bus name (the plug-in's request goes out then), and the benchmark's time,
// from the launch until the answer to a request that needs no typing (a
// style set applied to an equation) has come back. Target: 1 s.
//
// The fresh home holds one choice: the program's fonts used in the editor
// only, as a user who answered the once-per-run offer to install them has
// it; a start that waits for that answer would time the benchmark's reply.
//
// Each row also gives "cpu_s", the processor time the editor used until
// then (all its threads): steadier than the wall time on a busy machine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/ExampleEquations.h"
#include "platform/link/LinkProtocol.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The bus daemon's address is looked for this often while it starts.
constexpr std::chrono::milliseconds kPollEvery{20};
// A start that takes longer than this counts as failed.
constexpr std::chrono::seconds kStartLimit{120};
// The remembered answer to the offer to install the program's fonts.
constexpr char kFontsUsedHereOnlyFile[] = "Fonts used in Vorne only";
// The targets the rows are shown beside, in seconds.
constexpr double kDocumentWindowTarget = 0.5;
constexpr double kPluginStartTarget = 1.0;

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const std::string& setting : settings) replaced |= setting.substr(0, setting.find('=')) == name;
    if (!replaced) env.push_back(text);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  return env;
}

// Starts the program; its process id, or nothing. Its output goes to
// /dev/null unless `output` names a file.
std::optional<pid_t> Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& env,
                           const char* output = "/dev/null") {
  std::vector<std::string> args = arguments, envCopy = env;
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : envCopy) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The processor time a running process has used so far, all its threads:
// the 14th and 15th fields of /proc/PID/stat, in clock ticks.
double ProcessorSeconds(pid_t process) {
  std::ifstream in("/proc/" + std::to_string(process) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold spaces: count fields after it.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  // Fields 3 to 13 come before utime (14) and stime (15).
  for (int number = 3; number <= 15 && fields >> field; ++number)
    if (number >= 14) ticks += std::stod(field);
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A session bus of its own: dbus-daemon prints its address, then its id.
struct PrivateBus {
  pid_t daemon = 0;
  std::string address;
  explicit PrivateBus(const fs::path& folder) {
    const fs::path printed = folder / "bus.txt";
    std::optional<pid_t> pid =
        Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, EnvironmentWith({}), printed.c_str());
    if (!pid) return;
    daemon = *pid;
    for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end && address.empty();) {
      std::this_thread::sleep_for(kPollEvery);
      if (FILE* file = std::fopen(printed.c_str(), "r")) {
        char line[512] = {};
        if (std::fgets(line, sizeof line, file) && std::string(line).find('\n') != std::string::npos) {
          address = line;
          address.pop_back();
        }
        std::fclose(file);
      }
    }
  }
  ~PrivateBus() {
    if (daemon > 0) {
      ::kill(daemon, SIGTERM);
      Wait(daemon);
    }
  }
};

// One way of starting the editor: what it is given and what shows it ready.
struct ColdStartWay {
  bool openFile = false;           // `vorne FILE`, else `vorne` alone
  bool launchedForPlugin = false;  // started as the plug-in starts it
  bool request = false;            // ready once a first request is answered, else once the Raise is
  double target = 0;               // seconds
};

void ColdStart(benchmark::State& state, const ColdStartWay& way) {
  const fs::path equation = bench::ExampleEquationFiles().front();
  double onBusTotal = 0, processorTotal = 0;
  for (auto _ : state) {
    const fs::path folder = fs::temp_directory_path() / ("vorne-cold-start-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "home");
    fs::create_directories(folder / "home/.config/Quorvitex");
    std::ofstream(folder / "home/.config/Quorvitex" / kFontsUsedHereOnlyFile) << "1\n";
    {
      PrivateBus bus(folder);
      if (bus.address.empty()) {
        state.SkipWithError("no private session bus (dbus-daemon)");
        break;
      }
      const std::string home = (folder / "home").string();
      std::vector<std::string> settings = {"DBUS_SESSION_BUS_ADDRESS=" + bus.address,
                                           "HOME=" + home,
                                           "QX_HOME=" + home,
                                           "XDG_CONFIG_HOME=" + home + "/.config",
                                           "XDG_CACHE_HOME=" + home + "/.cache",
                                           "XDG_DATA_HOME=" + home + "/.local/share",
                                           "XDG_STATE_HOME=" + home + "/.local/state",
                                           "XDG_RUNTIME_DIR=" + folder.string(),
                                           "QT_QPA_PLATFORM=offscreen"};
      const std::vector<std::string> peerEnv = EnvironmentWith(settings);
      // The plug-in says so in the editor's environment (and only there).
      if (way.launchedForPlugin) settings.push_back(std::string(vorne::link::kLaunchedForPluginVariable) + "=1");
      std::vector<std::string> command = {VORNE_EDITOR};
      if (way.openFile) command.push_back(equation.string());
      const Clock::time_point launched = Clock::now();
      const std::optional<pid_t> editor = Spawn(command, EnvironmentWith(settings));
      if (!editor) {
        state.SkipWithError("the editor did not start");
        break;
      }
      // On the bus once its Raise is answered (the peer waits for the name).
      std::optional<Clock::time_point> onBus;
      const std::optional<pid_t> raise =
          Spawn({VORNE_LINK_PEER, "--timeout", std::to_string(kStartLimit.count()), "--raise"}, peerEnv);
      if (raise && Wait(*raise) == 0) onBus = Clock::now();
      int answered = onBus ? 0 : -1;
      if (onBus && way.request) {
        const std::optional<pid_t> peer =
            Spawn({VORNE_LINK_PEER, "--timeout", "60", "--qxf", equation.string(), "COMMAND_TYPE=QX_R_USE_STYLESET",
                   "SSET_NAME=..sSet_Factory..", "EQ_INDEX=n:0", "DOC_NAME=bench"},
                  peerEnv);
        answered = peer ? Wait(*peer) : -1;
      }
      const Clock::time_point done = Clock::now();
      const double processor = ProcessorSeconds(*editor);
      ::kill(*editor, SIGTERM);
      Wait(*editor);
      if (!onBus || answered != 0) {
        state.SkipWithError("the editor did not answer");
        break;
      }
      state.SetIterationTime(std::chrono::duration<double>(done - launched).count());
      onBusTotal += std::chrono::duration<double>(*onBus - launched).count();
      processorTotal += processor;
    }
    fs::remove_all(folder);
  }
  if (state.iterations() > 0) {
    const auto iterations = static_cast<double>(state.iterations());
    if (way.request) state.counters["on_bus_s"] = onBusTotal / iterations;
    state.counters["cpu_s"] = processorTotal / iterations;
    state.counters["target_s"] = way.target;
  }
}

void ColdDocumentWindow(benchmark::State& state) {
  ColdStart(state, {.openFile = true, .target = kDocumentWindowTarget});
}

void ColdNewEquation(benchmark::State& state) {
  ColdStart(state, {.launchedForPlugin = true, .request = true, .target = kPluginStartTarget});
}

// The median of several starts: one slow start (a busy disk, another
// program's build) says little.
BENCHMARK(ColdDocumentWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ColdNewEquation)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
