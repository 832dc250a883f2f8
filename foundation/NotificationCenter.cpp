/*
 * Keeps names and observers in two parallel arrays, appended together so that one index reads both
 * halves of a registration.
 */
#include "foundation/NotificationCenter.h"

#include <cstring>

CNotificationCenter* CNotificationCenter::_defaultCenter = nullptr;

CNotificationCenter* CNotificationCenter::getDefaultCenter() {
  if (!_defaultCenter) _defaultCenter = new CNotificationCenter;
  return _defaultCenter;
}

// Pointers from getDefaultCenter dangle after this; its next call starts an empty centre.
void CNotificationCenter::destroy() {
  delete _defaultCenter;
  _defaultCenter = nullptr;
}

CNotificationCenter::~CNotificationCenter() {
  // The names are handles allocated in addObserver, so they go before the array holding them.
  for (std::uint32_t i = 0; i < m_Names.Count(); ++i) {
    char** name = nullptr;
    if (m_Names.Get(i, &name) && name) dispose_handle(name);
  }
  m_Names.Destroy();
  m_Observers.Destroy();
}

void CNotificationCenter::addObserver(CObserver* observer, const char* name) {
  if (!name) return;
  // Counts the terminating zero: "abc" takes four bytes.
  std::size_t length = std::strlen(name) + 1;
  char** copy = vorne::NewHandle(static_cast<long>(length));
  if (!copy) return;
  std::memcpy(*copy, name, length);
  m_Names.Append(&copy, 1);
  m_Observers.Append(&observer, 1);
}

const char* CNotificationCenter::nameAt(std::uint32_t i) const {
  char** name = nullptr;
  return m_Names.Get(i, &name) && name ? *name : nullptr;
}

CObserver* CNotificationCenter::observerAt(std::uint32_t i) const {
  CObserver* observer = nullptr;
  m_Observers.Get(i, &observer);
  return observer;
}
