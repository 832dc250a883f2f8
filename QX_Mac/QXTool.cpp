/*
 * Adds the tool to the host and turns each frame the host reports for it into a new equation,
 * through a tracker made for that one call.
 */
#include "QX_Mac/QXTool.h"

#include "QX_Mac/NewEquationAction.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"

namespace vorne::qxplugin {

void QXTool::Init() { QXTrackerRegister::Register(m_Context, m_Context.host.Translate(kKeyToolName)); }

void QXTracker::AddToHierarchy(const pagehost::ItemRef& /*parent*/, const pagehost::ItemRef& newItem) {
  NewEquationAction(m_Context).replaceNewEquation(newItem);
}

void QXTrackerRegister::Register(PluginContext& context, const std::string& toolName) {
  pagehost::ToolSpec tool;
  tool.name = toolName;
  // The context is captured by reference, so it must outlive the tool.
  tool.frameAdded = [&context](const pagehost::ItemRef& parent, const pagehost::ItemRef& frame) {
    QXTracker(context).AddToHierarchy(parent, frame);
  };
  context.host.AddTool(std::move(tool));
}

}  // namespace vorne::qxplugin
