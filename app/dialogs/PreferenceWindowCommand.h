#pragma once
// Opening the preference window on an equation: on a given panel (and, for
// the spacing panel, a given field), placed where it was last closed, run
// until OK or Cancel, then its panel and place remembered for next time.
#include "app/dialogs/ElementDialogSession.h"
#include "platform/ui/Commander.h"

#include <functional>

namespace vorne::dialogs {

// Registers the window's description and classes.
void RegisterPreferenceWindow();

struct PreferenceWindowOpening {
  ui::LCommander* super = nullptr;
  int tab = 1;
  // A spacing field to focus on the spacing panel (the top toolbar's line
  // spacing); 0: the panel's first field.
  ui::PaneIDT spacingField = 0;
  // Where the front document window is: the window goes onto its screen.
  Rect frontWindow{};
  // What the import and export options button runs; none: nothing.
  std::function<void()> importExportOptions;
};

// True when the user confirmed with OK. A window that cannot be made throws 'nilP'.
bool RunPreferenceWindow(ElementDialogSession& session, const PreferenceWindowOpening& opening);

// The screen a window goes onto: the one holding the stored place's centre,
// else the one holding the front window's centre, else the first.
Rect ScreenForPreferenceWindow(const Rect& stored, const Rect& frontWindow);

}  // namespace vorne::dialogs
