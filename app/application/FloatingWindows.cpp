#include "app/application/FloatingWindows.h"

#include "foundation/UtilGraphics.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Registrar.h"
#include "platform/ui/WindowResizing.h"

#include <algorithm>

namespace vorne {

namespace {

// Commands of the floating windows, in the order of FloatingWindow.
const std::array<FloatingWindowSpec, kFloatingWindowCount>& Specs() {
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

bool IsEmpty(const Rect& r) { return r.top == 0 && r.left == 0 && r.bottom == 0 && r.right == 0; }

int IndexOf(FloatingWindow which) { return static_cast<int>(which); }

// First places: the toolbars across the top of the screen, the tool
// windows down its right side, never further right than on a wide screen.
constexpr short kToolbarLeft = 15;
constexpr short kMainToolbarTop = 23;
constexpr short kUserToolbarTop = 54;
constexpr short kMainToolbarHeight = 30;
constexpr short kUserToolbarHeight = 51;  // its buttons over a scroll bar
constexpr short kToolbarMaxWidth = 800;
constexpr short kToolWindowRightMargin = 50;  // kept free at the screen's right edge

struct ToolWindowPlace {
  FloatingWindow which;
  short maxLeft;
  short top;
};
// clang-format off
constexpr ToolWindowPlace kToolWindowPlaces[] = {
    {FloatingWindow::MathClips, 816, 39},
    {FloatingWindow::Nudge, 735, 119},
    {FloatingWindow::Colour, 816, 262},
    {FloatingWindow::Size, 735, 281},
};
// clang-format on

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

// A tool window's first place: down the screen's right side, clear of the toolbars.
const ToolWindowPlace* FirstPlaceOf(FloatingWindow which) {
  for (const ToolWindowPlace& p : kToolWindowPlaces)
    if (p.which == which) return &p;
  return nullptr;
}

short FirstLeft(const ToolWindowPlace& p, short screensRight) {
  return std::min(static_cast<short>(screensRight - kToolWindowRightMargin), p.maxLeft);
}

}  // namespace

const FloatingWindowSpec& SpecOf(FloatingWindow which) { return Specs()[static_cast<std::size_t>(IndexOf(which))]; }

ui::LWindow* FloatingWindows::Get(FloatingWindow which) const {
  ui::LWindow* window = m_Windows[static_cast<std::size_t>(IndexOf(which))];
  return window && ui::UDesktop::Contains(window) ? window : nullptr;
}

ui::LWindow* FloatingWindows::Make(FloatingWindow which, ui::LCommander* commander) {
  const FloatingWindowSpec& spec = SpecOf(which);
  ui::LWindow*& slot = m_Windows[static_cast<std::size_t>(IndexOf(which))];
  if (Get(which) && !spec.remade) return slot;
  if (Get(which)) slot->DoClose();
  slot = ui::UReanimator::CreateWindow(spec.description, commander);
  if (!slot) ThrowFramework(kErrNilPointer);
  if (!IsEmpty(spec.place->m_Bounds)) {
    slot->SetFrame(spec.place->m_Bounds);
    // A window whose panes follow its size lays them out for the stored one.
    if (auto* resizable = dynamic_cast<ui::ResizableWindow*>(slot)) resizable->FrameResized();
  }
  if (!IsEmpty(spec.place->m_Location)) {
    Rect location = spec.place->m_Location;
    MoveRectInsideScreenBound(location, spec.insetLeft, spec.insetTop);
    MoveTopLeft(*slot, location.left, location.top);
  } else if (const ToolWindowPlace* first = FirstPlaceOf(which)) {
    // Never placed by the user: where Reset Positions puts it, not over the toolbars.
    MoveTopLeft(*slot, FirstLeft(*first, ScreensRight()), first->top);
  }
  if (CEqPref::sFloatWinState[spec.stateFlag]) slot->Show();
  return slot;
}

void FloatingWindows::ShowOrHide(FloatingWindow which) {
  ui::LWindow* window = Get(which);
  if (!window) return;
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
  const short right = ScreensRight();
  const short toolbarWidth = std::min(right, kToolbarMaxWidth);
  const struct {
    FloatingWindow which;
    short top, height;
  } toolbars[] = {{FloatingWindow::MainToolbar, kMainToolbarTop, kMainToolbarHeight},
                  {FloatingWindow::UserToolbar, kUserToolbarTop, kUserToolbarHeight}};
  for (const auto& t : toolbars) {
    ui::LWindow* window = Get(t.which);
    if (!window) continue;
    const Rect bounds{t.top, kToolbarLeft, static_cast<std::int16_t>(t.top + t.height),
                      static_cast<std::int16_t>(kToolbarLeft + toolbarWidth)};
    window->SetFrame(bounds);
    WINDOW_PLACE& place = *SpecOf(t.which).place;
    place.m_Location.left = kToolbarLeft;
    place.m_Location.top = t.top;
    place.m_Bounds = bounds;
  }
  for (const ToolWindowPlace& p : kToolWindowPlaces) {
    ui::LWindow* window = Get(p.which);
    if (!window) continue;
    const short left = FirstLeft(p, right);
    MoveTopLeft(*window, left, p.top);
    WINDOW_PLACE& place = *SpecOf(p.which).place;
    place.m_Location.left = left;
    place.m_Location.top = p.top;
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
