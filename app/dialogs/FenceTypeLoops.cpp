// The loops of the fence-type and horizontal-fence dialogs.
#include "app/dialogs/ElementDialogLoops.h"
#include "app/dialogs/FenceTypeDialogs.h"
#include "app/dialogs/ShapeDialogIds.h"
#include "app/dialogs/ShapeDialogLoops.h"
#include "editor/CEqEdit.h"
#include "editor/OneUndoStep.h"
#include "foundation/TextIds.h"
#include "foundation/UtilAlerts.h"
#include "model/CEqn.h"

#include <vector>

namespace vorne::dialogs {

namespace {

using namespace palette_dialog;

// These lists must name the same kinds as the dialogs' own, or the command could open a dialog
// that then finds no fence.
const std::vector<EQTEMP> kFenceLoopVerticalFences = {EQTEMP_left_right, EQTEMP_left, EQTEMP_right};
const std::vector<EQTEMP> kFenceLoopHorizontalFences = {EQTEMP_under, EQTEMP_over, EQTEMP_upper_horizontal,
                                                        EQTEMP_lower_horizontal};
constexpr auto kNoShape = static_cast<EQVARIABLE>(-1);

// Starts where FindFence starts, so both reach the same fence. Callers test the result for null
// before they use `depth`.
CEq* Nearest(CEqEdit& edit, const std::vector<EQTEMP>& kinds, unsigned& depth) {
  CEq* start = edit.m_CurNode ? edit.m_CurNode : edit.m_CurBox;
  return CEqn::eq_find_template(start, kinds.data(), static_cast<unsigned>(kinds.size()), &depth);
}

template <typename Dialog>
Dialog* OpenFenceDialog(ui::StDialogHandler& handler, ElementDialogSession& session, bool vertical, bool changeOnly) {
  auto* dialog = dynamic_cast<Dialog*>(handler.GetDialog());
  if (!dialog) return nullptr;
  // The asker holds the session by reference and may run at any press of the level button, so the
  // session must outlive the dialog. Each loop ensures this by keeping the handler local.
  dialog->SetLevelAsker([&session, vertical](CEq* fence, short level) {
    return ChooseFenceHeightLevel(session, fence, vertical, level);
  });
  dialog->Set_Values(&session.edit, changeOnly);
  return dialog;
}

// The level and the shapes reach the fence together, as one step.
void ChangeFence(CEqEdit& edit, const FenceShapeDialog& dialog, const FenceChoice& choice, bool vertical) {
  OneUndoStep one(edit);
  // An unchanged level makes no height edit: found 1 and chosen 1 skips the call, chosen 2 passes
  // 2. The height goes first, while the fence pointer still dates from before the shape change.
  if (dialog.Fence() && choice.level != dialog.FoundLevel()) edit.EFence_Height(dialog.Fence(), choice.level);
  if (vertical)
    edit.EChange_Fence_Type(choice.first, choice.second);
  else
    edit.EChange_Horizontal_Fence(choice.first, choice.second, choice.label);
}

// The controls the palette item reads, from the dialog's own.
ui::DialogAnswer AnswerOf(ui::LWindow& dialog, ui::MessageT message, short level, int shapeCount) {
  ui::DialogAnswer answer;
  answer.message = message;
  // Panes the window lacks are left out, so a `shapeCount` of 36 gives at most 75 entries: 72
  // shape buttons, two boxes and the level.
  for (ui::PaneIDT first : {kFirstLeftShapeButton, kFirstRightShapeButton})
    for (int i = 0; i < shapeCount; ++i)
      if (ui::LPane* button = dialog.FindPaneByID(first + i))
        answer.controls.push_back({first + i, button->GetValue(), button->IsEnabled()});
  for (ui::PaneIDT box : {kChangeFenceCheckBox, kPairOrLabelCheckBox})
    if (ui::LPane* pane = dialog.FindPaneByID(box))
      answer.controls.push_back({box, pane->GetValue(), pane->IsEnabled()});
  // The entry under the button's number carries the level, not the button's own value.
  answer.controls.push_back({kLevelButton, level});
  return answer;
}

bool RunVerticalCommand(ElementDialogSession& session) {
  ui::StDialogHandler handler(kFenceTypeDialog, nullptr);
  auto* dialog = OpenFenceDialog<CEqChangeFenceType>(handler, session, true, true);
  if (!dialog) return false;
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: {
        const FenceChoice choice = dialog->Get_Values();
        // One side may be none, but not both: the user gets a note and the dialog stays open,
        // since this break leaves only the switch.
        if (choice.first == kNoShape && choice.second == kNoShape) {
          NoteAlertToUser(texts::kMessageList, texts::kFenceNeedsShape);
          break;
        }
        if (!dialog->Fence()) return false;
        ChangeFence(session.edit, *dialog, choice, true);
        return true;
      }
      case ui::kMessageCancel: return false;
      case kLevelButton: dialog->AskLevel(); break;
      default: break;
    }
  }
}

bool RunHorizontalCommand(ElementDialogSession& session) {
  ui::StDialogHandler handler(kHorizontalFenceDialog, nullptr);
  auto* dialog = OpenFenceDialog<CEqChangeHorizontalFence>(handler, session, false, true);
  if (!dialog) return false;
  for (;;) {
    switch (session.Next(handler, *dialog)) {
      case ui::kMessageOK: {
        const FenceChoice choice = dialog->Get_Values();
        const bool chosen = choice.first != kNoShape || choice.second != kNoShape;
        // Here OK without a shape closes the dialog with no change, unlike the vertical loop. The
        // change box is on whenever a fence was found, because the dialog was opened with
        // `changeOnly`.
        if (!chosen || !choice.changeExisting || !dialog->Fence()) return false;
        ChangeFence(session.edit, *dialog, choice, false);
        return true;
      }
      case ui::kMessageCancel: return false;
      case kLevelButton: dialog->AskLevel(); break;
      default: break;
    }
  }
}

template <typename Dialog>
std::optional<ui::DialogAnswer> RunPaletteDialog(ElementDialogSession& session, ui::ResIDT description, bool vertical,
                                                 int shapeCount) {
  ui::StDialogHandler handler(description, nullptr);
  auto* dialog = OpenFenceDialog<Dialog>(handler, session, vertical, false);
  // An answer with no controls tells a window that could not be made from a description that is
  // not a fence dialog, which gives nullopt.
  if (!dialog) return ui::DialogAnswer{ui::kMessageNothing, {}};
  for (;;) {
    const ui::MessageT message = session.Next(handler, *dialog);
    if (message == ui::kMessageOK || message == ui::kMessageCancel)
      return AnswerOf(*dialog, message, dialog->CurrentLevel(), shapeCount);
    // The level button is handled inside the loop; only OK and Cancel end it, and both return the
    // controls as they stand.
    if (message == kLevelButton) dialog->AskLevel();
  }
}

}  // namespace

bool RunFenceTypeCommand(ElementDialogSession& session) {
  unsigned verticalDepth = 0, horizontalDepth = 0;
  CEq* vertical = Nearest(session.edit, kFenceLoopVerticalFences, verticalDepth);
  CEq* horizontal = Nearest(session.edit, kFenceLoopHorizontalFences, horizontalDepth);
  // The smaller depth wins and a tie goes to the vertical fence: depths 2 and 2 open the vertical
  // dialog, 3 and 2 the horizontal one. With no fence of either sort the horizontal dialog opens,
  // and its OK then changes nothing.
  if (vertical && (!horizontal || verticalDepth <= horizontalDepth)) return RunVerticalCommand(session);
  return RunHorizontalCommand(session);
}

std::optional<ui::DialogAnswer> RunPaletteFenceDialog(ElementDialogSession& session, ui::ResIDT description) {
  if (description == kFenceTypeDialog)
    return RunPaletteDialog<CEqChangeFenceType>(session, description, true, kVerticalShapeCount);
  if (description == kHorizontalFenceDialog)
    return RunPaletteDialog<CEqChangeHorizontalFence>(session, description, false, kHorizontalShapeCount);
  return std::nullopt;
}

}  // namespace vorne::dialogs
