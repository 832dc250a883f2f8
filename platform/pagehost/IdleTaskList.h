#pragma once
// The idle tasks a host has installed, each with the tick of its next step.
// Hosts differ in when they run the steps (the simulated host jumps its
// clock, a real host waits in its event loop); the list is the same.
#include "platform/pagehost/IdleTask.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vorne::pagehost {

class IdleTaskList {
 public:
  // Installs the task, or moves the next step of one installed already.
  void Install(const std::shared_ptr<IdleTask>& task, std::uint32_t due);
  void Uninstall(const IdleTask& task);
  bool Contains(const IdleTask& task) const;
  std::size_t Count() const { return m_Tasks.size(); }
  bool Empty() const { return m_Tasks.empty(); }
  // The earliest tick a step is due, if any task is installed.
  std::optional<std::uint32_t> NextDue() const;
  // The task whose step is due first (null when none is installed).
  std::shared_ptr<IdleTask> Earliest() const;
  // The tasks due by `now`, in the order they were installed.
  std::vector<std::shared_ptr<IdleTask>> DueBy(std::uint32_t now) const;
  // Runs one step of the task, if it is still installed, and then either
  // schedules its next step from `ticksAfterStep()` or takes it out when it
  // has finished (a task may uninstall itself during its step).
  template <typename TicksNow>
  void RunStep(const std::shared_ptr<IdleTask>& task, TicksNow ticksAfterStep) {
    if (!Contains(*task)) return;
    const std::optional<std::uint32_t> again = task->RunStep();
    Settle(*task, again ? std::optional<std::uint32_t>(ticksAfterStep() + *again) : std::nullopt);
  }

 private:
  struct InstalledTask {
    std::shared_ptr<IdleTask> task;
    std::uint32_t due = 0;
  };
  void Settle(const IdleTask& task, std::optional<std::uint32_t> due);
  std::vector<InstalledTask> m_Tasks;
};

}  // namespace vorne::pagehost
