#pragma once
// The palette items' fence-type, horizontal-fence and matrix dialogs on the
// program's own windows, for the editor of a document window: the dialog
// reads and changes that editor's equation, whichever window is in front.
#include "editor/PaletteDialogHooks.h"

namespace vorne {

class PaletteDialogWindows : public PaletteDialogHooks {
 public:
  std::optional<ui::DialogAnswer> RunDialog(CEqEdit& edit, const ui::DialogRequest& request) override;
  std::optional<CEq*> RunMatrixDialog(CEqEdit& edit, int rows, int columns) override;
};

// Installs the windows for the lifetime of the object.
class ScopedPaletteDialogWindows {
 public:
  ScopedPaletteDialogWindows() : m_Previous(ed_set_palette_dialogs(&m_Windows)) {}
  ~ScopedPaletteDialogWindows() { ed_set_palette_dialogs(m_Previous); }
  ScopedPaletteDialogWindows(const ScopedPaletteDialogWindows&) = delete;
  ScopedPaletteDialogWindows& operator=(const ScopedPaletteDialogWindows&) = delete;

 private:
  PaletteDialogWindows m_Windows;
  PaletteDialogHooks* m_Previous;
};

}  // namespace vorne
