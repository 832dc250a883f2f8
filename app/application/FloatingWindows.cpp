/*
 * Makes the floating windows and carries their places between the screen and the preferences. A
 * fixed table ties each window to its description, stored place and visibility flag, and nearly
 * every operation starts from it. Make reads the stored place and falls back on the first-place
 * rule when there is none; RememberPlaces and ResetPositions write that place for the next Make. A
 * host menu bar affects only windows made after it was given.
 */
#include "app/application/FloatingWindows.h"

#include "app/application/FirstPlaces.h"

#include "foundation/UtilGraphics.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/Screens.h"
#include "platform/ui/WindowResizing.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vorne {

namespace {

// Commands of the floating windows, in the order of FloatingWindow.
const std::array<FloatingWindowSpec, kFloatingWindowCount>& Specs() {
  // Rows are found by the enumerator's value, so a new window needs its row at the same position
  // and a larger kFloatingWindowCount. The state flag is separate from that position: the last row
  // is at index 5 but uses flag 6.
  static const std::array<FloatingWindowSpec, kFloatingWindowCount> specs = {{
      {12300, 2212, 3000, &CEqPref::sMainToolbarLocation, 0, 5, 0, true},
      {12301, 2213, 3001, &CEqPref::sUserToolbarLocation, 1, 5, 0, true},
      {12302, 2214, 2000, &CEqPref::sMathClipWinLocation, 2, 0, 25, false},
      {12303, 2215, 1802, &CEqPref::sColorWindowLocation, 3, 0, 25, false},
      {12304, 2216, 1600, &CEqPref::sNudgeWindowLocation, 4, 0, 25, false},
      {12305, 2218, 1650, &CEqPref::sSizeWindowLocation, 6, 0, 25, false},
  }};
  return specs;
}

std::optional<Rect>& HostMenuBar() {
  static std::optional<Rect> bar;
  return bar;
}

bool IsEmpty(const Rect& r) { return r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0; }

int IndexOf(FloatingWindow which) { return static_cast<int>(which); }

// Keeps the size and changes only the corner: top 50, left 100, bottom 250, right 400 moved to
// left 10, top 20 gives bottom 220, right 310.
void MoveTopLeft(ui::LWindow& window, short left, short top) {
  const Rect b = window.GlobalBounds();
  window.SetFrame({top, left, static_cast<std::int16_t>(top + (b.bottom - b.top)),
                   static_cast<std::int16_t>(left + (b.right - b.left))});
}

short ScreensRight() {
  Rect screens{};
  GetScreenBound(screens);
  return screens.right;
}

// A window whose panes follow its size lays them out for the new one.
void SetFrameAndLayOut(ui::LWindow& window, const Rect& frame) {
  window.SetFrame(frame);
  if (auto* resizable = dynamic_cast<ui::ResizableWindow*>(&window)) resizable->FrameResized();
}

// An all-zero rectangle stands for "nothing stored". The bounds count only for windows made anew,
// since the others have just their location written here.
bool NeverPlaced(const FloatingWindowSpec& spec) {
  return IsEmpty(spec.place->m_Location) && (!spec.remade || IsEmpty(spec.place->m_Bounds));
}

WindowToPlace ToPlace(FloatingWindow which, const ui::LWindow& window) {
  const Rect b = window.GlobalBounds();
  return {which, static_cast<std::int16_t>(b.right - b.left), static_cast<std::int16_t>(b.bottom - b.top)};
}

}  // namespace

void KeepFirstPlacesBelowHostMenuBar(const Rect& hostBar) { HostMenuBar() = hostBar; }

const FloatingWindowSpec& SpecOf(FloatingWindow which) { return Specs()[static_cast<std::size_t>(IndexOf(which))]; }

ui::LWindow* FloatingWindows::Get(FloatingWindow which) const {
  ui::LWindow* window = m_Windows[static_cast<std::size_t>(IndexOf(which))];
  // A slot keeps its pointer after its window closes, so the desktop is asked before the pointer
  // is handed out.
  return window && ui::UDesktop::Contains(window) ? window : nullptr;
}

ui::LWindow* FloatingWindows::Make(FloatingWindow which, ui::LCommander* commander) {
  const FloatingWindowSpec& spec = SpecOf(which);
  ui::LWindow*& slot = m_Windows[static_cast<std::size_t>(IndexOf(which))];
  if (Get(which) && !spec.remade) return slot;
  if (Get(which)) slot->DoClose();
  slot = ui::UReanimator::CreateWindow(spec.description, commander);
  if (!slot) ThrowFramework(kErrNilPointer);
  // The stored bounds go first because they set the size; the location then moves only the corner
  // and keeps that size.
  if (!IsEmpty(spec.place->m_Bounds)) {
    SetFrameAndLayOut(*slot, spec.place->m_Bounds);
  }
  if (!IsEmpty(spec.place->m_Location)) {
    Rect location = spec.place->m_Location;
    MoveRectInsideScreenBound(location, spec.insetLeft, spec.insetTop);
    MoveTopLeft(*slot, location.left, location.top);
  } else if (NeverPlaced(spec)) {
    // Never placed by the user: where Reset Positions puts it, clear of the
    // other windows that are still in their first places.
    std::vector<WindowToPlace> windows;
    for (int i = 0; i < kFloatingWindowCount; ++i) {
      const auto other = static_cast<FloatingWindow>(i);
      // The new window is taken straight from its slot. Hidden windows count too, so showing one
      // later finds its room still free.
      if (ui::LWindow* made = other == which ? slot : Get(other); made && NeverPlaced(SpecOf(other)))
        windows.push_back(ToPlace(other, *made));
    }
    // All the places are worked out together, but only the new window is moved. Without
    // decoration, a nudge window 170 high ends at 119 + 170 = 289, so the size window starts at
    // 290 instead of 281.
    std::vector<PlacedWindow> places = FirstPlaces(windows, ScreensRight(), FloatingWindowDecoration());
    if (const std::optional<Rect>& bar = HostMenuBar())
      places = BelowHostMenuBar(std::move(places), *bar, FloatingWindowDecoration());
    for (const PlacedWindow& p : places)
      if (p.which == which) SetFrameAndLayOut(*slot, p.frame);
  }
  if (CEqPref::sFloatWinState[spec.stateFlag]) slot->Show();
  return slot;
}

void FloatingWindows::ShowOrHide(FloatingWindow which) {
  ui::LWindow* window = Get(which);
  if (!window) return;
  // A reference into the preferences, so the next Make finds the choice made here.
  std::uint8_t& shown = CEqPref::sFloatWinState[SpecOf(which).stateFlag];
  if (window->IsVisible()) {
    shown = 0;
    window->Hide();
  } else {
    shown = 1;
    window->Show();
  }
}

void FloatingWindows::ResetPositions() {
  std::vector<WindowToPlace> windows;
  for (int i = 0; i < kFloatingWindowCount; ++i)
    if (ui::LWindow* window = Get(static_cast<FloatingWindow>(i)))
      windows.push_back(ToPlace(static_cast<FloatingWindow>(i), *window));
  for (const PlacedWindow& p : FirstPlaces(windows, ScreensRight(), FloatingWindowDecoration())) {
    const FloatingWindowSpec& spec = SpecOf(p.which);
    // Get cannot give null here: the rule returns only windows from the list, and Get supplied
    // those.
    ui::LWindow& window = *Get(p.which);
    WINDOW_PLACE& place = *spec.place;
    // The rule's top is at least 23, so the location is no longer all zero and a later Make treats
    // the window as placed.
    place.m_Location.left = p.frame.left;
    place.m_Location.top = p.frame.top;
    if (spec.remade) {
      // The toolbars take the rule's size too.
      SetFrameAndLayOut(window, p.frame);
      place.m_Bounds = p.frame;
    } else {
      MoveTopLeft(window, p.frame.left, p.frame.top);
    }
  }
}

void FloatingWindows::RememberPlaces() {
  for (int i = 0; i < kFloatingWindowCount; ++i) {
    const auto which = static_cast<FloatingWindow>(i);
    ui::LWindow* window = Get(which);
    if (!window) continue;
    const FloatingWindowSpec& spec = SpecOf(which);
    spec.place->m_Location = window->GlobalBounds();
    if (spec.remade) spec.place->m_Bounds = window->GlobalBounds();
  }
}

void FloatingWindows::RefreshVisible() {
  for (int i = 0; i < kFloatingWindowCount; ++i)
    if (ui::LWindow* window = Get(static_cast<FloatingWindow>(i)); window && window->IsVisible()) window->Refresh();
}

}  // namespace vorne
