#include "app/document/DocumentClock.h"

#include <chrono>

namespace doc {

namespace {

constexpr int kTicksPerSecond = 60;

std::uint32_t SystemTicks() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(since).count());
}

DocumentClock& Installed() {
  static DocumentClock clock{SystemTicks, qxf::SystemLocalTime};
  return clock;
}

}  // namespace

const DocumentClock& CurrentDocumentClock() { return Installed(); }
std::uint32_t TickCount() { return Installed().ticks(); }
qxf::QxfDateTime LocalTime() { return Installed().localTime(); }

ScopedDocumentClock::ScopedDocumentClock(DocumentClock clock) : m_Previous(Installed()) {
  if (!clock.ticks) clock.ticks = m_Previous.ticks;
  if (!clock.localTime) clock.localTime = m_Previous.localTime;
  Installed() = std::move(clock);
}

ScopedDocumentClock::~ScopedDocumentClock() { Installed() = m_Previous; }

}  // namespace doc
