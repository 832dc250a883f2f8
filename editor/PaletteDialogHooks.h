#pragma once
// Where the palette items' dialogs are shown when the application has
// windows of its own for them (the fence-type, horizontal-fence and matrix
// dialogs, which act while the user works in them). Without one installed,
// or for a dialog it has no window for, the request goes to the dialog back
// end (ui::RunModalDialog), as in the editor's own tests.
#include "platform/ui/ModalDialogs.h"

#include <optional>

class CEq;
class CEqEdit;

class PaletteDialogHooks {
 public:
  virtual ~PaletteDialogHooks() = default;
  // The dialog of `request` for the editor `edit`: the controls it ended
  // with; none when the application has no window of its own for it.
  virtual std::optional<vorne::ui::DialogAnswer> RunDialog(CEqEdit& edit, const vorne::ui::DialogRequest& request) = 0;
  // The matrix dialog starting at the counts: none when the application
  // has no window for it; else the matrix to insert (the caller owns it),
  // or null when the user cancelled.
  virtual std::optional<CEq*> RunMatrixDialog(CEqEdit& edit, int rows, int columns) = 0;
};

// The installed hooks, or null.
PaletteDialogHooks* ed_palette_dialogs();
// Installs the hooks (null removes them); returns the previous ones.
PaletteDialogHooks* ed_set_palette_dialogs(PaletteDialogHooks* hooks);
