// A test fixture that runs the built qxconvert command in a scratch folder of
// its own. Skips when the command has not been built.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include "platform/tests/MissingTool.h"

inline const std::string kQxconvert = VORNE_BINARY_DIR "/tools/qxconvert/qxconvert";

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class QxconvertRun : public testing::Test {
 protected:
  explicit QxconvertRun(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}
  void SetUp() override {
    if (!std::filesystem::exists(kQxconvert)) VORNE_SKIP_FOR_MISSING_TOOL("qxconvert is not built");
    folder_ = std::filesystem::temp_directory_path() / (folderPrefix_ + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  // Runs qxconvert with `arguments` and gives its exit status; what it wrote
  // to standard error is in Errors().
  int Run(const std::string& arguments) {
    const std::string command = kQxconvert + " " + arguments + " 2>'" + (folder_ / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() { return ReadWholeFile(folder_ / "stderr.txt"); }

  std::string folderPrefix_;
  std::filesystem::path folder_;
};
