// The simulated host in a runnable form: its idle tasks are stepped on the
// program's event loop (the one the bus connection delivers on) in real time (the host's clock follows the wall clock),
// so that the plug-in and a real editor process talk over a real bus.
#pragma once

#include "platform/link/tcp/LoopbackEventLoop.h"
#include "platform/pagehost/sim/SimHost.h"

#include <chrono>
#include <functional>

namespace vorne::qxplugin::e2e {

class HostEventLoop {
 public:
  explicit HostEventLoop(pagehost::sim::SimHost& host)
      : m_Host(host), m_Start(std::chrono::steady_clock::now()), m_Base(host.Clock().Ticks()) {}

  // Delivers bus messages and runs the due idle tasks until `done` answers
  // true or `seconds` have passed; `done`'s last answer.
  bool RunUntil(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      // A short slice of the program's event loop: bus messages come in.
      link::LoopbackEventLoop::RunUntil([] { return false; }, std::chrono::milliseconds(20));
      Step();
      if (done()) return true;
    }
    return done();
  }

 private:
  void Step() {
    // A tick is a sixtieth of a second.
    const auto elapsed = std::chrono::steady_clock::now() - m_Start;
    const auto ticks =
        static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * 60 / 1000);
    if (m_Base + ticks > m_Host.Clock().Ticks()) m_Host.Clock().SetTicks(m_Base + ticks);
    while (const std::optional<std::uint32_t> due = m_Host.NextDueTick()) {
      if (*due > m_Host.Clock().Ticks()) break;
      m_Host.RunIdleTasks(1);
    }
  }

  pagehost::sim::SimHost& m_Host;
  std::chrono::steady_clock::time_point m_Start;
  std::uint32_t m_Base;
};

}  // namespace vorne::qxplugin::e2e
