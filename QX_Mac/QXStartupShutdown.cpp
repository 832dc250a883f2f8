/*
 * Gives link and editor the same notification center at start-up and takes it from both at
 * shut-down.
 */
#include "QX_Mac/QXStartupShutdown.h"

#include "QX_Mac/PluginContext.h"

namespace vorne::qxplugin {

void QXStartupShutdown::Startup() {
  Load_Pref(m_Context);
  ReadEqconversionPref(m_Context);
  // Cleared before Attach, so no observed answer meets old slots.
  m_Context.link.ClearSlots();
  m_Context.link.Attach(m_Center);
  m_Context.editor.SetCenter(m_Center);
}

void QXStartupShutdown::Shutdown() {
  m_Context.link.Detach();
  m_Context.editor.SetCenter(nullptr);
}

}  // namespace vorne::qxplugin
