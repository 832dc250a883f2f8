#include "model/qxf/QxfEnvironment.h"

#include <ctime>

// Per thread, like the environment below: conversions on several threads each
// choose their own annotation form.
thread_local int gUseQXFannoCompact = 0;

namespace qxf {

QxfEnvironment& CurrentEnvironment() {
  thread_local QxfEnvironment env;
  return env;
}

QxfDateTime SystemLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return QxfDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

ScopedEnvironment::ScopedEnvironment(const QxfEnvironment& env)
    : m_Previous(CurrentEnvironment()), m_PreviousCompact(gUseQXFannoCompact) {
  CurrentEnvironment() = env;
}

ScopedEnvironment::~ScopedEnvironment() {
  CurrentEnvironment() = m_Previous;
  gUseQXFannoCompact = m_PreviousCompact;
}

}  // namespace qxf
