/*
 * Holds the program-wide pointer to the current dialog hooks, null at start.
 */
#include "editor/PaletteDialogHooks.h"

namespace {
PaletteDialogHooks* gPaletteDialogs = nullptr;
}

PaletteDialogHooks* ed_palette_dialogs() { return gPaletteDialogs; }

// Nothing is deleted here; the caller must uninstall hooks before destroying them.
PaletteDialogHooks* ed_set_palette_dialogs(PaletteDialogHooks* hooks) {
  PaletteDialogHooks* previous = gPaletteDialogs;
  gPaletteDialogs = hooks;
  return previous;
}
