#pragma once
// The editor's mouse on the desktop: the editor's click and drag loops (a
// selection dragged out of the view, a palette cell dragged away) ask it
// whether the button is still down and where the pointer is, and it answers
// from the desktop's own pointer. The program installs it for its whole run,
// and so do the tests that drive the program with real input.
#include "editor/EditorMouse.h"

namespace vorne {

class DesktopMouse : public EditorMouse {
 public:
  bool StillDown() override;
  HPoint WhereInView() override;

 private:
  // Where the pointer was last seen in the pressed pane, kept for the moment
  // the pane is gone.
  HPoint m_Last;
};

// Installs a desktop mouse for the scope's life and restores the one before.
class ScopedDesktopMouse {
 public:
  ScopedDesktopMouse() : m_Previous(ed_set_mouse(&m_Mouse)) {}
  ~ScopedDesktopMouse() { ed_set_mouse(m_Previous); }
  ScopedDesktopMouse(const ScopedDesktopMouse&) = delete;
  ScopedDesktopMouse& operator=(const ScopedDesktopMouse&) = delete;

 private:
  DesktopMouse m_Mouse;
  EditorMouse* m_Previous;
};

}  // namespace vorne
