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

// The height dialog of a fence, shown with a level and a step.
CEqAdjustFenceHeight* PrepareHeightDialog(ui::StDialogHandler& handler, ElementDialogSession& session, short level,
                                          const HUnit& step) {
  auto* dialog = dynamic_cast<CEqAdjustFenceHeight*>(handler.GetDialog());
  if (!dialog) return nullptr;
  if (!session.elementName.empty()) dialog->SetDescriptor(dialog->GetDescriptor() + ": " + session.elementName);
  dialog->SetReferenceSize(session.edit.eq_get_size_full());
  // The height of the fence plays no part in what the dialog shows.
  dialog->Set_Values(level, &step, 0);
  dialog->ShowAdjustedValue();
  return dialog;
}

SpacingEntry StepEntry(bool vertical) {
  return vertical ? SpacingEntry::kFenceHeightStep : SpacingEntry::kShapeWidthStep;
}

}  // namespace

bool RunFenceHeightDialog(ElementDialogSession& session, CEq* fence, bool vertical) {
  if (!fence) return false;
  CEqEdit& edit = session.edit;
  const SpacingEntry entry = StepEntry(vertical);
  const HUnit initialStep = edit.eq_spacing(entry);
  const short initialLevel = LevelOf(fence);
  ui::StDialogHandler handler(vertical ? kFenceHeightDialog : kShapeWidthDialog, nullptr);
  CEqAdjustFenceHeight* dialog = PrepareHeightDialog(handler, session, initialLevel, initialStep);
  if (!dialog) return false;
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

std::optional<short> ChooseFenceHeightLevel(ElementDialogSession& session, CEq* fence, bool vertical, short level) {
  if (!fence) return std::nullopt;
  const HUnit step = session.edit.eq_spacing(StepEntry(vertical));
  ui::StDialogHandler handler(vertical ? kFenceHeightDialog : kShapeWidthDialog, nullptr);
  CEqAdjustFenceHeight* dialog = PrepareHeightDialog(handler, session, level, step);
  if (!dialog) return std::nullopt;
  // Only the level is chosen here: nothing is applied before the caller's
  // dialog is accepted, and the step stays the equation's.
  for (ui::PaneIDT pane : {kMsgApply, kChangeStepBox})
    if (ui::LPane* control = dialog->FindPaneByID(pane)) control->Disable();
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: return dialog->Get_Value();
      case ui::kMessageCancel: return std::nullopt;
      default: break;
    }
  }
}

}  // namespace vorne::dialogs
