#pragma once
// The clock the documents read: ticks (1/60 s) for the auto-recovery
// interval and the local date and time for file names. Tests install their
// own for a scope.
#include "model/qxf/QxfEnvironment.h"

#include <cstdint>
#include <functional>

namespace doc {

struct DocumentClock {
  std::function<std::uint32_t()> ticks;
  std::function<qxf::QxfDateTime()> localTime;
};

// The system's clock unless a scope replaced it.
const DocumentClock& CurrentDocumentClock();
std::uint32_t TickCount();
qxf::QxfDateTime LocalTime();

class ScopedDocumentClock {
 public:
  explicit ScopedDocumentClock(DocumentClock clock);
  ~ScopedDocumentClock();
  ScopedDocumentClock(const ScopedDocumentClock&) = delete;
  ScopedDocumentClock& operator=(const ScopedDocumentClock&) = delete;

 private:
  DocumentClock m_Previous;
};

}  // namespace doc
