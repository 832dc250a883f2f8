#include "platform/fonts/TextPort.h"

namespace vorne {
namespace {
// Each thread measures text with its own font settings, so layouts on
// different threads never see each other's.
thread_local TextPort gProcessPort;
thread_local TextPort* gCurrentPort = nullptr;
}  // namespace

TextPort& CurrentTextPort() { return gCurrentPort ? *gCurrentPort : gProcessPort; }

TextPort* SetCurrentTextPort(TextPort* port) {
  TextPort* previous = gCurrentPort;
  gCurrentPort = port;
  return previous;
}

}  // namespace vorne
