#pragma once
// What the toolkit model asks of the system that shows it. The headless back
// end (the default) shows nothing and runs no loop of its own; the desktop
// installs the Qt one.
#include "platform/gfx/PortTypes.h"
#include "platform/ui/Events.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorne::ui {

class DragItem;
enum class DragEnd;
class LApplication;
class LMenu;
class LMenuBar;
class LPane;
class LWindow;
class PopUpSurfaceClient;

class UiBackEnd {
 public:
  virtual ~UiBackEnd() = default;

  // Windows and panes.
  virtual void WindowMade(LWindow& window) {}
  virtual void WindowClosing(LWindow& window) {}
  virtual void WindowSelected(LWindow& window) {}
  // As WindowSelected, and in front of other programs' windows too: the
  // user asked for the window in another program.
  virtual void WindowPresented(LWindow& window) {}
  virtual void PaneChanged(LPane& pane) {}
  virtual void RefreshPane(LPane& pane) {}
  // A pane added to a realised view, and a realised pane about to be deleted
  // (with everything it holds).
  virtual void SubPaneAdded(LPane& pane) {}
  virtual void PaneDeleting(LPane& pane) {}
  // The pane became the keyboard target: the desktop's focus follows.
  virtual void FocusPane(LPane& pane) {}

  // The menu bar's items or their state changed.
  virtual void MenusUpdated(LMenuBar& bar) {}

  // Pops a menu up at a point of a pane and tracks it; the choice as the menu
  // identifier in the high 16 bits and the item in the low ones, 0 for none.
  // Submenus are the menus its items name. Headless: no choice.
  virtual std::int32_t PopUpMenuSelect(LPane& pane, const LMenu& menu, const std::vector<const LMenu*>& submenus,
                                       Point where) {
    return 0;
  }
  // Pop-up surfaces (see PopUpSurface.h). Whether this back end shows them;
  // headless, none shows.
  virtual bool ShowsPopUpSurfaces() const { return false; }
  // Shows the client's surface at `where` in the window of `owner`, or moves
  // and repaints it when it already shows; false when it cannot show.
  virtual bool ShowPopUpSurface(LPane& owner, PopUpSurfaceClient& client, const Rect& where) { return false; }
  // Takes the client's surface away (nothing when none shows).
  virtual void HidePopUpSurface(PopUpSurfaceClient& client) {}

  // Runs a drag of the item from the pane until it ends (see Drag.h); the
  // headless back end refuses every drag.
  virtual DragEnd TrackDrag(LPane& source, const DragItem& item);

  // Device pixels per point on the screen that shows the pane (2 on a
  // doubled screen); pictures drawn for the pane are drawn that much finer.
  virtual double PixelRatio(const LPane& pane) const { return 1.0; }

  // The longest time between the clicks of a double click, in ticks.
  virtual std::uint32_t DoubleClickTicks() const { return kDefaultDoubleClickTicks; }
  // Half a second, the usual setting of desktops.
  static constexpr std::uint32_t kDefaultDoubleClickTicks = 30;

  // The colour the desktop marks selected text with; a selection in the
  // equation is shown in it.
  virtual RGBColor HighlightColour() const { return kDefaultHighlightColour; }
  // A light blue, as desktops commonly use.
  static constexpr RGBColor kDefaultHighlightColour{0xB4B4, 0xD5D5, 0xFEFE};

  // Handles events until `done` holds (a modal dialog's own loop); false
  // at once when there are no events to handle.
  virtual bool RunModalLoop(const std::function<bool()>& done) { return false; }
  // The same, also running `turn` about every `every` while the loop waits
  // for the user: work that must go on while a dialog is up (a process
  // telling another that it still runs).
  virtual bool RunModalLoopWithTurns(const std::function<bool()>& done, std::chrono::milliseconds every,
                                     const std::function<void()>& turn) {
    return false;
  }
  // Whether the modal loops above run, so that a dialog shows and waits for
  // its user; headless, they answer at once.
  virtual bool RunsModalLoops() const { return false; }
  // From any thread: a modal loop waiting for events looks at its `done`
  // test again (work on other threads reports progress this way).
  virtual void WakeModalLoop() {}

  // Runs the event loop until QuitEventLoop; false when there is none.
  virtual bool RunEventLoop(LApplication& app) { return false; }
  virtual void QuitEventLoop() {}
};

UiBackEnd& CurrentUiBackEnd();
// The double-click time of the back end in use, in ticks.
inline std::uint32_t GetDblTime() { return CurrentUiBackEnd().DoubleClickTicks(); }
void SetUiBackEnd(UiBackEnd* backEnd);  // null restores the headless one

}  // namespace vorne::ui
