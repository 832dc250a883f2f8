// Whether a key combination is taken (by a menu, by the editor, by a
// toolbar item or by a macro), and the user's own hot keys.
#include "editor/CEqEdit.h"

#include <cctype>

CHotKey CEqEdit::m_EqButtonHotKey;
MacroHotKey CEqEdit::m_EqMacroHotKey;
vorne::ui::LPane* CEqEdit::m_pMacroListBox = nullptr;
vorne::ui::LPane* CEqEdit::m_pButtonListBox = nullptr;

namespace {

// What is_hotkey answers.
constexpr int kHotKeyFree = 0;
constexpr int kHotKeyBuiltIn = 1;
constexpr int kHotKeyMenu = 2;
constexpr int kHotKeyToolbar = 3;
constexpr int kHotKeyMacro = 4;

bool Has(const HOTKEY& key, std::uint16_t bit) { return (key.modifiers & bit) != 0; }

// Tab, Escape, the keypad, the function keys, Home, End, Page Up and Down and
// Forward Delete are the editor's with any modifiers.
bool IsReservedKeyCode(std::uint8_t code) {
  // clang-format off
  switch (code) {
    case 48: case 53: case 65: case 67: case 69: case 71: case 75: case 78:
    case 91: case 92: case 103: case 105: case 107: case 109: case 111: case 113:
      return true;
    default:
      return (code >= 81 && code <= 89) || (code >= 96 && code <= 101) || (code >= 115 && code <= 122);
  }
  // clang-format on
}

// Command alone with F, H, R, T, 9, -, 0, ], [, I, L, J, ', K, /, . and `.
bool IsCommandShortcutKeyCode(std::uint8_t code) {
  // clang-format off
  switch (code) {
    case 3: case 4: case 15: case 17: case 25: case 27: case 29: case 30: case 33:
    case 34: case 37: case 38: case 39: case 40: case 44: case 47: case 50:
      return true;
    default:
      return false;
  }
  // clang-format on
}

// An item's command character that matches the key's.
bool SameCommandCharacter(char item, char key) {
  constexpr char kSubmenuMark = 0x1B;
  if (item == 0 || item == kSubmenuMark) return false;
  if (item == key) return true;
  const auto a = static_cast<unsigned char>(item), b = static_cast<unsigned char>(key);
  return std::isalpha(a) && std::isalpha(b) && std::toupper(a) == std::toupper(b);
}

}  // namespace

bool CEqEdit::is_menu_hotkey(const HOTKEY* key) {
  if (!key || !Has(*key, vorne::ui::kCmdKey)) return false;
  if (Has(*key, vorne::ui::kShiftKey)) {
    const int upper = std::toupper(static_cast<unsigned char>(key->character));
    return upper == 'G' || upper == 'T' || upper == 'Z';
  }
  if (Has(*key, vorne::ui::kOptionKey) || Has(*key, vorne::ui::kControlKey)) return false;
  const MenuCommandKeys* menus = ed_menu_command_keys();
  if (!menus) return false;
  for (char item : menus->CommandCharacters())
    if (SameCommandCharacter(item, key->character)) return true;
  return false;
}

bool CEqEdit::is_default_hotkey(const HOTKEY* key) {
  if (!key) return false;
  if (IsReservedKeyCode(key->keyCode)) return true;
  if (!Has(*key, vorne::ui::kCmdKey)) return false;
  if (Has(*key, vorne::ui::kShiftKey)) return key->character == '0' || key->character == '3' || key->character == '4';
  if (Has(*key, vorne::ui::kOptionKey) || Has(*key, vorne::ui::kControlKey)) return false;
  return IsCommandShortcutKeyCode(key->keyCode);
}

int CEqEdit::is_hotkey(const HOTKEY* key) {
  if (!key) return kHotKeyFree;
  if (is_menu_hotkey(key)) return kHotKeyMenu;
  if (is_default_hotkey(key)) return kHotKeyBuiltIn;
  if (m_EqButtonHotKey.Search(*key) >= 0) return kHotKeyToolbar;
  if (m_EqMacroHotKey.Search(*key) >= 0) return kHotKeyMacro;
  return kHotKeyFree;
}

bool CEqEdit::do_user_hotkey(const vorne::ui::EventRecord* event) {
  HOTKEY key;
  if (!get_hotkey(event, key)) return false;
  const long index = m_EqButtonHotKey.Search(key);
  return index >= 0 && ed_key_commands().EUser(index);
}

bool CEqEdit::do_macro_hotkey(const vorne::ui::EventRecord* event) {
  HOTKEY key;
  if (!get_hotkey(event, key)) return false;
  const long index = m_EqMacroHotKey.Search(key);
  return index >= 0 && ed_key_commands().EMacro(index);
}
