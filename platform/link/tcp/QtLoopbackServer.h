#pragma once
// The loopback server on Qt's TCP classes. Sessions run in the Qt event loop
// of the thread that made the server.
#include "platform/link/LoopbackServer.h"

#include <memory>

namespace vorne::link {

// A Qt application object must exist while the server listens.
std::unique_ptr<LoopbackServer> MakeQtLoopbackServer();

}  // namespace vorne::link
