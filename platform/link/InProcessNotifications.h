#pragma once
// Distributed notifications inside one process, for tests: several
// connections on one bus, each with its own unique name. A post is delivered
// before Post returns, in the order posted; a post made by an observer while
// another is delivered waits until that delivery is over, as on a real bus.
#include "platform/link/NotificationCenter.h"

#include <deque>
#include <memory>
#include <vector>

namespace vorne::link {

class InProcessNotificationCenter;

class InProcessBus {
 public:
  InProcessBus() = default;
  InProcessBus(const InProcessBus&) = delete;
  InProcessBus& operator=(const InProcessBus&) = delete;

  // A new connection; the bus must outlive it.
  std::unique_ptr<InProcessNotificationCenter> Connect();

 private:
  friend class InProcessNotificationCenter;
  struct Pending {
    Delivery delivery;
    std::string destination;
  };
  void Enqueue(Pending pending);
  void Drain();
  void Disconnect(InProcessNotificationCenter* connection);
  void SetOwner(const std::string& wellKnown, const std::string& owner);

  std::vector<InProcessNotificationCenter*> m_Connections;
  std::map<std::string, std::string> m_Owners;  // well-known name → unique name
  std::deque<Pending> m_Queue;
  bool m_Draining = false;
  int m_NextConnection = 1;
};

class InProcessNotificationCenter : public NotificationCenter {
 public:
  ~InProcessNotificationCenter() override;

  std::string UniqueName() const override { return m_UniqueName; }
  bool Post(const std::string& name, const Dictionary& info, const std::string& destination = {}) override;
  int AddObserver(const std::string& name, Observer observer) override;
  void RemoveObserver(int id) override;
  bool OwnName(const std::string& wellKnown, std::function<void()> raise) override;
  void ReleaseName(const std::string& wellKnown) override;
  std::string NameOwner(const std::string& wellKnown) override;
  int WatchNameOwner(const std::string& wellKnown, OwnerWatcher watcher) override;
  void UnwatchNameOwner(int id) override;
  bool CallRaise(const std::string& wellKnown) override;
  void Flush() override {}

 private:
  friend class InProcessBus;
  InProcessNotificationCenter(InProcessBus& bus, std::string uniqueName);
  void Deliver(const Delivery& delivery);
  void OwnerChanged(const std::string& wellKnown, const std::string& owner);

  struct NamedObserver {
    int id;
    std::string name;
    Observer observer;
  };
  struct NamedWatcher {
    int id;
    std::string wellKnown;
    OwnerWatcher watcher;
  };
  InProcessBus& m_Bus;
  std::string m_UniqueName;
  std::vector<NamedObserver> m_Observers;
  std::vector<NamedWatcher> m_Watchers;
  std::map<std::string, std::function<void()>> m_Raisers;
  int m_NextId = 1;
};

}  // namespace vorne::link
