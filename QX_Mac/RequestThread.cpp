#include "QX_Mac/RequestThread.h"

#include "QX_Mac/PluginContext.h"
#include "QX_Mac/QXEditEquationTaskThread.h"

namespace vorne::qxplugin {

std::optional<int> StartRequest(PluginContext& context, int mode, const pagehost::ItemRef& item,
                                const std::string* text) {
  std::shared_ptr<pagehost::IdleTask> thread;
  if (context.makeRequestThread) {
    thread = context.makeRequestThread();
  } else {
    context.editor.runApplication(kEditorCreator);
    thread = std::make_shared<QXEditEquationTaskThread>(context);
  }
  if (!thread) return std::nullopt;
  context.host.InstallTask(thread, kRequestStartDelayTicks);
  if (mode == kModeTextToEquation) return context.threads.addEquationThread(thread, mode, text, &item);
  return context.threads.addEditEquationThread(thread, mode, &item);
}

}  // namespace vorne::qxplugin
