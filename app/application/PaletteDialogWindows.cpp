#include "app/application/PaletteDialogWindows.h"

#include "app/application/CEqFrameWnd.h"
#include "app/dialogs/ShapeDialogLoops.h"
#include "platform/ui/Window.h"

namespace vorne {

namespace {

// The document window whose equation `edit` edits: its session carries the
// window's redraw and preferences; an editor of no window gets a bare one.
dialogs::ElementDialogSession SessionOf(CEqEdit& edit) {
  for (ui::LWindow* window : ui::UDesktop::Windows())
    if (auto* frame = dynamic_cast<CEqFrameWnd*>(window))
      if (EquationViewPane* view = frame->View(); view && view->Edit() == &edit) return frame->DialogSession(edit);
  return dialogs::ElementDialogSession{edit};
}

}  // namespace

std::optional<ui::DialogAnswer> PaletteDialogWindows::RunDialog(CEqEdit& edit, const ui::DialogRequest& request) {
  dialogs::ElementDialogSession session = SessionOf(edit);
  return dialogs::RunPaletteFenceDialog(session, request.descriptionId);
}

std::optional<CEq*> PaletteDialogWindows::RunMatrixDialog(CEqEdit& edit, int rows, int columns) {
  dialogs::ElementDialogSession session = SessionOf(edit);
  return dialogs::RunNewMatrixDialog(session, static_cast<short>(rows), static_cast<short>(columns));
}

}  // namespace vorne
