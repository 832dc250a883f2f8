// A cold New Equation as a page-layout user meets it: the editor started
// from nothing (a private session bus, a fresh home with no caches or
// preferences of its own, drawing offscreen) until it answers its first
// request. Reported per start: "on_bus_s", from the launch until the
// editor owns its bus name (the plug-in's request goes out then), and the
// benchmark's time, from the launch until the answer to a request that
// needs no typing (a style set applied to an equation) has come back.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/ExampleEquations.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The bus daemon's address is looked for this often while it starts.
constexpr std::chrono::milliseconds kPollEvery{20};
// A start that takes longer than this counts as failed.
constexpr std::chrono::seconds kStartLimit{120};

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

void ColdNewEquation(benchmark::State& state) {
  const fs::path equation = bench::ExampleEquationFiles().front();
  double onBusTotal = 0;
  for (auto _ : state) {
    const fs::path folder = fs::temp_directory_path() / ("vorne-cold-start-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "home");
    {
      PrivateBus bus(folder);
      if (bus.address.empty()) {
        state.SkipWithError("no private session bus (dbus-daemon)");
        break;
      }
      const std::string home = (folder / "home").string();
      const std::vector<std::string> env =
          EnvironmentWith({"DBUS_SESSION_BUS_ADDRESS=" + bus.address, "HOME=" + home, "QX_HOME=" + home,
                           "XDG_CONFIG_HOME=" + home + "/.config", "XDG_CACHE_HOME=" + home + "/.cache",
                           "XDG_DATA_HOME=" + home + "/.local/share", "XDG_STATE_HOME=" + home + "/.local/state",
                           "XDG_RUNTIME_DIR=" + folder.string(), "QT_QPA_PLATFORM=offscreen"});
      const Clock::time_point launched = Clock::now();
      const std::optional<pid_t> editor = Spawn({VORNE_EDITOR}, env);
      if (!editor) {
        state.SkipWithError("the editor did not start");
        break;
      }
      // On the bus once its Raise is answered (the peer waits for the name).
      std::optional<Clock::time_point> onBus;
      const std::optional<pid_t> raise =
          Spawn({VORNE_LINK_PEER, "--timeout", std::to_string(kStartLimit.count()), "--raise"}, env);
      if (raise && Wait(*raise) == 0) onBus = Clock::now();
      int answered = -1;
      if (onBus) {
        const std::optional<pid_t> peer =
            Spawn({VORNE_LINK_PEER, "--timeout", "60", "--qxf", equation.string(), "COMMAND_TYPE=QX_R_USE_STYLESET",
                   "SSET_NAME=..sSet_Factory..", "EQ_INDEX=n:0", "DOC_NAME=bench"},
                  env);
        answered = peer ? Wait(*peer) : -1;
      }
      const Clock::time_point done = Clock::now();
      ::kill(*editor, SIGTERM);
      Wait(*editor);
      if (!onBus || answered != 0) {
        state.SkipWithError("the editor did not answer");
        break;
      }
      state.SetIterationTime(std::chrono::duration<double>(done - launched).count());
      onBusTotal += std::chrono::duration<double>(*onBus - launched).count();
    }
    fs::remove_all(folder);
  }
  if (state.iterations() > 0) state.counters["on_bus_s"] = onBusTotal / static_cast<double>(state.iterations());
}

BENCHMARK(ColdNewEquation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
