/*
 * Finds, raises and starts the equation editor. runApplication first tries to raise an editor that
 * owns the bus name, then accepts a launch still in progress, and only then spawns a program. The
 * launch tick and the list of running children together tell IsStarting whether the editor may
 * still come. Ended children are collected there and in the destructor, without blocking.
 */
#include "QX_Mac/EditorProcess.h"

#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/Preferences.h"
#include "platform/link/LinkProtocol.h"
#include "platform/link/NotificationCenter.h"
#include "platform/pagehost/PageHost.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace vorne::qxplugin {

std::optional<pid_t> SpawnProgram(const std::string& path) {
  std::string name = path;
  char* argv[] = {name.data(), nullptr};
  // The editor learns that it starts for a request (the plug-in's own
  // environment, and that of other programs it starts, stay as they are).
  std::string launched = std::string(link::kLaunchedForPluginVariable) + "=1";
  std::vector<char*> environment;
  // An inherited copy of the variable is skipped, so the child sees exactly one, with the value 1.
  // The pointers refer to the host's environment and to the local string, both of which must last
  // until the spawn call.
  for (char** variable = environ; variable && *variable; ++variable)
    if (std::string_view(*variable).rfind(std::string(link::kLaunchedForPluginVariable) + "=", 0) != 0)
      environment.push_back(*variable);
  environment.push_back(launched.data());
  environment.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, so any nonzero value means failure.
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environment.data()) != 0) return std::nullopt;
  return pid;
}

bool IsLaunchableProgram(const std::string& path) {
  struct stat info {};
  return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> EditorProgramCandidates(const std::string& folder, const std::string& searchPath) {
  std::vector<std::string> candidates;
  const auto add = [&](std::string_view entry) {
    if (entry.empty() || entry.front() != '/') return;
    std::string path(entry);
    if (path.back() != '/') path += '/';
    path += kEditorProgramName;
    // With "/usr/bin" as the folder and "/usr/bin/::bin:/opt" as the search path, the result is
    // "/usr/bin/vorne" and "/opt/vorne": the repeat, the empty entry and the relative one drop
    // out.
    if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) candidates.push_back(path);
  };
  add(folder);
  std::string_view rest = searchPath;
  for (;;) {
    const std::size_t colon = rest.find(':');
    add(rest.substr(0, colon));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return candidates;
}

EditorProcess::~EditorProcess() { ReapEnded(); }

std::string EditorProcess::ProgramToLaunch() const {
  // A path set in the preferences is returned unchecked and rules out the fallbacks;
  // runApplication tests it before launching.
  if (!m_Pref.applicationPath.empty()) return m_Pref.applicationPath;
  for (const std::string& candidate : m_FallbackPrograms)
    if (IsLaunchableProgram(candidate)) return candidate;
  return {};
}

bool EditorProcess::findApplicationProcess(FourCharCode creator) const {
  return creator == kEditorCreator && m_Center && !m_Center->NameOwner(link::kEditorBusName).empty();
}

bool EditorProcess::BringToFront(FourCharCode creator) {
  if (!findApplicationProcess(creator) || !m_Center->CallRaise(link::kEditorBusName)) return false;
  ++m_BroughtToFront;
  return true;
}

std::int16_t EditorProcess::runApplication(FourCharCode creator) {
  if (creator != kEditorCreator) return 1;
  if (BringToFront(creator)) return 0;
  // One launch at a time: a second request while the editor starts waits for it.
  if (IsStarting()) return 0;
  if (const std::string program = ProgramToLaunch(); IsLaunchableProgram(program)) {
    if (const std::optional<pid_t> pid = m_Spawn(program)) {
      ++m_Launches;
      m_Launched.push_back(*pid);
      if (*pid > 0) m_Running.push_back(*pid);
      m_LaunchTick = m_Host.Clock().Ticks();
      return 0;
    }
  }
  const std::uint32_t now = m_Host.Clock().Ticks();
  // Each failure restarts the interval, even a silent one: failures at ticks 1000, 1100 and 1250
  // show one alert, since 1250 is only 150 after 1100.
  if (!m_LastLaunchAlertTick || now - *m_LastLaunchAlertTick > kLaunchAlertTicks)
    showMessage(m_Host, kKeyCannotStartEditor);
  m_LastLaunchAlertTick = now;
  return 1;
}

bool EditorProcess::IsStarting() {
  ReapEnded();
  // The unsigned difference stays right when the tick counter wraps. A set launch tick also
  // guarantees that m_Launched is not empty for back() below.
  if (!m_LaunchTick || m_Host.Clock().Ticks() - *m_LaunchTick >= m_StartTicks) return false;
  // A stand-in spawner (no process id of its own) counts as starting for the whole time.
  const pid_t last = m_Launched.back();
  return last <= 0 || std::find(m_Running.begin(), m_Running.end(), last) != m_Running.end();
}

void EditorProcess::ReapEnded() {
  std::erase_if(m_Running, [](pid_t pid) {
    int status = 0;
    // With WNOHANG, 0 means the child still runs. Its own id (just reaped) or -1 (nothing to wait
    // for) takes it off the list.
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace vorne::qxplugin
