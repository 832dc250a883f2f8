#include "platform/pagehost/HostDialogRunner.h"

#include "platform/ui/DialogHandler.h"
#include "platform/ui/EditText.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/UiBackEnd.h"

namespace vorne::pagehost {

namespace {

// The field validation refused takes the keyboard, its text selected, so
// the user types the correction at once.
void SendUserTo(ui::LWindow& dialog, ui::PaneIDT field) {
  if (auto* edit = dynamic_cast<ui::LEditText*>(dialog.FindPaneByID(field))) {
    edit->BecomeTarget();
    edit->SelectAll();
  }
}

}  // namespace

HostDialogEnd RunHostDialog(ui::ResIDT descriptionId, DialogController& controller, DialogObserver* observer,
                            const ModalTurn& turn) {
  // Headless, a dialog would answer Cancel at once, as if the user had.
  if (!ui::CurrentUiBackEnd().RunsModalLoops() || !ui::UReanimator::FindWindowDescription(descriptionId))
    return HostDialogEnd::kNotShown;
  ui::StDialogHandler handler(descriptionId, nullptr);
  ui::LWindow* dialog = handler.GetDialog();
  if (!dialog) return HostDialogEnd::kNotShown;
  if (turn.work)
    handler.SetModalTurn(turn.every, [&turn, dialog] {
      if (!turn.work() && ui::UDesktop::Contains(dialog)) dialog->DoClose();
    });
  controller.InitializeDialogFields(*dialog);
  if (observer) observer->AutoAttach(*dialog);
  HostDialogEnd end = HostDialogEnd::kCancelled;
  for (;;) {
    const ui::MessageT message = handler.DoDialog();
    if (message == ui::kMessageCancel) break;
    // Every other control was for the observer, which has heard it.
    if (message != ui::kMessageOK) continue;
    if (!ui::UDesktop::Contains(dialog)) break;  // closed under the answer
    const ui::PaneIDT invalid = controller.ValidateDialogFields(*dialog);
    if (invalid != kNoInvalidWidgets) {
      SendUserTo(*dialog, invalid);
      continue;
    }
    controller.ApplyDialogFields(*dialog);
    end = HostDialogEnd::kApplied;
    break;
  }
  if (observer && ui::UDesktop::Contains(dialog)) observer->AutoDetach(*dialog);
  return end;
}

}  // namespace vorne::pagehost
