#include "QX_Mac/RequestThread.h"

#include "QX_Mac/PluginContext.h"

namespace vorne::qxplugin {

std::optional<int> StartRequest(PluginContext& context, int mode, const pagehost::ItemRef& item) {
  const std::shared_ptr<pagehost::IdleTask> thread =
      context.makeRequestThread ? context.makeRequestThread() : std::make_shared<RequestThread>();
  if (!thread) return std::nullopt;
  context.host.InstallTask(thread, kRequestStartDelayTicks);
  return context.threads.addEditEquationThread(thread, mode, &item);
}

}  // namespace vorne::qxplugin
