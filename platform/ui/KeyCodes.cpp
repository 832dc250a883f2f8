#include "platform/ui/KeyCodes.h"

#include <cctype>

namespace vorne::ui {
namespace {

LinuxModifier gControlStandIn = LinuxModifier::Super;

struct CharacterKey {
  char c;
  std::uint16_t code;
};

// The US layout's character keys and their virtual key codes.
// clang-format off
constexpr CharacterKey kCharacterKeys[] = {
    {'a', 0},   {'s', 1},   {'d', 2},   {'f', 3},   {'h', 4},   {'g', 5},   {'z', 6},   {'x', 7},
    {'c', 8},   {'v', 9},   {'b', 11},  {'q', 12},  {'w', 13},  {'e', 14},  {'r', 15},  {'y', 16},
    {'t', 17},  {'1', 18},  {'2', 19},  {'3', 20},  {'4', 21},  {'6', 22},  {'5', 23},  {'=', 24},
    {'9', 25},  {'7', 26},  {'-', 27},  {'8', 28},  {'0', 29},  {']', 30},  {'o', 31},  {'u', 32},
    {'[', 33},  {'i', 34},  {'p', 35},  {'l', 37},  {'j', 38},  {'\'', 39}, {'k', 40},  {';', 41},
    {'\\', 42}, {',', 43},  {'/', 44},  {'n', 45},  {'m', 46},  {'.', 47},  {'`', 50},  {' ', 49},
};
// clang-format on

}  // namespace

const char* LinuxModifierName(LinuxModifier key) {
  switch (key) {
    case LinuxModifier::Ctrl: return "Ctrl";
    case LinuxModifier::Alt: return "Alt";
    case LinuxModifier::Super: return "Meta";  // the toolkits' name of the Super key
    case LinuxModifier::Shift: return "Shift";
  }
  return "";
}

std::uint16_t KeyCodeForCharacter(char c) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const CharacterKey& k : kCharacterKeys)
    if (k.c == lower) return k.code;
  return kKeyCodeUnknown;
}

char CharacterForKeyCode(std::uint16_t keyCode) {
  for (const CharacterKey& k : kCharacterKeys)
    if (k.code == keyCode) return k.c;
  return 0;
}

LinuxModifier ControlKeyStandIn() { return gControlStandIn; }

void SetControlKeyStandIn(LinuxModifier key) {
  // Ctrl already plays Command; giving it Control too would merge the two.
  if (key == LinuxModifier::Ctrl) return;
  gControlStandIn = key;
}

std::uint16_t MacModifiers(bool ctrl, bool alt, bool super, bool shift) {
  const bool held[] = {ctrl, alt, super, shift};
  auto isHeld = [&](LinuxModifier m) { return held[static_cast<int>(m)]; };
  std::uint16_t mods = 0;
  if (ctrl) mods |= kCmdKey;
  if (isHeld(ControlKeyStandIn())) mods |= kControlKey;
  if (alt && ControlKeyStandIn() != LinuxModifier::Alt) mods |= kOptionKey;
  if (shift && ControlKeyStandIn() != LinuxModifier::Shift) mods |= kShiftKey;
  return mods;
}

std::string LinuxShortcutText(const KeyEquivalent& key) {
  if (key.key == 0) return {};
  // Command is always part of a key equivalent.
  bool held[4] = {true, false, false, false};
  if (key.modifiers & kOptionKey) held[static_cast<int>(LinuxModifier::Alt)] = true;
  if (key.modifiers & kShiftKey) held[static_cast<int>(LinuxModifier::Shift)] = true;
  if (key.modifiers & kControlKey) held[static_cast<int>(ControlKeyStandIn())] = true;
  std::string text;
  // The order the toolkits write modifiers in.
  for (LinuxModifier m : {LinuxModifier::Ctrl, LinuxModifier::Alt, LinuxModifier::Shift, LinuxModifier::Super})
    if (held[static_cast<int>(m)]) {
      text += LinuxModifierName(m);
      text += '+';
    }
  text += static_cast<char>(std::toupper(static_cast<unsigned char>(key.key)));
  return text;
}

}  // namespace vorne::ui
