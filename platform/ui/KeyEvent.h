#pragma once
// Key events as the editor reads them: the character code and the virtual
// key code of the original keyboard in the message, and the original
// modifier bits. The window back end maps its toolkit's keys and modifiers
// into this form at the boundary (Command = Ctrl, Option = Alt, Control =
// Super unless configured otherwise).
#include <cstdint>

namespace vorne {

struct EventRecord {
  std::uint16_t what = 0;
  std::uint32_t message = 0;  // character code in the low byte, virtual key code in the next
  std::uint32_t when = 0;
  std::int16_t whereV = 0;
  std::int16_t whereH = 0;
  std::uint16_t modifiers = 0;
};

inline constexpr std::uint16_t keyDown = 3;

// Modifier bits.
inline constexpr std::uint16_t cmdKey = 0x0100;
inline constexpr std::uint16_t shiftKey = 0x0200;
inline constexpr std::uint16_t alphaLock = 0x0400;
inline constexpr std::uint16_t optionKey = 0x0800;
inline constexpr std::uint16_t controlKey = 0x1000;

// Virtual key codes of the modifier keys themselves, as the keyboard map holds them.
inline constexpr std::uint16_t kKeyShift = 56;
inline constexpr std::uint16_t kKeyOption = 58;
inline constexpr std::uint16_t kKeyControl = 59;
inline constexpr std::uint16_t kKeyRightShift = 60;
inline constexpr std::uint16_t kKeyRightOption = 61;
inline constexpr std::uint16_t kKeyRightControl = 62;

// A key-down event.
inline EventRecord MakeKeyEvent(std::uint8_t keyCode, std::uint8_t charCode, std::uint16_t modifiers) {
  EventRecord event;
  event.what = keyDown;
  event.message = static_cast<std::uint32_t>(keyCode) << 8 | charCode;
  event.modifiers = modifiers;
  return event;
}

// The toolkit's modifier keys as the window back end sees them.
struct ToolkitModifiers {
  bool ctrl = false;
  bool alt = false;
  bool super = false;
  bool shift = false;
  bool capsLock = false;
};

// Which original modifier each toolkit key stands for.
struct ModifierMapping {
  std::uint16_t ctrl = cmdKey;
  std::uint16_t alt = optionKey;
  std::uint16_t super = controlKey;
};

inline std::uint16_t ModifiersFromToolkit(const ToolkitModifiers& keys, const ModifierMapping& mapping = {}) {
  std::uint16_t bits = 0;
  if (keys.ctrl) bits |= mapping.ctrl;
  if (keys.alt) bits |= mapping.alt;
  if (keys.super) bits |= mapping.super;
  if (keys.shift) bits |= shiftKey;
  if (keys.capsLock) bits |= alphaLock;
  return bits;
}

}  // namespace vorne
