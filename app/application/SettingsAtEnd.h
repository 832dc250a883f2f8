#pragma once
// What the end of a run writes of the user's settings: the floating windows'
// places, the math clips and the user toolbar's buttons, and the preference
// file (window places, tool windows, tables, options). A Quit writes them as
// the run ends; a session that ends the program by a signal (a logout, a
// closed terminal) gives no Quit, and the same writing is asked for here.
#include <functional>

namespace vorne {

// Writes the settings as the end of the running program's run would; does
// nothing when no run has registered its writer. Program thread only.
void WriteSettingsAsAtQuit();

// Registers `write` as the running program's writer for its own lifetime.
class ScopedSettingsAtEnd {
 public:
  explicit ScopedSettingsAtEnd(std::function<void()> write);
  ~ScopedSettingsAtEnd();
  ScopedSettingsAtEnd(const ScopedSettingsAtEnd&) = delete;
  ScopedSettingsAtEnd& operator=(const ScopedSettingsAtEnd&) = delete;

 private:
  std::function<void()> m_Previous;
};

}  // namespace vorne
