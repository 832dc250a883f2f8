// The document window's way into the preference window: its equation, its
// redraw, its dialog messages and the options dialog behind the window's button.
#include "app/application/CEqFrameWnd.h"
#include "app/dialogs/ImportExportOptionsCommand.h"
#include "app/dialogs/ImportExportOptionsPanes.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/dialogs/PreferenceWindowCommand.h"
#include "app/widgets/DialogFailure.h"
#include "editor/CEqEdit.h"

namespace vorne {

bool CEqFrameWnd::OpenPreferences(int tab, ui::PaneIDT spacingField) {
  CEqEdit* edit = EditableEquation();
  if (!edit) return false;
  dialogs::ElementDialogSession session = DialogSession(*edit);
  dialogs::PreferenceWindowOpening opening;
  opening.super = this;
  opening.tab = tab;
  opening.spacingField = spacingField;
  opening.frontWindow = GlobalBounds();
  opening.importExportOptions = [this] {
    widgets::RunDialogCommand(dialogs::kImportExportDialogID,
                              [this] { dialogs::RunImportExportOptions(this, dialogs::kPanelClipboard, nullptr); });
  };
  bool confirmed = false;
  widgets::RunDialogCommand(dialogs::prefpane::kPreferenceDialogID,
                            [&] { confirmed = dialogs::RunPreferenceWindow(session, opening); });
  RedrawEquation(true);
  return confirmed;
}

}  // namespace vorne
