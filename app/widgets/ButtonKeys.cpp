/*
 * Turns a key code into a toolbar button number and the point of that button's tip. The keyboard
 * map supplies the key's plain character, digits and letters become numbers from it, and Shift is
 * added last.
 */
#include "app/widgets/ButtonKeys.h"

#include "editor/HotKeys.h"
#include "platform/ui/KeyCodes.h"

namespace vorne::widgets {

namespace {

constexpr int kButtonOfZero = 10;
constexpr int kFirstLetterButton = 11;

int KeyCodeOf(std::uint16_t key) { return key >> 8; }

// The number of a key before Shift is looked at.
int UnshiftedButton(std::uint16_t key) {
  switch (KeyCodeOf(key)) {
    case ui::kKeyCodeTab: return kButtonTab;
    case ui::kKeyCodeLeftArrow: return kButtonLeft;
    case ui::kKeyCodeRightArrow: return kButtonRight;
    case ui::kKeyCodeUpArrow: return kButtonUp;
    case ui::kKeyCodeDownArrow: return kButtonDown;
    default: break;
  }
  // Tab and the arrows have returned by now, so the layout's character decides: 'a' gives 11 and
  // 'z' gives 36.
  const char c = GetCharCodeFromKeyCode(static_cast<std::uint8_t>(KeyCodeOf(key)));
  if (c == '0') return kButtonOfZero;
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return kFirstLetterButton + (c - 'a');
  return kNoButton;
}

}  // namespace

char GetCharCodeFromKeyCode(std::uint8_t keyCode) {
  const int c = ed_key_code_map().CharacterFor(keyCode);
  // Negative results and those above 255 become 0, which matches no digit or letter and so ends as
  // kNoButton.
  return c > 0 && c < 256 ? static_cast<char>(c) : 0;
}

int WhatIsTheButtonNumber(std::uint16_t key, ButtonKeysHeld held) {
  const int n = UnshiftedButton(key);
  if (n == kNoButton) return n;
  // Control cancels Shift: Shift+1 is 37, Shift+Control+1 stays 1.
  return held.shift && !held.control ? n + kShiftedButtons : n;
}

int ButtonNumberAndLocation(Point& where, std::uint16_t key, Point fallback, ButtonKeysHeld held) {
  const int n = WhatIsTheButtonNumber(key, held);
  if (n == kButtonTab) {
    where = fallback;
    return n;
  }
  where.v = kButtonTipV;
  where.h = n == kNoButton ? kNoButtonTipH : static_cast<std::int16_t>(kButtonTipStep * n - kButtonTipInset);
  return n;
}

}  // namespace vorne::widgets
