#include "app/dialogs/DialogClasses.h"

#include "app/dialogs/BatchConvertDialog.h"
#include "app/dialogs/CImportExportOptions.h"
#include "app/dialogs/ImportExportOptionsPanes.h"
#include "app/dialogs/ImportExportOptionsWindow.h"
#include "app/dialogs/PreferenceWindowCommand.h"
#include "app/dialogs/StyleSetDialogs.h"
#include "platform/ui/Registrar.h"

namespace vorne::dialogs {

void RegisterOptionsAndStyleSetDialogs() {
  ui::URegistrar::RegisterClass(kClassImportExportOptions, ui::WindowCreatorFor<CImportExportOptions>());
  ui::UReanimator::RegisterWindowDescription(ImportExportOptionsDescription());
  RegisterStyleSetDialogs();
  RegisterPreferenceWindow();
  RegisterBatchConvertDialog();
}

}  // namespace vorne::dialogs
