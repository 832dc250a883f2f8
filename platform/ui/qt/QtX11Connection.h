#pragma once
// The X server connection Qt uses, for the few requests Qt does not make.
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace vorne::ui {

// Null when the program does not run on X11.
inline xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace vorne::ui
