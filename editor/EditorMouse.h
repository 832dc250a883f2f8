#pragma once
// The mouse as the editor's click and drag loops read it: whether the button
// is still down and where the pointer is in the view. The desktop installs
// its own; tests install a scripted one. Without one the button is up.
#include "foundation/HRect.h"

class EditorMouse {
 public:
  virtual ~EditorMouse() = default;
  virtual bool StillDown() = 0;
  // The pointer in view coordinates (before the view's scroll offsets are added).
  virtual HPoint WhereInView() = 0;
};

// The mouse in use; never null.
EditorMouse& ed_mouse();
// Installs a mouse (null restores the one whose button is never down); returns the previous one.
EditorMouse* ed_set_mouse(EditorMouse* mouse);
