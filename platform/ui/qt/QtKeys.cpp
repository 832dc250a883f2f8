#include "platform/ui/qt/QtKeys.h"

#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyState.h"

namespace vorne::ui {

namespace {

struct SpecialKey {
  Qt::Key qt;
  std::uint16_t mac;
  char character;  // the character code the key sends
};

// Keys without a printing character.
// clang-format off
constexpr SpecialKey kSpecialKeys[] = {
    {Qt::Key_Return, kKeyCodeReturn, '\r'},    {Qt::Key_Enter, kKeyCodeEnter, 3},
    {Qt::Key_Tab, kKeyCodeTab, '\t'},          {Qt::Key_Backspace, kKeyCodeDelete, 8},
    {Qt::Key_Backtab, kKeyCodeTab, '\t'},
    {Qt::Key_Escape, kKeyCodeEscape, 27},      {Qt::Key_Delete, kKeyCodeForwardDelete, 127},
    {Qt::Key_Home, kKeyCodeHome, 1},           {Qt::Key_End, kKeyCodeEnd, 4},
    {Qt::Key_PageUp, kKeyCodePageUp, 11},      {Qt::Key_PageDown, kKeyCodePageDown, 12},
    {Qt::Key_Left, kKeyCodeLeftArrow, 28},     {Qt::Key_Right, kKeyCodeRightArrow, 29},
    {Qt::Key_Up, kKeyCodeUpArrow, 30},         {Qt::Key_Down, kKeyCodeDownArrow, 31},
};
// clang-format on

// The one character a key typed, 0 when it typed none or several.
char32_t TypedCharacter(const QString& text) {
  const QList<uint> points = text.toUcs4();
  return points.size() == 1 ? static_cast<char32_t>(points.front()) : 0;
}

}  // namespace

std::uint16_t MacModifiersFromQt(Qt::KeyboardModifiers m) {
  return MacModifiers(m & Qt::ControlModifier, m & Qt::AltModifier, m & Qt::MetaModifier, m & Qt::ShiftModifier);
}

Qt::KeyboardModifiers QtModifiersFromMac(std::uint16_t mods) {
  Qt::KeyboardModifiers m;
  if (mods & kCmdKey) m |= Qt::ControlModifier;
  if (mods & kOptionKey) m |= Qt::AltModifier;
  if (mods & kShiftKey) m |= Qt::ShiftModifier;
  if (mods & kControlKey) {
    // clang-format off
    switch (ControlKeyStandIn()) {
      case LinuxModifier::Super: m |= Qt::MetaModifier; break;
      case LinuxModifier::Alt: m |= Qt::AltModifier; break;
      case LinuxModifier::Shift: m |= Qt::ShiftModifier; break;
      case LinuxModifier::Ctrl: m |= Qt::ControlModifier; break;
    }
    // clang-format on
  }
  return m;
}

EventRecord KeyEventFromQt(const QKeyEvent& e, std::uint32_t ticks) {
  EventRecord record;
  record.what = e.isAutoRepeat() ? kAutoKey : kKeyDown;
  record.when = ticks;
  record.modifiers = MacModifiersFromQt(e.modifiers());
  char character = 0;
  std::uint16_t keyCode = kKeyCodeUnknown;
  for (const SpecialKey& k : kSpecialKeys)
    if (k.qt == e.key()) {
      character = k.character;
      keyCode = k.mac;
    }
  if (keyCode == kKeyCodeUnknown) {
    // With Ctrl held the text is a control character: the key names the character.
    const int key = e.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
      character = static_cast<char>(((e.modifiers() & Qt::ShiftModifier) ? 'A' : 'a') + (key - Qt::Key_A));
    else if (const char32_t typed = TypedCharacter(e.text()); typed >= 0x20 && typed < 0x7F)
      character = static_cast<char>(typed);
    else if (typed >= 0x80)
      record.typed = typed;
    else if (key >= 0x20 && key < 0x7F)
      character = static_cast<char>(key);
    else if (key > 0x7F && key <= 0x10FFFF && e.text().isEmpty())
      // A key whose symbol has a character but no text (≤ on some layouts):
      // Qt names the key by that character.
      record.typed = static_cast<char32_t>(key);
    keyCode = KeyCodeForCharacter(character);
  }
  record.message = static_cast<std::uint8_t>(character) | (static_cast<std::uint32_t>(keyCode & 0xFF) << 8);
  return record;
}

Qt::Key QtKeyFor(char character, std::uint16_t keyCode) {
  for (const SpecialKey& k : kSpecialKeys)
    if (k.mac == keyCode) return k.qt;
  if (character >= 'a' && character <= 'z') return static_cast<Qt::Key>(Qt::Key_A + (character - 'a'));
  if (character >= 'A' && character <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (character - 'A'));
  return static_cast<Qt::Key>(static_cast<unsigned char>(character));
}

void SyncModifierKeys(Qt::KeyboardModifiers m) {
  const std::uint16_t mac = MacModifiersFromQt(m);
  SetKeyDown(kKeyCodeCommand, mac & kCmdKey);
  SetKeyDown(kKeyCodeShift, mac & kShiftKey);
  SetKeyDown(kKeyCodeOption, mac & kOptionKey);
  SetKeyDown(kKeyCodeControl, mac & kControlKey);
}

}  // namespace vorne::ui
