#include "QX_Mac/EditorProcess.h"

namespace vorne::qxplugin {

bool EditorProcess::runApplication(FourCharCode creator) {
  if (creator != kEditorCreator) return false;
  if (BringToFront(creator)) return true;
  ++m_Launches;
  m_Running = true;
  return true;
}

bool EditorProcess::BringToFront(FourCharCode creator) {
  if (!findApplicationProcess(creator)) return false;
  ++m_BroughtToFront;
  return true;
}

}  // namespace vorne::qxplugin
