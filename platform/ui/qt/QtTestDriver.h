#pragma once
// What a test does to the program on screen: choose menu items, click
// controls, type keys (Mac key codes and modifiers, through the Linux key
// mapping) and take pictures of windows and panes.
#include "platform/ui/Drag.h"
#include "platform/ui/Pane.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QStringList>
#include <functional>
#include <string>

class QAction;
class QMimeData;
class QMenuBar;

namespace vorne::ui::drive {

void ProcessEvents();
// Handles events until the window is the active one (for at most two
// seconds): activation arrives after a window is selected, and a dialog
// opened before it would have it arrive while the dialog is up.
void WaitUntilActive(const LWindow& window);
QMenuBar* MenuBarOf(const LWindow& window);
QAction* MenuAction(const LWindow& window, CommandT command);
// Chooses the item as a person would: false when it is missing or disabled.
bool ChooseMenuItem(const LWindow& window, CommandT command);
void Click(const LPane& pane);
// Double-clicks the row (from 0) of a list box.
void DoubleClickListRow(const LPane& list, int row);
void TypeKey(const LWindow& window, char character, std::uint16_t keyCode, std::uint16_t macModifiers);
// The window with its menu bar, and one pane alone.
QImage GrabWindow(const LWindow& window);
QImage GrabPane(const LPane& pane);
// Where the pane's top-left lies in GrabWindow's picture.
QPoint PaneOriginInWindow(const LPane& pane);

// Inside a modal dialog's loop. A test that opens a dialog (which blocks
// until the dialog ends) first says what to do in it:
//   drive::WhenDialogShows([](LWindow& dialog) { ...; drive::PressOK(dialog); });
//   const DialogAnswer answer = RunModalDialog(request);
// A nested dialog is driven the same way from inside the outer action.

// The dialog in front (the front modal window); null when none.
LWindow* FrontDialog();
// Runs `act` once a dialog other than the one in front now is in front, from
// inside that dialog's loop, after the dialog has filled its controls and
// placed its focus.
void WhenDialogShows(std::function<void(LWindow& dialog)> act);
// Forgets every action still waiting for its dialog (a test that expected a
// dialog that never came ends with this, so the next test is not driven).
void CancelDialogActions();
// Replaces a field's text as the user would (select all, then type or
// paste), so that the field's verdict applies.
void SetFieldText(const LPane& field, const std::string& text);
void PasteIntoField(const LPane& field, const std::string& text);
// Typing into the focused control of the window, and keys by Qt's name.
void TypeText(const LWindow& window, const std::string& text);
void PressKey(const LWindow& window, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Return (OK, the default button) and Escape (Cancel), as keys.
void PressOK(const LWindow& window);
void PressCancel(const LWindow& window);
// The window's close box.
void CloseFromTitleBar(const LWindow& window);
// The pane whose control has the keyboard focus in the window; null when none.
LPane* FocusedPane(LWindow& window);
// Drags. The offscreen platform ends every QDrag at once, so while a test
// drops drags on a widget, a drag a pane starts builds its data as on the
// desktop and hands it to that widget: enter, move, drop at `at` with the
// modifiers. A plain Qt widget stands for another program.
void DropDragsOn(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void StopDroppingDrags();
// How the last drag dropped that way ended.
DragEnd LastDragEnd();
// Presses the mouse in a pane, moves it with the button down in steps to
// `to` and lets go, as a person drags (pane coordinates, Mac modifiers).
void DragInPane(const LPane& pane, Point from, Point to, std::uint16_t macModifiers = 0);
// A drop of the data as another program would send it; how it ended.
DragEnd DropFromOutside(QWidget* target, QPoint at, QMimeData& data, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// What a control shows.
std::int32_t Value(const LPane& pane);
std::string Text(const LPane& pane);

}  // namespace vorne::ui::drive
