/*
 * Runs the options window as a modal loop and stores what the user confirms. Values go from the
 * options object into the dialog before it shows, and return to that same object only after an
 * accepted OK, so Cancel leaves it unchanged.
 */
#include "app/dialogs/ImportExportOptionsCommand.h"

#include "app/dialogs/CImportExportOptions.h"
#include "app/dialogs/ImportExportOptionsPanes.h"
#include "editor/CStyleSetManager.h"
#include "foundation/UtilAlerts.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/DialogHandler.h"

namespace vorne::dialogs {

bool RunImportExportOptions(ui::LCommander* super, std::int32_t panel, CStyleSetManager* manager) {
  ui::StDialogHandler handler(kImportExportDialogID, super);
  auto* dialog = dynamic_cast<CImportExportOptions*>(handler.GetDialog());
  if (!dialog) ThrowFramework(kErrNilPointer);
  CPref* options = CEqPref::sImpExpOptions ? CEqPref::sImpExpOptions : &CPref::GetDefault();
  dialog->SelectPanel(panel);
  dialog->Set_Value(options);
  dialog->Show();
  for (;;) {
    const ui::MessageT message = handler.DoDialog();
    if (message == ui::kMessageCancel) return false;
    if (message != ui::kMessageOK) continue;
    const std::string refused = dialog->ReasonOKRefused();
    // A refused OK gives its reason and loops, keeping the window and its entries.
    if (refused.empty()) break;
    say_notify("%s", refused.c_str());
  }
  dialog->Get_Value(options);
  // A failed write still counts as confirmed: the new values stay in memory.
  if (!options->SavePref()) say_notify("The options could not be written; they hold until the editor quits.");
  if (manager) manager->updateStyleSetList();
  return true;
}

}  // namespace vorne::dialogs
