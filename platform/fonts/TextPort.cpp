#include "platform/fonts/TextPort.h"

namespace vorne {
namespace {
TextPort gProcessPort;
TextPort* gCurrentPort = nullptr;
}  // namespace

TextPort& CurrentTextPort() { return gCurrentPort ? *gCurrentPort : gProcessPort; }

TextPort* SetCurrentTextPort(TextPort* port) {
  TextPort* previous = gCurrentPort;
  gCurrentPort = port;
  return previous;
}

}  // namespace vorne
