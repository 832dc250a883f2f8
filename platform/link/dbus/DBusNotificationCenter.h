#pragma once
// Distributed notifications on the user's D-Bus session bus. A notification
// is the signal Posted(s name, a{sv} userInfo) of the interface
// org.vorne.DistributedNotifications at /org/vorne/DistributedNotifications;
// observers subscribe by name through a match rule on the first argument, so
// a program wakes only for the names it observes. Text travels as `s`
// (UTF-8), the protocol's 16-bit numbers as `n`, 32-bit ones as `i` or `u`.
// Deliveries arrive through the Qt event loop of the thread that connected.
#include "platform/link/NotificationCenter.h"

#include <memory>
#include <string>

namespace vorne::link {

class DBusNotificationCenter : public NotificationCenter {
 public:
  // Connects to the session bus; null, with the reason in `error`, when
  // there is none. A Qt application object must exist. With a connection
  // name, a connection of its own (two peers in one process, for tests).
  static std::unique_ptr<DBusNotificationCenter> ConnectSessionBus(std::string* error = nullptr,
                                                                   const std::string& connectionName = {});
  ~DBusNotificationCenter() override;

  std::string UniqueName() const override;
  bool Post(const std::string& name, const Dictionary& info, const std::string& destination = {}) override;
  int AddObserver(const std::string& name, Observer observer) override;
  void RemoveObserver(int id) override;
  bool OwnName(const std::string& wellKnown, std::function<void()> raise) override;
  void ReleaseName(const std::string& wellKnown) override;
  std::string NameOwner(const std::string& wellKnown) override;
  int WatchNameOwner(const std::string& wellKnown, OwnerWatcher watcher) override;
  void UnwatchNameOwner(int id) override;
  bool CallRaise(const std::string& wellKnown) override;
  void Flush() override;

  struct State;

 private:
  explicit DBusNotificationCenter(std::unique_ptr<State> state);
  std::unique_ptr<State> m_State;
};

}  // namespace vorne::link
