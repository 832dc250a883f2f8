#pragma once
// What a test does to the program on screen: choose menu items, click
// controls, type keys (Mac key codes and modifiers, through the Linux key
// mapping) and take pictures of windows and panes.
#include "platform/ui/Pane.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QStringList>

class QAction;
class QMenuBar;

namespace vorne::ui::drive {

void ProcessEvents();
QMenuBar* MenuBarOf(const LWindow& window);
QAction* MenuAction(const LWindow& window, CommandT command);
// Chooses the item as a person would: false when it is missing or disabled.
bool ChooseMenuItem(const LWindow& window, CommandT command);
void Click(const LPane& pane);
void TypeKey(const LWindow& window, char character, std::uint16_t keyCode, std::uint16_t macModifiers);
// The window with its menu bar, and one pane alone.
QImage GrabWindow(const LWindow& window);
QImage GrabPane(const LPane& pane);
// Where the pane's top-left lies in GrabWindow's picture.
QPoint PaneOriginInWindow(const LPane& pane);

}  // namespace vorne::ui::drive
