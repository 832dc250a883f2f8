// The loops of the matrix dialog: a new matrix for the palette, and the
// change of the matrix at the caret.
#include "app/dialogs/MatrixDialog.h"
#include "app/dialogs/ShapeDialogIds.h"
#include "app/dialogs/ShapeDialogLoops.h"
#include "editor/CEqEdit.h"
#include "model/EqTree.h"
#include "platform/ui/Beep.h"

namespace vorne::dialogs {

namespace {

// Runs the dialog until OK with counts the fields show, or Cancel: the
// matrix built (the caller owns it), or null.
CEq* MatrixOfDialog(ElementDialogSession& session, ui::StDialogHandler& handler, CEqDlgMatrix& dialog) {
  for (;;) {
    switch (session.Next(handler, dialog)) {
      case ui::kMessageOK:
        // A field left empty or half typed is not what the matrix is built from.
        if (!dialog.CountsShown()) {
          SysBeep();
          break;
        }
        return dialog.Make_Matrix();
      case ui::kMessageCancel: return nullptr;
      default: break;
    }
  }
}

}  // namespace

CEq* RunNewMatrixDialog(ElementDialogSession& session, short rows, short columns) {
  ui::StDialogHandler handler(palette_dialog::kMatrixDialog, nullptr);
  auto* dialog = dynamic_cast<CEqDlgMatrix*>(handler.GetDialog());
  if (!dialog) return nullptr;
  dialog->Set_Row_Column(rows, columns);
  return MatrixOfDialog(session, handler, *dialog);
}

bool RunMatrixChangeDialog(ElementDialogSession& session, CEq* matrix) {
  if (!matrix) return false;
  ui::StDialogHandler handler(palette_dialog::kMatrixDialog, nullptr);
  auto* dialog = dynamic_cast<CEqDlgMatrix*>(handler.GetDialog());
  if (!dialog) return false;
  dialog->SetValues(matrix);
  CEq* made = MatrixOfDialog(session, handler, *dialog);
  if (!made) return false;
  // The change takes the new matrix over, done or not.
  return session.edit.EMatrix_Change(matrix, made) != 0;
}

}  // namespace vorne::dialogs
