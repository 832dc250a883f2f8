#include "export/eps/EpsSettings.h"

#include <ctime>

namespace eps {

EpsMoment CurrentMoment() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return EpsMoment{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace eps
