/*
 * Keeps the links between broadcasters and listeners. Each link is stored on both sides, so
 * whichever object is destroyed first can take itself out of the other's list; neither owns the
 * other. Adding and removing must therefore change both vectors together.
 */
#include "platform/ui/Broadcaster.h"

#include <algorithm>

namespace vorne::ui {

namespace {
template <typename T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

LListener::~LListener() {
  for (LBroadcaster* b : m_Broadcasters) Erase(b->m_Listeners, this);
}

LBroadcaster::~LBroadcaster() {
  for (LListener* l : m_Listeners) Erase(l->m_Broadcasters, this);
}

void LBroadcaster::AddListener(LListener* listener) {
  // A listener added twice is kept once, so it hears each message once.
  if (!listener || std::find(m_Listeners.begin(), m_Listeners.end(), listener) != m_Listeners.end()) return;
  m_Listeners.push_back(listener);
  listener->m_Broadcasters.push_back(this);
}

void LBroadcaster::RemoveListener(LListener* listener) {
  Erase(m_Listeners, listener);
  if (listener) Erase(listener->m_Broadcasters, this);
}

void LBroadcaster::BroadcastMessage(MessageT message, void* param) {
  // A listener may remove itself (or close the dialog) while hearing; work on a copy.
  const std::vector<LListener*> listeners = m_Listeners;
  // The live list is searched again before each call, which skips a listener that an earlier one
  // removed or destroyed.
  for (LListener* l : listeners)
    if (std::find(m_Listeners.begin(), m_Listeners.end(), l) != m_Listeners.end()) l->ListenToMessage(message, param);
}

}  // namespace vorne::ui
