// The loop of the fence-height dialog: the level of one fence and the
// equation's step for its kind change together, as one undoable step.
#include "app/dialogs/CEqAdjustFenceHeight.h"
#include "app/dialogs/ElementDialogIds.h"
#include "app/dialogs/ElementDialogLoops.h"
#include "app/dialogs/SpacingEntryChange.h"
#include "editor/CEqEdit.h"
#include "editor/OneUndoStep.h"

#include <algorithm>

namespace vorne::dialogs {

namespace {

short LevelOf(CEq* fence) { return fence->GetTemplateInfo()->m_TempFlag; }

void SetLevelAndStep(CEqEdit& edit, CEq* fence, SpacingEntry entry, short level, const HUnit& step) {
  OneUndoStep one(edit);
  SetSpacingEntry(edit, entry, step);
  if (LevelOf(fence) != level) edit.EFence_Height(fence, level);
}

}  // namespace

bool RunFenceHeightDialog(ElementDialogSession& session, CEq* fence, bool vertical) {
  if (!fence) return false;
  CEqEdit& edit = session.edit;
  const SpacingEntry entry = vertical ? SpacingEntry::kFenceHeightStep : SpacingEntry::kShapeWidthStep;
  const HUnit initialStep = edit.eq_spacing(entry);
  const short initialLevel = LevelOf(fence);
  ui::StDialogHandler handler(vertical ? kFenceHeightDialog : kShapeWidthDialog, nullptr);
  auto* dialog = dynamic_cast<CEqAdjustFenceHeight*>(handler.GetDialog());
  if (!dialog) return false;
  if (!session.elementName.empty()) dialog->SetDescriptor(dialog->GetDescriptor() + ": " + session.elementName);
  dialog->SetReferenceSize(edit.eq_get_size_full());
  // The height of the fence plays no part in what the dialog shows.
  dialog->Set_Values(initialLevel, &initialStep, 0);
  dialog->ShowAdjustedValue();
  const auto apply = [&] {
    HUnit step;
    dialog->Get_Value(&step);
    SetLevelAndStep(edit, fence, entry, dialog->Get_Value(), step);
  };
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: apply(); return true;
      case kMsgApply:
        apply();
        session.Redraw();
        break;
      case ui::kMessageCancel:
        // Puts back only what an Apply changed; nothing, when nothing was.
        SetLevelAndStep(edit, fence, entry, initialLevel, initialStep);
        return true;
      default: break;
    }
  }
}

}  // namespace vorne::dialogs
