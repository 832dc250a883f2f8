#pragma once
// A request to the editor as an idle task of the host: made for one
// equation item and one request mode, installed with the host and
// registered in the thread table. The request threads that talk to the
// editor are QXEditEquationTaskThread; the plain RequestThread here only
// counts its steps and finishes at once (a stand-in for table tests).
#include "platform/pagehost/IdleTask.h"
#include "platform/pagehost/PageHostTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
  kModeStyleSet = 5,
  kModeEquationToText = 6,
  kModeTextToEquation = 7,
  kModeGraphicToEquation = 8,
};

// Whether the editor answers a request of this mode by itself (a style set,
// an equation turned into text); the others open a window that the user
// types into, and are answered when the user saves it.
constexpr bool AnsweredWithoutUser(int mode) { return mode == kModeStyleSet || mode == kModeEquationToText; }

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

// Makes a thread with the context's factory (a QXEditEquationTaskThread
// when it has none, which first brings the editor forward or launches it),
// installs it and registers it for `item` under `mode`, with `text` for
// mode 7. The entry, or -1 when every entry is taken; nothing when no
// thread could be made.
std::optional<int> StartRequest(PluginContext& context, int mode, const pagehost::ItemRef& item,
                                const std::string* text = nullptr);

}  // namespace vorne::qxplugin
