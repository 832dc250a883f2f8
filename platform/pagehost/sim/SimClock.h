#pragma once
// A clock that moves only when a test moves it.
#include "platform/pagehost/HostClock.h"

namespace vorne::pagehost::sim {

class SimClock : public HostClock {
 public:
  std::uint32_t Ticks() const override { return m_Ticks; }
  LocalDateTime Now() const override { return m_Now; }
  void SetTicks(std::uint32_t ticks) { m_Ticks = ticks; }
  void Advance(std::uint32_t ticks) { m_Ticks += ticks; }
  void SetNow(const LocalDateTime& now) { m_Now = now; }

 private:
  std::uint32_t m_Ticks = 0;
  LocalDateTime m_Now{2026, 5, 12, 10, 10, 10};
};

}  // namespace vorne::pagehost::sim
