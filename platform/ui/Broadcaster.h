#pragma once
// Broadcasters and listeners: a control tells whoever listens that its value
// changed, a dialog hears its OK and Cancel buttons this way.
#include "platform/ui/UiTypes.h"

#include <vector>

namespace vorne::ui {

class LBroadcaster;

class LListener {
 public:
  LListener() = default;
  virtual ~LListener();
  LListener(const LListener&) = delete;
  LListener& operator=(const LListener&) = delete;
  virtual void ListenToMessage(MessageT message, void* param) = 0;

 private:
  friend class LBroadcaster;
  std::vector<LBroadcaster*> m_Broadcasters;
};

class LBroadcaster {
 public:
  LBroadcaster() = default;
  virtual ~LBroadcaster();
  LBroadcaster(const LBroadcaster&) = delete;
  LBroadcaster& operator=(const LBroadcaster&) = delete;

  void AddListener(LListener* listener);
  void RemoveListener(LListener* listener);
  void BroadcastMessage(MessageT message, void* param = nullptr);

 private:
  friend class LListener;
  std::vector<LListener*> m_Listeners;
};

}  // namespace vorne::ui
