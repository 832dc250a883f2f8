// Shared set-up of the EPS tests: example equations loaded and exported with
// a fixed clock, and the EPS text taken apart into its lines.
#pragma once

#include "export/eps/EpsFile.h"
#include "export/eps/EpsWriter.h"
#include "model/CEqPref.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace eps::test {

namespace fs = std::filesystem;

inline fs::path ExamplesDir() { return fs::path(VORNE_SOURCE_DIR) / "examples"; }

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<fs::path> ExampleFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(ExamplesDir()))
    if (entry.path().extension() == ".qxf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

inline std::string EquationText(const std::string& content) {
  return "\\INFORMATION{\\CREATOR(Test)\\VERSION(7,2,3)}\\CONTENT{\\M(1,2){\\B{" + content + "}}}";
}

inline EpsSettings FixedSettings() {
  EpsSettings settings;
  settings.mode = kEpsColourMode;
  return settings;
}

// A document window and a clock that do not change from run to run.
inline qxf::QxfEnvironment FixedEnvironment(const std::string& title = "Test") {
  qxf::QxfEnvironment env;
  env.clock = [] { return qxf::QxfDateTime{2026, 3, 4, 5, 6, 7}; };
  env.hasFrontWindow = true;
  env.frontWindowTitle = title;
  env.styleSetName = "Default";
  return env;
}

// The lines of an EPS text (CR ends each), without the closing zero byte.
inline std::vector<std::string> Lines(const std::string& eps) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : eps) {
    if (c == '\0') break;
    if (c == '\r') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

class EpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    CEqn::eq_set_factory_defaults();
  }
  void TearDown() override {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
  }

  std::unique_ptr<CEqn> Load(const std::string& text) {
    std::string error;
    std::unique_ptr<CEqn> eqn = LoadEquationText(text, error);
    EXPECT_TRUE(eqn) << error;
    return eqn;
  }

  std::string Export(CEqn& eqn, const EpsSettings& settings = FixedSettings()) {
    std::optional<std::string> eps = epsf_save_file(&eqn, settings);
    EXPECT_TRUE(eps.has_value());
    return eps.value_or(std::string());
  }

  vorne::ScopedHeadlessAlerts m_Alerts;
  qxf::ScopedEnvironment m_Environment{FixedEnvironment()};
};

}  // namespace eps::test
