/*
 * Counts beeps in one process-wide counter and makes no sound.
 */
#include "platform/ui/Beep.h"

namespace vorne {
namespace {
long gBeeps = 0;
}

void SysBeep(std::int16_t) { ++gBeeps; }
long BeepCount() { return gBeeps; }
void ResetBeepCount() { gBeeps = 0; }

}  // namespace vorne
