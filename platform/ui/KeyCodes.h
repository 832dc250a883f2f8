#pragma once
// Keys as the program knows them: the original virtual key codes and modifier
// bits. A Linux keyboard maps onto them: Command is Ctrl, Option is Alt and
// Control is Super (the Super key can be swapped for another through
// SetControlKeyStandIn).
#include <cstdint>
#include <string>

namespace vorne::ui {

// Modifier bits of an event's modifiers word.
inline constexpr std::uint16_t kCmdKey = 0x0100;
inline constexpr std::uint16_t kShiftKey = 0x0200;
inline constexpr std::uint16_t kAlphaLock = 0x0400;
inline constexpr std::uint16_t kOptionKey = 0x0800;
inline constexpr std::uint16_t kControlKey = 0x1000;

// Virtual key codes the program tests by number.
inline constexpr std::uint16_t kKeyCodeReturn = 36;
inline constexpr std::uint16_t kKeyCodeTab = 48;
inline constexpr std::uint16_t kKeyCodeSpace = 49;
inline constexpr std::uint16_t kKeyCodeDelete = 51;
inline constexpr std::uint16_t kKeyCodePeriod = 47;
inline constexpr std::uint16_t kKeyCodeEscape = 53;
inline constexpr std::uint16_t kKeyCodeCommand = 55;
inline constexpr std::uint16_t kKeyCodeShift = 56;
inline constexpr std::uint16_t kKeyCodeCapsLock = 57;
inline constexpr std::uint16_t kKeyCodeOption = 58;
inline constexpr std::uint16_t kKeyCodeControl = 59;
inline constexpr std::uint16_t kKeyCodeRightShift = 60;
inline constexpr std::uint16_t kKeyCodeRightOption = 61;
inline constexpr std::uint16_t kKeyCodeRightControl = 62;
inline constexpr std::uint16_t kKeyCodeKeypadClear = 71;
inline constexpr std::uint16_t kKeyCodeEnter = 76;  // the keypad's Enter
inline constexpr std::uint16_t kKeyCodeHome = 115;
inline constexpr std::uint16_t kKeyCodePageUp = 116;
inline constexpr std::uint16_t kKeyCodeForwardDelete = 117;
inline constexpr std::uint16_t kKeyCodeEnd = 119;
inline constexpr std::uint16_t kKeyCodePageDown = 121;
inline constexpr std::uint16_t kKeyCodeLeftArrow = 123;
inline constexpr std::uint16_t kKeyCodeRightArrow = 124;
inline constexpr std::uint16_t kKeyCodeDownArrow = 125;
inline constexpr std::uint16_t kKeyCodeUpArrow = 126;
inline constexpr std::uint16_t kKeyCodeUnknown = 0xFFFF;

// The virtual key code of a character key of the US layout ('a', '1', '.',
// ...; letters in either case), kKeyCodeUnknown when it has none.
std::uint16_t KeyCodeForCharacter(char c);

// The character a key gives without modifiers on the US layout, 0 for a key
// without one.
char CharacterForKeyCode(std::uint16_t keyCode);

// The Linux keys a Mac modifier stands for.
enum class LinuxModifier : std::uint8_t { Ctrl, Alt, Super, Shift };

// Which Linux key plays the Mac Control key (Super unless changed).
LinuxModifier ControlKeyStandIn();
void SetControlKeyStandIn(LinuxModifier key);

// Mac modifier bits from the Linux modifiers held.
std::uint16_t MacModifiers(bool ctrl, bool alt, bool super, bool shift);

// A menu item's key equivalent: a character and the Mac modifiers with it
// (Command is implied by a key equivalent and always among them).
struct KeyEquivalent {
  char key = 0;  // 0: none
  std::uint16_t modifiers = kCmdKey;
};

// The shortcut a Linux desktop shows and a toolkit parses for a key
// equivalent, e.g. Command-Shift-S gives "Ctrl+Shift+S", Command-Option-=
// "Ctrl+Alt+="; empty when there is no key.
std::string LinuxShortcutText(const KeyEquivalent& key);

}  // namespace vorne::ui
