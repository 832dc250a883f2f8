#pragma once
// Looking up a dialog's controls when its window is made: a control that is
// missing, or of another kind, is a fault of the window description and ends
// the dialog with the framework exception 'nilP' before it is shown.
#include "platform/ui/Window.h"

#include <string>
#include <vector>

namespace vorne::dialogs {

ui::LPane& RequirePane(ui::LWindow& dialog, ui::PaneIDT id, ui::ClassIDT kind);
// Any pane class derived from T (edit fields of the editor's own kinds).
template <typename T>
T& RequirePaneOf(ui::LWindow& dialog, ui::PaneIDT id);

// Whether a check box or radio button is there and on.
inline bool IsPaneOn(const ui::LPane* pane) { return pane && pane->GetValue() != 0; }

// The unit's name as the program writes it after a length ("pt", "mm", ...), in UTF-8.
std::string UnitName(char unit);
// The items of a unit pop-up: item n is unit n.
std::vector<std::string> UnitItems();

}  // namespace vorne::dialogs

#include "platform/core/FrameworkException.h"

template <typename T>
T& vorne::dialogs::RequirePaneOf(ui::LWindow& dialog, ui::PaneIDT id) {
  T* pane = dynamic_cast<T*>(dialog.FindPaneByID(id));
  if (!pane) ThrowFramework(kErrNilPointer);
  return *pane;
}
