#pragma once
// The system beep. A refused user operation beeps; tests count the beeps.
#include <cstdint>

namespace vorne {

void SysBeep(std::int16_t duration = 1);
long BeepCount();
void ResetBeepCount();

}  // namespace vorne
