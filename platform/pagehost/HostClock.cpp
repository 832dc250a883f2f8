/*
 * Reads the system's clocks: a steady one for tick counts, which setting the date does not
 * disturb, and the wall clock for local date and time.
 */
#include "platform/pagehost/HostClock.h"

#include <chrono>
#include <ctime>

namespace vorne::pagehost {

namespace {
// A tick is a sixtieth of a second.
constexpr std::int64_t kTicksPerSecond = 60;
}  // namespace

std::uint32_t SystemClock::Ticks() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  // Multiplying before dividing keeps the fraction: 50 ms gives 3000 / 1000 = 3 ticks. The cast
  // wraps to 0 after 2^32 ticks, about 828 days, so compare two counts by their unsigned
  // difference.
  return static_cast<std::uint32_t>(ms * kTicksPerSecond / 1000);
}

LocalDateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace vorne::pagehost
