#include "app/application/PaletteShortcutKeys.h"

#include "platform/ui/KeyCodes.h"

#include <cctype>

namespace vorne {

using namespace ui;

namespace {

// Places of the keys: 1-9 for the digits, 10 for 0, 11-36 for the letters,
// 36 more for a shifted letter.
constexpr int kPlaceOfZero = 10;
constexpr int kFirstLetterPlace = 11;
constexpr int kShiftedLetterPlaces = 36;

Point PlacePoint(int place) { return {kPaletteKeyV, static_cast<std::int16_t>(kPalettePlaceStep * place - 14)}; }

bool Held(std::uint16_t modifiers, std::uint16_t bits) { return (modifiers & bits) != 0; }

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
  if (!Held(key.modifiers, kOptionKey) || Held(key.modifiers, kCmdKey | kControlKey)) return 0;
  switch (key.keyCode) {
    case kKeyCodeLeftArrow: return kCmdNudgeLeft;
    case kKeyCodeRightArrow: return kCmdNudgeRight;
    case kKeyCodeUpArrow: return kCmdNudgeUp;
    case kKeyCodeDownArrow: return kCmdNudgeDown;
    default: return 0;
  }
}

int ButtonNumberAndLocation(const KeyPress& key, bool leftControlDown, Point stored, Point& place) {
  int n = kPlaceNone;
  // clang-format off
  switch (key.keyCode) {
    case kKeyCodeTab: n = kPlaceTab; break;
    case kKeyCodeLeftArrow: n = kPlaceLeft; break;
    case kKeyCodeRightArrow: n = kPlaceRight; break;
    case kKeyCodeUpArrow: n = kPlaceUp; break;
    case kKeyCodeDownArrow: n = kPlaceDown; break;
    default: {
      // Control changes the character a key gives: the key's own character decides.
      const char c = CharacterForKeyCode(key.keyCode) ? CharacterForKeyCode(key.keyCode) : key.character;
      if (c >= '1' && c <= '9') n = c - '0';
      else if (c == '0') n = kPlaceOfZero;
      else if (std::isalpha(static_cast<unsigned char>(c))) {
        n = kFirstLetterPlace + (std::tolower(static_cast<unsigned char>(c)) - 'a');
        if (Held(key.modifiers, kShiftKey) && !leftControlDown) n += kShiftedLetterPlaces;
      }
      break;
    }
  }
  // clang-format on
  if (n == kPlaceTab)
    place = stored;
  else if (n == kPlaceNone)
    place = PlacePoint(1);
  else
    place = PlacePoint(n);
  return n;
}

PaletteKeyStep StepPaletteKey(const KeyPress& key, bool leftControlDown, int firstRowButtons, int secondRowButtons,
                              PaletteKeyState& state) {
  Point place;
  const int n = ButtonNumberAndLocation(key, leftControlDown, state.point, place);
  if (n == kPlaceNone) return {};
  Point p = state.point;
  const bool shift = Held(key.modifiers, kShiftKey);
  if (n == kPlaceTab || n == kPlaceRight || n == kPlaceLeft) {
    const bool backwards = n == kPlaceLeft || shift;
    if (state.firstKey)
      state.firstKey = false;
    else if (backwards)
      StepBackwards(p);
    else
      StepForwards(p);
  } else if (n == kPlaceUp || n == kPlaceDown) {
    if (state.firstKey)
      state.firstKey = false;
    else
      p.h = static_cast<std::int16_t>(p.h >= kSecondRowStartH + 1 ? p.h - kSecondRowOffset : p.h + kSecondRowOffset);
  } else {
    if (n > firstRowButtons && n > firstRowButtons + secondRowButtons) return {PaletteKeyStep::kBeep};
    p = place;
  }
  p.v = kPaletteKeyV;
  state.point = p;
  PaletteKeyStep step{PaletteKeyStep::kPopUp};
  const bool secondRow = p.h > kSecondRowStartH - 1;
  step.row = secondRow ? 1 : 0;
  step.local = {p.v, static_cast<std::int16_t>(secondRow ? p.h - kSecondRowOffset : p.h)};
  return step;
}

TipsChange StepShortcutTips(bool modeOn, std::uint16_t modifiers, bool mouseDown, PaletteKeyState& state) {
  if (!modeOn) return TipsChange::kNone;
  const std::uint16_t held = modifiers & (kCmdKey | kShiftKey | kOptionKey | kControlKey);
  if (mouseDown && Held(modifiers, kControlKey)) {
    state.tipsShown = false;
    return TipsChange::kRemove;
  }
  if (held == kControlKey) {
    if (state.tipsShown) return TipsChange::kNone;
    state.tipsShown = true;
    return TipsChange::kDraw;
  }
  if (!state.tipsShown) return TipsChange::kNone;
  state.tipsShown = false;
  return TipsChange::kRemove;
}

}  // namespace vorne
