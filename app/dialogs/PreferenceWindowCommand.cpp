/*
 * Registers the preference window, picks its screen and runs it as a modal loop.
 * RunPreferenceWindow connects the dialog to the session's equation before showing it, then hands
 * each message on to OK or Cancel until one of them, or the window's disappearance, ends the loop.
 * The last panel and place seen go into CEqPref, where the next opening reads the place.
 * Registration has to come before the first run.
 */
#include "app/dialogs/PreferenceWindowCommand.h"

#include "app/dialogs/CEqPrefSpaceAddition.h"
#include "app/dialogs/CEqPreferenceDialog.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/dialogs/PreferenceWindowDescription.h"
#include "app/dialogs/StylePositionDialog.h"
#include "model/CEqPref.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Screens.h"

namespace vorne::dialogs {

namespace {

using namespace prefpane;

// The right and bottom edges are excluded, so a point on the border of two adjoining screens
// belongs to just one.
bool Holds(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// The vertical value comes first in a Point: top 0, left 0, bottom 600 and right 800 give v 300, h
// 400.
Point Centre(const Rect& r) {
  return {static_cast<short>((r.top + r.bottom) / 2), static_cast<short>((r.left + r.right) / 2)};
}

bool IsEmptyRect(const Rect& r) { return r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0; }

}  // namespace

void RegisterPreferenceWindow() {
  ui::URegistrar::RegisterClass(kClassPreferenceDialog, ui::WindowCreatorFor<CEqPreferenceDialog>());
  ui::URegistrar::RegisterClass(kClassSpaceAddition, ui::PaneCreatorFor<CEqPrefSpaceAddition>());
  ui::UReanimator::RegisterWindowDescription(PreferenceWindowDescription());
  RegisterStylePositionDialog();
}

// An all-zero stored place means none is known. It is skipped because its centre, 0,0, could lie
// on a screen and hide the front window's.
Rect ScreenForPreferenceWindow(const Rect& stored, const Rect& frontWindow) {
  const std::vector<Rect> screens = ScreenRects();
  if (screens.empty()) return {0, 0, 0, 0};
  if (!IsEmptyRect(stored))
    for (const Rect& screen : screens)
      if (Holds(screen, Centre(stored))) return screen;
  for (const Rect& screen : screens)
    if (Holds(screen, Centre(frontWindow))) return screen;
  return screens.front();
}

bool RunPreferenceWindow(ElementDialogSession& session, const PreferenceWindowOpening& opening) {
  ui::StDialogHandler handler(kPreferenceDialogID, opening.super);
  auto* dialog = dynamic_cast<CEqPreferenceDialog*>(handler.GetDialog());
  if (!dialog) ThrowFramework(kErrNilPointer);
  ui::LPane* tabs = dialog->FindPaneByID(kTabs);
  if (!tabs) ThrowFramework(kErrNilPointer);
  tabs->SetValue(opening.tab >= kTabSpacing && opening.tab <= kTabGeneral ? opening.tab : kTabSpacing);
  // The callbacks hold the session by reference, so it must outlive the dialog's use of them.
  dialog->SetDestination(&session.edit, [&session] { session.Redraw(); });
  dialog->SetImportExportOpener(opening.importExportOptions);
  dialog->SetStylePositionEditor([&session, dialog](STYLE_TABLE* styles, int group, int item, float fullSize) {
    RunStylePositionDialog(session, dialog, styles, group, item, fullSize);
  });
  const Rect screen = ScreenForPreferenceWindow(CEqPref::sPrefWinLocation, opening.frontWindow);
  dialog->MoveWindowToPreviousLoc(CEqPref::sPrefWinLocation, screen);
  dialog->ShowWithFocus();
  if (opening.spacingField != 0) dialog->FocusSpacingField(opening.spacingField);
  bool confirmed = false;
  // The tab and place as last seen: a window closed from outside (the
  // window manager, the end of the session) is gone with its panes when the
  // loop hears of it.
  std::int32_t tab = tabs->GetValue();
  Rect place = dialog->GlobalBounds();
  for (;;) {
    const ui::MessageT message = session.Next(handler, *dialog);
    // Has to come before any use of the dialog or its tabs, whose pointers are stale once the
    // window is gone. Leaving here calls neither OK nor Cancel and returns false.
    if (!ui::UDesktop::Contains(dialog)) break;
    tab = tabs->GetValue();
    place = dialog->GlobalBounds();
    if (message == ui::kMessageOK) {
      dialog->OK();
      confirmed = true;
      break;
    }
    if (message == ui::kMessageCancel) {
      dialog->Cancel();
      break;
    }
  }
  CEqPref::sPrefWinTab = static_cast<std::uint8_t>(tab);
  CEqPref::sPrefWinLocation = place;
  return confirmed;
}

}  // namespace vorne::dialogs
