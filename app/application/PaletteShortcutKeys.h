#pragma once
// What the document window does with a key besides typing: Option with an
// arrow nudges the selection; with the palette shortcut mode on, Control
// with a digit, a letter, Tab or an arrow opens a palette button from the
// keyboard; and while Control alone is held the buttons show their shortcut.
#include "app/application/WindowCommandNumbers.h"
#include "app/widgets/ButtonKeys.h"
#include "platform/core/GraphicsTypes.h"
#include "platform/ui/Commander.h"

namespace vorne {

// The nudge command of a key, or 0 when the key nudges nothing: an arrow
// with Option and neither Command nor Control.
ui::CommandT NudgeCommandForKey(const ui::KeyPress& key);

// The two palette rows lie on one line of 36 button places, 34 apart:
// place n is at h = 34 n - 14, the first row's 18 places then the second's.
inline constexpr short kPaletteKeyV = widgets::kButtonTipV;
inline constexpr short kPalettePlaceStep = widgets::kButtonTipStep;
inline constexpr short kFirstPlaceH = widgets::kNoButtonTipH;
inline constexpr short kLastPlaceH = 1210;
// Where the second row's places start, and how far its h lies past the first row's.
inline constexpr short kSecondRowStartH = 612;
inline constexpr short kSecondRowOffset = 612;

// Place numbers of the keys that are not a button's own.
inline constexpr int kPlaceTab = widgets::kButtonTab;
inline constexpr int kPlaceLeft = widgets::kButtonLeft;
inline constexpr int kPlaceRight = widgets::kButtonRight;
inline constexpr int kPlaceUp = widgets::kButtonUp;
inline constexpr int kPlaceDown = widgets::kButtonDown;
inline constexpr int kPlaceNone = widgets::kNoButton;

// The place a key names (widgets::WhatIsTheButtonNumber, with the left
// Control key as given) and the place's point (the stored one for Tab).
int ButtonNumberAndLocation(const ui::KeyPress& key, bool leftControlDown, Point stored, Point& place);

// The window's palette key point and its two flags; the first shortcut
// opens the first button of the first row.
struct PaletteKeyState {
  Point point{kPaletteKeyV, kFirstPlaceH};
  bool firstKey = true;
  bool tipsShown = false;
};

// What a palette shortcut does.
struct PaletteKeyStep {
  enum Kind { kNotMine, kBeep, kPopUp } kind = kNotMine;
  int row = 0;  // 0 the first row, 1 the second
  Point local;  // where in the row the button is pressed
};

// Steps a shortcut key through the places and stores the new point: which
// button of which row pops up, a beep for a place beyond the buttons, or not
// a shortcut. The modifiers and mode were checked before.
PaletteKeyStep StepPaletteKey(const ui::KeyPress& key, bool leftControlDown, int firstRowButtons, int secondRowButtons,
                              PaletteKeyState& state);

// The shortcut tips as the idle call keeps them: shown while Control alone
// is held (and the mouse is up), removed otherwise.
enum class TipsChange { kNone, kDraw, kRemove };
TipsChange StepShortcutTips(bool modeOn, std::uint16_t modifiers, bool mouseDown, PaletteKeyState& state);

}  // namespace vorne
