#include "platform/gfx/WindowPorts.h"

namespace vorne {
namespace {
Canvas* gFrontWindowPort = nullptr;
}

Canvas* FrontWindowPort() { return gFrontWindowPort; }

Canvas* SetFrontWindowPort(Canvas* port) {
  Canvas* previous = gFrontWindowPort;
  gFrontWindowPort = port;
  return previous;
}

}  // namespace vorne
