#pragma once
// What the editor tells the application's main toolbar when a change of the
// equation's definition tables is undone or redone. There is one toolbar per
// application; without one installed nothing is shown.
#include "foundation/HUnit.h"

class MainToolbarHooks {
 public:
  virtual ~MainToolbarHooks() = default;
  // Reads styles, undo and redo counts, buttons and pop-ups again.
  virtual void UpdateAll() = 0;
  // Shows a line spacing on the line-spacing button.
  virtual void SetLineSpacingButtonValue(const HUnit& spacing) = 0;
};

// The installed toolbar, or null.
MainToolbarHooks* ed_main_toolbar();
// Installs the toolbar (null removes it); returns the previous one.
MainToolbarHooks* ed_set_main_toolbar(MainToolbarHooks* toolbar);
