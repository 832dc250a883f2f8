#pragma once
// The tool windows (toolbars, torn-off palettes, the size, nudge, colour and
// clip windows) serve the program's document windows, so they stand over
// those alone: each is a transient of the active document window, never
// above every program's windows, and is seen only while the program is the
// one in use and a document window is open. Another program raised in front
// of the editor is not covered by them, and they come back when the editor
// is used again. The model's visibility (the user's choice, which the
// preferences keep) is left as it is: only the widget is hidden.
class QWindow;

namespace vorne::ui {

class QtWindow;

// The document window the tool windows stand over: the front one shown and
// not minimised; null when there is none.
QtWindow* ToolWindowOwner();
// Whether the tool windows may be seen now: the program is the one in use
// and one of its document windows is shown.
bool ToolWindowsMayShow();
// Brings every tool window in line with the active document window and the
// program's state, once the current event is handled (however often it is
// asked meanwhile).
void ArrangeToolWindowsSoon();
// Arranges them again once the desktop has given the keyboard on after a
// window closed: to one of the program's windows, or to another program's,
// which the program is not told of.
void ArrangeToolWindowsOnceTheKeyboardSettled();
// Names `owner` as the transient parent of `window`, also to the window
// manager while the window is on the screen (Qt tells it only when a window
// is shown).
void StandToolWindowOver(QWindow& window, QWindow& owner);

}  // namespace vorne::ui
