#pragma once
// The loops of the fence-type, horizontal-fence and matrix dialogs. Each
// works on the editor its session names. What the user chose reaches the
// equation only after OK, as one undoable step; Cancel leaves the equation
// and its undo history as they were.
#include "app/dialogs/ElementDialogSession.h"
#include "platform/ui/ModalDialogs.h"

#include <optional>

class CEq;

namespace vorne::dialogs {

// Format > Fence Type: the dialog of the fence nearest the caret (the
// vertical one when it is as near as the horizontal one, the horizontal one
// when there is neither), changing that fence only. True when the
// equation changed.
bool RunFenceTypeCommand(ElementDialogSession& session);

// The palette's fence dialogs (window 1119 or 1120): the controls the
// dialog ended with, as the palette item reads them (level in button 2012's
// value). None for any other window.
std::optional<ui::DialogAnswer> RunPaletteFenceDialog(ElementDialogSession& session, ui::ResIDT description);

// The matrix dialog for a new matrix of the given counts: the matrix to
// insert (the caller owns it), or null when the user cancels.
CEq* RunNewMatrixDialog(ElementDialogSession& session, short rows, short columns);

// Change Matrix: the dialog loaded from `matrix`; on OK the matrix is
// replaced by the one built, in one undoable step. True when it changed.
bool RunMatrixChangeDialog(ElementDialogSession& session, CEq* matrix);

}  // namespace vorne::dialogs
