#pragma once
// The equation editor's process as the plug-in sees it: it runs while some
// connection of the session bus owns the editor's well-known name; it is
// brought to the front through that name and launched from the application
// path of the plug-in preferences. A launch does not wait: the request
// threads yield until the name has an owner, for a bounded time.
#include "platform/core/FourCharCode.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorne::link {
class NotificationCenter;
}
namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

struct Preferences;

// The editor's creator code, by which its process is found.
inline constexpr FourCharCode kEditorCreator = FourCharCodeFromText("BVQX");
// How long a launched editor may take to answer on the bus: 10 s in ticks.
inline constexpr std::uint32_t kEditorStartTicks = 600;
// The "cannot start the editor" alert is shown at most once in this many ticks.
inline constexpr std::uint32_t kLaunchAlertTicks = 180;

// Starts the program at `path` with no arguments but its own name and the
// host's environment; the new process id (0 from a stand-in that starts no
// process), or nothing when it could not start.
using ProgramSpawner = std::function<std::optional<pid_t>(const std::string& path)>;
// The plain spawner: posix_spawn, never a shell.
std::optional<pid_t> SpawnProgram(const std::string& path);

// Whether `path` names something the plug-in may launch: an absolute path
// of an executable regular file.
bool IsLaunchableProgram(const std::string& path);

// The editor program's file name where it is installed.
inline constexpr const char* kEditorProgramName = "vorne";
// Where the editor is looked for while the preferences name no application:
// `folder` (the folder the plug-in's own program was installed in), then
// every absolute folder of `searchPath` (a PATH value) in order; relative
// entries are left out, so the current folder never counts.
std::vector<std::string> EditorProgramCandidates(const std::string& folder, const std::string& searchPath);

class EditorProcess {
 public:
  EditorProcess(pagehost::PageHost& host, const Preferences& pref) : m_Host(host), m_Pref(pref) {}
  ~EditorProcess();
  EditorProcess(const EditorProcess&) = delete;
  EditorProcess& operator=(const EditorProcess&) = delete;

  // The bus the editor is looked for on; null: the editor never counts as running.
  void SetCenter(link::NotificationCenter* center) { m_Center = center; }
  void SetSpawner(ProgramSpawner spawner) { m_Spawn = std::move(spawner); }
  // Where the editor is looked for while the application path is empty;
  // none by default (the alert then asks the user to set the path).
  void SetFallbackPrograms(std::vector<std::string> candidates) { m_FallbackPrograms = std::move(candidates); }
  // The program a launch starts: the application path, or when that is
  // empty the first launchable fallback; empty when there is none.
  std::string ProgramToLaunch() const;
  // How long a launched editor may take to come on the bus.
  void SetStartTicks(std::uint32_t ticks) { m_StartTicks = ticks; }

  // True when the editor of that creator runs.
  bool findApplicationProcess(FourCharCode creator) const;
  // Brings the editor to the front, launching it when it does not run; 0
  // when it runs or a launch was started, else an error (after the alert
  // "0x7D200kStrKeyMsg6", at most once in 180 ticks).
  std::int16_t runApplication(FourCharCode creator);
  // Brings a running editor to the front; false when it does not run.
  bool BringToFront(FourCharCode creator);
  // A launch was started less than the start time ago and its process
  // has not ended: the editor may still come.
  bool IsStarting();

  int Launches() const { return m_Launches; }
  int BroughtToFront() const { return m_BroughtToFront; }
  // The processes this plug-in started, oldest first.
  const std::vector<pid_t>& LaunchedProcesses() const { return m_Launched; }

 private:
  // Collects ended children, so none is left behind as a zombie.
  void ReapEnded();

  pagehost::PageHost& m_Host;
  const Preferences& m_Pref;
  link::NotificationCenter* m_Center = nullptr;
  ProgramSpawner m_Spawn = SpawnProgram;
  std::vector<std::string> m_FallbackPrograms;
  std::vector<pid_t> m_Launched;
  std::vector<pid_t> m_Running;  // launched and not yet reaped
  std::optional<std::uint32_t> m_LaunchTick;
  std::uint32_t m_StartTicks = kEditorStartTicks;
  std::optional<std::uint32_t> m_LastLaunchAlertTick;
  int m_Launches = 0;
  int m_BroughtToFront = 0;
};

}  // namespace vorne::qxplugin
