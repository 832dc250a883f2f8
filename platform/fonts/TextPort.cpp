#include "platform/fonts/TextPort.h"

namespace vorne {
namespace {
// Each thread measures text with its own font settings, so layouts on
// different threads never see each other's.
thread_local TextPort gProcessPort;
thread_local TextPort* gCurrentTextPort = nullptr;
}  // namespace

TextPort& CurrentTextPort() { return gCurrentTextPort ? *gCurrentTextPort : gProcessPort; }

TextPort* SetCurrentTextPort(TextPort* port) {
  TextPort* previous = gCurrentTextPort;
  gCurrentTextPort = port;
  return previous;
}

}  // namespace vorne
