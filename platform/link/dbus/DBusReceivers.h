#pragma once
// The Qt objects the session-bus back end needs for its slots: one receiver
// of Posted signals per observer, and the object that answers Raise on a
// well-known name.
#include "platform/link/NotificationCenter.h"

#include <QDBusMessage>
#include <QObject>

namespace vorne::link {

class PostedReceiver : public QObject {
  Q_OBJECT
 public:
  PostedReceiver(std::string name, Observer observer) : m_Name(std::move(name)), m_Observer(std::move(observer)) {}
  const std::string& Name() const { return m_Name; }

 public Q_SLOTS:
  void onPosted(const QDBusMessage& message);

 private:
  std::string m_Name;
  Observer m_Observer;
};

class RaiseTarget : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.vorne.Editor")
 public:
  explicit RaiseTarget(std::function<void()> raise) : m_Raise(std::move(raise)) {}

 public Q_SLOTS:
  Q_SCRIPTABLE void Raise() {
    if (m_Raise) m_Raise();
  }

 private:
  std::function<void()> m_Raise;
};

// The dictionary of a Posted signal's second argument; values of kinds the
// link does not use are left out (a reader then finds them missing).
Dictionary DictionaryFromMessage(const QDBusMessage& message);

}  // namespace vorne::link
