#pragma once
// A request to the editor as an idle task of the host: made for one
// equation item and one request mode, installed with the host and
// registered in the thread table. Its run counts its steps and finishes at
// once; the conversation with the editor is not part of it yet.
#include "platform/pagehost/IdleTask.h"
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vorne::pagehost {
class PageHost;
}

namespace vorne::qxplugin {

struct PluginContext;

// Request modes of the thread table.
enum RequestMode : int {
  kModeNewOnLayer = 1,
  kModeNewInline = 2,
  kModeNewInFrame = 3,
  kModeEdit = 4,
};

// Ticks before a new request's first step.
inline constexpr std::uint32_t kRequestStartDelayTicks = 10;

class RequestThread : public pagehost::IdleTask {
 public:
  std::string TaskName() const override { return "Quorvitex request"; }
  std::optional<std::uint32_t> RunStep() override {
    ++m_Steps;
    return std::nullopt;
  }
  int Steps() const { return m_Steps; }

 private:
  int m_Steps = 0;
};

// Makes a request thread; null when none can be made.
using RequestThreadFactory = std::function<std::shared_ptr<pagehost::IdleTask>()>;

// Makes a thread with the context's factory, installs it and registers it
// for `item` under `mode`. The slot, or -1 when every slot is taken; nothing
// when no thread could be made.
std::optional<int> StartRequest(PluginContext& context, int mode, const pagehost::ItemRef& item);

}  // namespace vorne::qxplugin
