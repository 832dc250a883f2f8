#pragma once
// Stand-in programs for tests of what the program starts: small shell
// scripts in a private folder put first on PATH. Each records its process
// id, its arguments (one a line) and its standard input, then sleeps, so a
// test sees what was started and whether it is still running.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace vorne::test {

class StandInPrograms {
 public:
  StandInPrograms() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorne-standin-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", (folder_ + ":" + oldPath_).c_str(), 1);
  }
  ~StandInPrograms() {
    // Whatever is still running is ended; the folder goes.
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().extension() == ".pid")
        if (const pid_t pid = ReadPid(entry.path()); pid > 0) kill(pid, SIGKILL);
    setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  StandInPrograms(const StandInPrograms&) = delete;
  StandInPrograms& operator=(const StandInPrograms&) = delete;

  // A program `name` that records (its input only with `readsInput`: an
  // inherited terminal would never end) and then sleeps `seconds`.
  void Add(const std::string& name, int seconds, bool readsInput) {
    const std::string script = folder_ + "/" + name;
    std::ofstream out(script);
    out << "#!/bin/sh\n"
        << "n=$(ls " << folder_ << "/" << name << ".*.pid 2>/dev/null | wc -l)\n"
        << "echo $$ > " << folder_ << "/" << name << ".$n.pid.tmp\n"
        << "printf '%s\\n' \"$@\" > " << folder_ << "/" << name << ".$n.args\n"
        << (readsInput ? "cat > " + folder_ + "/" + name + ".$n.input\n" : std::string()) << "mv " << folder_ << "/"
        << name << ".$n.pid.tmp " << folder_ << "/" << name << ".$n.pid\n"
        << "exec sleep " << seconds << "\n";
    out.close();
    chmod(script.c_str(), 0755);
  }

  // The process id of the `run`th start of `name` (from 0), waiting up to
  // ten seconds for it to have recorded itself; 0 when it never did.
  pid_t WaitForRun(const std::string& name, int run) const {
    const std::filesystem::path pidFile = folder_ + "/" + name + "." + std::to_string(run) + ".pid";
    for (int tries = 0; tries < 1000; ++tries) {
      if (std::filesystem::exists(pidFile)) return ReadPid(pidFile);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
  std::string Arguments(const std::string& name, int run) const { return Read(name, run, "args"); }
  std::string Input(const std::string& name, int run) const { return Read(name, run, "input"); }
  const std::string& Folder() const { return folder_; }

  // True while the process exists (a zombie counts).
  static bool Exists(pid_t pid) { return pid > 0 && kill(pid, 0) == 0; }

 private:
  static pid_t ReadPid(const std::filesystem::path& file) {
    std::ifstream in(file);
    long pid = 0;
    in >> pid;
    return static_cast<pid_t>(pid);
  }
  std::string Read(const std::string& name, int run, const char* what) const {
    std::ifstream in(folder_ + "/" + name + "." + std::to_string(run) + "." + what, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string folder_;
  std::string oldPath_;
};

}  // namespace vorne::test
