#pragma once
// The application's floating windows: the two toolbars, the math-clip,
// colour, nudge and size windows. Each is made from its window description,
// put where it was last, and shown or hidden with its flag of the stored
// window state.
#include "model/CEqPref.h"
#include "platform/ui/Window.h"

#include <array>

namespace vorne {

enum class FloatingWindow { MainToolbar, UserToolbar, MathClips, Colour, Nudge, Size };
inline constexpr int kFloatingWindowCount = 6;

struct FloatingWindowSpec {
  ui::CommandT makeCommand;  // the command that makes it
  ui::CommandT showCommand;  // the command that shows or hides it
  ui::ResIDT description;
  WINDOW_PLACE* place;        // where it is remembered
  int stateFlag;              // its flag in CEqPref::sFloatWinState
  short insetLeft, insetTop;  // kept from the screen's edges when placed
  bool remade;                // made anew when made again
};

const FloatingWindowSpec& SpecOf(FloatingWindow which);

// In an editor a plug-in started: the windows never placed by the user go
// below the host's title and menu bar (see BelowHostMenuBar).
void KeepFirstPlacesBelowHostMenuBar(const Rect& hostBar);

class FloatingWindows {
 public:
  // The window when it is made and still open; null otherwise.
  ui::LWindow* Get(FloatingWindow which) const;
  // Makes the window with `commander` above it; throws 'nilP' when its
  // description cannot be made.
  ui::LWindow* Make(FloatingWindow which, ui::LCommander* commander);
  // Hides a visible window (flag 0), shows a hidden one (flag 1).
  void ShowOrHide(FloatingWindow which);
  // Puts every made window back in its first place and remembers it.
  void ResetPositions();
  // Redraws every made, visible window.
  void RefreshVisible();
  // Writes where every made window is into its stored place: the toolbars
  // keep their bounds too, the tool windows only their place.
  void RememberPlaces();

 private:
  std::array<ui::LWindow*, kFloatingWindowCount> m_Windows{};
};

}  // namespace vorne
