#pragma once
// Which toolbar button a key presses: 1 to 9 and 0 the first ten buttons,
// the letters the next twenty-six, Shift the next thirty-six; Tab and the
// arrows name special places. The toolbars, their hot-key lists and the
// document window's palette keys all ask here.
#include "platform/core/GraphicsTypes.h"

#include <cstdint>

namespace vorne::widgets {

// Button numbers of the keys that are not a button's own.
inline constexpr int kButtonTab = 0;
inline constexpr int kButtonLeft = 100;
inline constexpr int kButtonRight = 101;
inline constexpr int kButtonUp = 102;
inline constexpr int kButtonDown = 103;
inline constexpr int kNoButton = 3212;
// Shift moves a key to the second set of buttons.
inline constexpr int kShiftedButtons = 36;

// Tips of the buttons lie on one line, 34 pixels apart: button n at 34 n - 14.
inline constexpr short kButtonTipV = 15;
inline constexpr short kButtonTipStep = 34;
// A tip sits 14 pixels before the end of its button's step, so button 1's is at 20.
inline constexpr short kButtonTipInset = 14;
inline constexpr short kNoButtonTipH = kButtonTipStep - kButtonTipInset;

// The left Shift and Control keys as they are held while the key is read:
// Shift chooses the second set only without Control.
struct ButtonKeysHeld {
  bool shift = false;
  bool control = false;
};

// The character the keyboard layout gives for a key without modifiers, 0
// when it gives none.
char GetCharCodeFromKeyCode(std::uint8_t keyCode);

// The button number of a key given as its key code in the high byte. Digits
// and letters are the ASCII ones whatever the locale; a key that presses no
// button is kNoButton, with Shift too.
int WhatIsTheButtonNumber(std::uint16_t key, ButtonKeysHeld held);

// The button number and where its tip shows: v 15, h 34 n - 14 (20 for no
// button); Tab's tip goes to the fallback point.
int ButtonNumberAndLocation(Point& where, std::uint16_t key, Point fallback, ButtonKeysHeld held);

// The key of a key code, as the two functions above take it.
inline std::uint16_t ButtonKeyOf(std::uint16_t keyCode) { return static_cast<std::uint16_t>((keyCode & 0xFF) << 8); }

}  // namespace vorne::widgets
