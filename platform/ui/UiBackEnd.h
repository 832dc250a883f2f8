#pragma once
// What the toolkit model asks of the system that shows it. The headless back
// end (the default) shows nothing and runs no loop of its own; the desktop
// installs the Qt one.
#include "platform/ui/Events.h"

#include <functional>
#include <string>

namespace vorne::ui {

class LApplication;
class LMenuBar;
class LPane;
class LWindow;

class UiBackEnd {
 public:
  virtual ~UiBackEnd() = default;

  // Windows and panes.
  virtual void WindowMade(LWindow& window) {}
  virtual void WindowClosing(LWindow& window) {}
  virtual void WindowSelected(LWindow& window) {}
  virtual void PaneChanged(LPane& pane) {}
  virtual void RefreshPane(LPane& pane) {}

  // The menu bar's items or their state changed.
  virtual void MenusUpdated(LMenuBar& bar) {}

  // Handles events until `done` holds (a modal dialog's own loop); false
  // at once when there are no events to handle.
  virtual bool RunModalLoop(const std::function<bool()>& done) { return false; }

  // Runs the event loop until QuitEventLoop; false when there is none.
  virtual bool RunEventLoop(LApplication& app) { return false; }
  virtual void QuitEventLoop() {}
};

UiBackEnd& CurrentUiBackEnd();
void SetUiBackEnd(UiBackEnd* backEnd);  // null restores the headless one

}  // namespace vorne::ui
