/*
 * Takes the button state from the X server when there is an X11 connection, and from Qt's record
 * when there is none.
 */
#include "platform/ui/qt/QtPointerButtons.h"

#include "platform/ui/qt/QtX11Connection.h"

#include <cstdlib>

namespace vorne::ui {

bool PointerButtonHeld() {
  xcb_connection_t* connection = X11Connection();
  if (!connection) return QGuiApplication::mouseButtons() != Qt::NoButton;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return false;
  xcb_query_pointer_reply_t* pointer =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr);
  if (!pointer) return false;
  constexpr std::uint16_t kAnyButton =
      XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;
  // The mask also carries the modifier keys, so only the button bits count: Shift alone gives 1,
  // which masks to 0.
  const bool held = (pointer->mask & kAnyButton) != 0;
  std::free(pointer);
  return held;
}

}  // namespace vorne::ui
