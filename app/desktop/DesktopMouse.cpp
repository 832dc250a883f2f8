/*
 * Forwards the editor's pointer questions to the Qt layer, repeating the last position while no
 * pane is pressed.
 */
#include "app/desktop/DesktopMouse.h"

#include "platform/ui/qt/QtPointer.h"

namespace vorne {

bool DesktopMouse::StillDown() { return ui::PointerButtonStillDown(); }

HPoint DesktopMouse::WhereInView() {
  Point where;
  if (!ui::PointerInPressedPane(where)) return m_Last;
  m_Last = HPoint{where.h, where.v};
  return m_Last;
}

}  // namespace vorne
