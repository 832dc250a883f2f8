#pragma once
// A test home with the application object made, and helpers to make, save
// and read back documents.
#include "app/application/CEqApp.h"
#include "app/document/CEqDocument.h"
#include "app/document/DocumentClock.h"
#include "app/document/DocumentList.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "model/qxf/QxfEnvironment.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/FileDialogs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace doctest {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A saved text without the lines that name the window it was written from
// (each document has a window of its own).
inline std::string WithoutWindowLines(std::string text) {
  for (const char* windowItem : {"\\TITLE(", "\\WINLOC("})
    if (const std::size_t at = text.find(windowItem); at != std::string::npos) text.erase(at, text.find('\r', at) - at);
  return text;
}

inline std::string Example(const char* name) { return std::string(VORNE_SOURCE_DIR) + "/examples/" + name; }

// The fixed date every written header and file name shows.
inline qxf::QxfDateTime FixedTime() { return {2024, 3, 5, 9, 5, 7}; }

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() / ("vorne-doc-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home);
    fs::create_directories(home);
    ::setenv("QX_HOME", home.c_str(), 1);
    CPref::GetDefault().UseDomainFile((home / "prefs").string());
    CPref::GetDefault().FactorySettings();
    CEqPref::sAutoRecoveryON = 0;
    qxf::QxfEnvironment env;
    env.clock = FixedTime;
    environment = std::make_unique<qxf::ScopedEnvironment>(env);
    clock = std::make_unique<doc::ScopedDocumentClock>(doc::DocumentClock{[this] { return ticks; }, FixedTime});
    app = std::make_unique<vorne::CEqApp>();
  }
  void TearDown() override {
    app.reset();
    clock.reset();
    environment.reset();
    CEqPref::sAutoRecoveryON = 0;
    ::unsetenv("QX_HOME");
    fs::remove_all(home);
  }
  vorne::CEqDocument* Open(const std::string& path) { return vorne::MakeDocument(app.get(), path); }

  fs::path home;
  std::uint32_t ticks = 1000;
  vorne::ScopedHeadlessAlerts alerts;
  vorne::ui::ScopedHeadlessFileDialogs dialogs;
  std::unique_ptr<qxf::ScopedEnvironment> environment;
  std::unique_ptr<doc::ScopedDocumentClock> clock;
  std::unique_ptr<vorne::CEqApp> app;
};

}  // namespace doctest
