/*
 * Turns key presses into nudge commands and palette button presses, and decides when the shortcut
 * tips are drawn or removed. Nothing is drawn or opened here: the functions update the caller's
 * PaletteKeyState and return what is to be done. Both palette rows are treated as one line of
 * places, and only the end of StepPaletteKey turns a place into a row and a local point.
 */
#include "app/application/PaletteShortcutKeys.h"

#include "app/widgets/ButtonKeys.h"
#include "platform/ui/KeyCodes.h"

namespace vorne {

using namespace ui;

namespace {

// True when at least one of the bits is held, not only when all are.
bool ShortcutHeld(std::uint16_t modifiers, std::uint16_t bits) { return (modifiers & bits) != 0; }

bool IsPlaceKey(int n) { return n >= 1 && n < kPlaceLeft; }

// From 1176 the step gives 1210, the last place; from there it gives 1244 and wraps to the first.
void StepForwards(Point& p) {
  p.h = static_cast<std::int16_t>(p.h + kPalettePlaceStep);
  if (p.h >= kLastPlaceH + 15) p.h = kFirstPlaceH;  // past the last place (1225)
}

void StepBackwards(Point& p) {
  p.h = static_cast<std::int16_t>(p.h - kPalettePlaceStep);
  if (p.h <= kFirstPlaceH - 1) p.h = kLastPlaceH;  // before the first place (19)
}

}  // namespace

CommandT NudgeCommandForKey(const KeyPress& key) {
  // Shift is not tested, so Option with Shift and an arrow nudges too.
  if (!ShortcutHeld(key.modifiers, kOptionKey) || ShortcutHeld(key.modifiers, kCmdKey | kControlKey)) return 0;
  switch (key.keyCode) {
    case kKeyCodeLeftArrow: return kCmdNudgeLeft;
    case kKeyCodeRightArrow: return kCmdNudgeRight;
    case kKeyCodeUpArrow: return kCmdNudgeUp;
    case kKeyCodeDownArrow: return kCmdNudgeDown;
    default: return 0;
  }
}

int ButtonNumberAndLocation(const KeyPress& key, bool leftControlDown, Point stored, Point& place) {
  const widgets::ButtonKeysHeld held{ShortcutHeld(key.modifiers, kShiftKey), leftControlDown};
  return widgets::ButtonNumberAndLocation(place, widgets::ButtonKeyOf(key.keyCode), stored, held);
}

PaletteKeyStep StepPaletteKey(const KeyPress& key, bool leftControlDown, int firstRowButtons, int secondRowButtons,
                              PaletteKeyState& state) {
  Point place;
  // Tab and the arrows move from the stored point whatever Shift adds to their number.
  const int moving = widgets::WhatIsTheButtonNumber(widgets::ButtonKeyOf(key.keyCode), {});
  // The key is looked up without modifiers first; only a key that does not move is looked up again
  // with Shift and left Control.
  const int n = moving == kPlaceNone || IsPlaceKey(moving)
                    ? ButtonNumberAndLocation(key, leftControlDown, state.point, place)
                    : moving;
  if (n == kPlaceNone) return {};
  Point p = state.point;
  const bool shift = ShortcutHeld(key.modifiers, kShiftKey);
  if (n == kPlaceTab || n == kPlaceRight || n == kPlaceLeft) {
    const bool backwards = n == kPlaceLeft || shift;
    // The first moving key opens the stored place itself instead of stepping past it.
    if (state.firstKey)
      state.firstKey = false;
    else if (backwards)
      StepBackwards(p);
    else
      StepForwards(p);
  } else if (n == kPlaceUp || n == kPlaceDown) {
    // Up and Down both switch rows and keep the column: 20 becomes 632, and 632 becomes 20 again.
    if (state.firstKey)
      state.firstKey = false;
    else
      p.h = static_cast<std::int16_t>(p.h >= kSecondRowStartH + 1 ? p.h - kSecondRowOffset : p.h + kSecondRowOffset);
  } else {
    // Returns before the point is stored, so a beep leaves the position as it was. With 18 and 10
    // buttons, 28 is accepted and 29 beeps.
    if (n > firstRowButtons && n > firstRowButtons + secondRowButtons) return {PaletteKeyStep::kBeep};
    p = place;
  }
  p.v = kPaletteKeyV;
  state.point = p;
  PaletteKeyStep step{PaletteKeyStep::kPopUp};
  // Place 18 lies at 598, in the first row; place 19 at 632 is in the second, at local h 20.
  const bool secondRow = p.h > kSecondRowStartH - 1;
  step.row = secondRow ? 1 : 0;
  step.local = {p.v, static_cast<std::int16_t>(secondRow ? p.h - kSecondRowOffset : p.h)};
  return step;
}

TipsChange StepShortcutTips(bool modeOn, std::uint16_t modifiers, bool mouseDown, PaletteKeyState& state) {
  if (!modeOn) return TipsChange::kNone;
  // Other modifier bits are masked out, so they do not keep Control from counting as held alone.
  const std::uint16_t held = modifiers & (kCmdKey | kShiftKey | kOptionKey | kControlKey);
  if (mouseDown && ShortcutHeld(modifiers, kControlKey)) {
    state.tipsShown = false;
    return TipsChange::kRemove;
  }
  if (held == kControlKey) {
    // The idle call comes again and again while Control is held; the flag makes it draw once.
    if (state.tipsShown) return TipsChange::kNone;
    state.tipsShown = true;
    return TipsChange::kDraw;
  }
  if (!state.tipsShown) return TipsChange::kNone;
  state.tipsShown = false;
  return TipsChange::kRemove;
}

}  // namespace vorne
