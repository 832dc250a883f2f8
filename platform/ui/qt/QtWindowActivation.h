#pragma once
// Bringing a window in front of other programs' windows when the user asked
// for it from another program.
//
// Qt asks the window manager for the keyboard on the application's behalf,
// stamped with the time of the last input this program saw. A window manager
// that keeps programs from stealing the focus refuses that while the user
// works in another program (the window stays behind it, its entry
// flashing). The request the user made there is the user's choice, so it is
// asked as the desktop's own pager asks (source indication 2).
class QWidget;

namespace vorne::ui {

// Asks the X11 window manager to raise and activate the widget's window as
// the user's choice, once the window is mapped; nothing on other platforms.
void ActivateAsTheUsersChoice(QWidget& widget);

}  // namespace vorne::ui
