#pragma once
// Time as the plug-in asks the host for it: ticks (sixtieths of a second
// since some start) for its throttles, and the local date and time for file
// names. Exchangeable so that tests run on a clock they set.
#include <cstdint>

namespace vorne::pagehost {

struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class HostClock {
 public:
  virtual ~HostClock() = default;
  virtual std::uint32_t Ticks() const = 0;
  virtual LocalDateTime Now() const = 0;
};

// The system's clocks: a monotonic tick count and the local time.
class SystemClock : public HostClock {
 public:
  std::uint32_t Ticks() const override;
  LocalDateTime Now() const override;
};

}  // namespace vorne::pagehost
