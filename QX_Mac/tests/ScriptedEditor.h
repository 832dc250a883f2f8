// An editor stand-in on the in-process bus: it owns the editor's name while
// it runs, records the requests it receives and answers as the test says.
#pragma once

#include "platform/link/InProcessNotifications.h"
#include "platform/link/LinkProtocol.h"

#include <memory>
#include <string>
#include <vector>

namespace vorne::qxplugin::test {

class ScriptedEditor {
 public:
  explicit ScriptedEditor(link::InProcessBus& bus) : center(bus.Connect()) {
    center->AddObserver(link::kRequestNotification,
                        [this](const link::Delivery& request) { requests.push_back(request); });
  }
  void Start() {
    center->OwnName(link::kEditorBusName, [this] { ++raised; });
  }
  void Stop() { center->ReleaseName(link::kEditorBusName); }
  bool Running() { return center->NameOwner(link::kEditorBusName) == center->UniqueName(); }

  // The answer's dictionary for the last request: its version, slot and id.
  link::Dictionary AnswerTo(const std::string& message) const {
    link::Dictionary answer{{link::kKeyPluginVersion, link::kOwnPluginVersion}, {link::kKeyMessage, message}};
    if (requests.empty()) return answer;
    const link::Dictionary& request = requests.back().userInfo;
    for (const char* key : {link::kKeyEqIndex, link::kKeyRequestId})
      if (auto it = request.find(key); it != request.end()) answer[key] = it->second;
    return answer;
  }
  void Answer(const link::Dictionary& answer) {
    center->Post(link::kAnswerNotification, answer, requests.empty() ? std::string() : requests.back().sender);
  }
  void Answer(const std::string& message) { Answer(AnswerTo(message)); }

  std::unique_ptr<link::InProcessNotificationCenter> center;
  std::vector<link::Delivery> requests;
  int raised = 0;
};

}  // namespace vorne::qxplugin::test
