#pragma once
// Hot keys: a key combination (modifiers, virtual key code and the character
// the keyboard layout gives for that key), the layout's key-code map, and the
// bindings of user-toolbar items and macros to hot keys.
#include "platform/ui/Events.h"
#include "platform/ui/KeyCodes.h"

#include <cstdint>
#include <vector>

struct HOTKEY {
  std::uint16_t modifiers = 0;  // Command, Shift, Option and Control bits only
  std::uint8_t keyCode = 0;
  char character = 0;
};

inline bool operator==(const HOTKEY& a, const HOTKEY& b) {
  return a.modifiers == b.modifiers && a.keyCode == b.keyCode;
}

// The modifier bits a hot key keeps.
inline constexpr std::uint16_t kHotKeyModifierMask =
    vorne::ui::kCmdKey | vorne::ui::kShiftKey | vorne::ui::kOptionKey | vorne::ui::kControlKey;

// The keyboard layout: the character each virtual key code gives unshifted.
class KeyCodeMap {
 public:
  virtual ~KeyCodeMap() = default;
  // The character, or -1 when the key gives none.
  virtual int CharacterFor(std::uint8_t keyCode) const = 0;
};
// The layout in use (a US layout unless replaced); never null.
const KeyCodeMap& ed_key_code_map();
// Installs a layout (null restores the US one); returns the previous one.
const KeyCodeMap* ed_set_key_code_map(const KeyCodeMap* map);

// The hot key of a key event; false when no modifier is down or the key is not in the map.
bool get_hotkey(const vorne::ui::EventRecord* event, HOTKEY& out);

// Items bound to hot keys, found by combination.
class HotKeyBindings {
 public:
  void Bind(const HOTKEY& key, long index);
  void Clear() { m_Bindings.clear(); }
  // The item bound to the combination, or -1.
  long Search(const HOTKEY& key) const;

 private:
  struct Binding {
    HOTKEY key;
    long index;
  };
  std::vector<Binding> m_Bindings;
};

// User-toolbar items and macros with their hot keys.
class CHotKey : public HotKeyBindings {};
class MacroHotKey : public HotKeyBindings {};

// The command characters of the menu bar's items (0x1B marks an item with a submenu).
class MenuCommandKeys {
 public:
  virtual ~MenuCommandKeys() = default;
  virtual std::vector<char> CommandCharacters() const = 0;
};
// The menu bar in use, or null when the program has none.
const MenuCommandKeys* ed_menu_command_keys();
void ed_set_menu_command_keys(const MenuCommandKeys* keys);
