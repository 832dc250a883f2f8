#pragma once
// The equation editor's process as the plug-in sees it: found when running,
// brought to the front or launched. Launching itself is not done here yet;
// every call is recorded, so callers and tests see what was asked for.
#include "platform/core/FourCharCode.h"

namespace vorne::qxplugin {

// The editor's creator code, by which its process is found.
inline constexpr FourCharCode kEditorCreator = FourCharCodeFromText("BVQX");

class EditorProcess {
 public:
  // True when the editor of that creator runs.
  bool findApplicationProcess(FourCharCode creator) const { return creator == kEditorCreator && m_Running; }
  // Brings the editor to the front, launching it when it does not run.
  bool runApplication(FourCharCode creator);
  // Brings a running editor to the front; false when it does not run.
  bool BringToFront(FourCharCode creator);

  void SetRunning(bool running) { m_Running = running; }
  int Launches() const { return m_Launches; }
  int BroughtToFront() const { return m_BroughtToFront; }

 private:
  bool m_Running = false;
  int m_Launches = 0;
  int m_BroughtToFront = 0;
};

}  // namespace vorne::qxplugin
