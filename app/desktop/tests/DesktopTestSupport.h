#pragma once
// Runs the whole program in the test process on the offscreen Qt platform:
// a home folder of its own, the desktop's events posted, and a check that
// runs while the loop is going before the program is asked to quit.
#include "app/application/CEqApp.h"
#include "app/application/VorneMain.h"
#include "platform/ui/qt/QtUiBackEnd.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace vorne::desktoptest {

// The back end lives from the first test to the end of main (not to the
// end of the process: Qt's own globals are gone by then).
ui::QtUiBackEnd& BackEnd();

// A fresh home folder for one run, removed afterwards.
class TestHome {
 public:
  explicit TestHome(const std::string& name)
      : m_Path(std::filesystem::temp_directory_path() / ("vorne-home-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
    ::setenv("QX_HOME", m_Path.c_str(), 1);
  }
  ~TestHome() {
    ::unsetenv("QX_HOME");
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

// Runs the program with `event` posted; `whileRunning` is called once the
// application stands and `ready()` holds (or after a minute), then quit is posted.
inline int RunProgram(const ui::AppleEvent& event, const std::function<bool()>& ready,
                      const std::function<void()>& whileRunning) {
  ui::QtUiBackEnd& backEnd = BackEnd();
  backEnd.PostAppleEvent(event);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [&, clock, poll] {
    // The loop may not have taken the open event yet; wait for it. The first
    // start in a test process (fonts, window system) took over ten seconds on
    // a busy machine; the wait ends as soon as ready() holds.
    constexpr int kGiveUpAfterMs = 60000;
    if (!theApp || (!ready() && clock->elapsed() < kGiveUpAfterMs)) {
      QTimer::singleShot(20, *poll);
      return;
    }
    whileRunning();
    backEnd.PostAppleEvent({ui::kAEQuitApplication, {}});
  };
  QTimer::singleShot(0, *poll);
  const int result = VorneMain();
  *poll = nullptr;
  return result;
}

// LaTeX text without the comments that name the moment it was made (the
// translator line and the equation with its time stamp): two copies made
// moments apart compare equal.
inline std::string WithoutStampedLatexComments(const std::string& text) {
  std::string kept;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("%Translator ", 0) != 0 && line.rfind("%Quorvitex QXF", 0) != 0) kept += line + "\n";
  return kept;
}

}  // namespace vorne::desktoptest
