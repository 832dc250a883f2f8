#pragma once
// Periodicals: idlers get time when no event is waiting, repeaters after
// every pass of the event loop (a repeater with an interval is a timer).
#include <cstdint>

namespace vorne::ui {

class LPeriodical {
 public:
  LPeriodical() = default;
  virtual ~LPeriodical();
  LPeriodical(const LPeriodical&) = delete;
  LPeriodical& operator=(const LPeriodical&) = delete;

  virtual void SpendTime() = 0;

  void StartIdling();
  void StopIdling();
  bool IsIdling() const;
  // Repeats after every pass; with an interval, at most once per `ticks`.
  void StartRepeating(std::uint32_t ticks = 0);
  void StopRepeating();
  bool IsRepeating() const;

  static void DevoteTimeToIdlers();
  // `now` in ticks decides which timed repeaters are due.
  static void DevoteTimeToRepeaters(std::uint32_t now);

 private:
  std::uint32_t m_Interval = 0;
  std::uint32_t m_LastRun = 0;
};

}  // namespace vorne::ui
