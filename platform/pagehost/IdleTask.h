#pragma once
// Work the host runs a step at a time inside its event loop (the host's
// idle-task threads). A task never blocks: each step does a little and says
// when it wants the next one, or that it is finished.
#include <cstdint>
#include <optional>
#include <string>

namespace vorne::pagehost {

class IdleTask {
 public:
  virtual ~IdleTask() = default;
  virtual std::string TaskName() const = 0;
  // One step. The ticks until the next step (the task yields to the event
  // loop), or nothing when the task has finished and leaves the loop.
  virtual std::optional<std::uint32_t> RunStep() = 0;
  // Told once when its owner unschedules the task before it finished: it
  // runs no more, so whatever it holds that must not be lost is settled
  // here.
  virtual void Uninstalled() {}
};

}  // namespace vorne::pagehost
