#pragma once
// Hot keys: a key combination (modifiers, virtual key code and the character
// the keyboard layout gives for that key), the layout's key-code map, and the
// bindings of user-toolbar items and macros to hot keys.
#include "platform/ui/Events.h"
#include "platform/ui/KeyCodes.h"

#include <cstdint>
#include <string>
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

// A stored macro: its hot key (all zero for none), its equation text, its
// picture (PICT bytes) and its name (at most 255 characters). A hot key
// without modifiers is none.
struct MacroEntry {
  HOTKEY key;
  std::string text;
  std::string picture;
  std::string name;
};

// A user-toolbar item: its hot key, its picture and its palette position.
struct UserItemEntry {
  HOTKEY key;
  std::string picture;
  short group = 0;
  short item = 0;
};

// A list of entries found by number or by hot key; a combination bound
// with Bind is found as well.
template <typename Entry>
class HotKeyStore : public HotKeyBindings {
 public:
  void Append(Entry entry) {
    m_Entries.push_back(std::move(entry));
    ++m_Changes;
  }
  void Remove(long index) {
    if (index < 0 || index >= Count()) return;
    m_Entries.erase(m_Entries.begin() + index);
    ++m_Changes;
  }
  long Count() const { return static_cast<long>(m_Entries.size()); }
  // Entry `index`, or null when there is none.
  const Entry* Get(long index) const { return index >= 0 && index < Count() ? &m_Entries[index] : nullptr; }
  // Gives entry `index` another hot key (all zero: none); false when there is no such entry.
  bool SetKey(long index, const HOTKEY& key) {
    if (index < 0 || index >= Count()) return false;
    m_Entries[index].key = key;
    ++m_Changes;
    return true;
  }
  void Clear() {
    HotKeyBindings::Clear();
    m_Entries.clear();
    ++m_Changes;
  }
  // Grows with every change of the entries: whoever keeps them in a file
  // writes again when it differs from the count of the last write.
  std::uint64_t Changes() const { return m_Changes; }
  // The first entry with the combination, else a bound one; -1 when none.
  long Search(const HOTKEY& key) const {
    for (long i = 0; i < Count(); ++i)
      if (m_Entries[i].key.modifiers != 0 && m_Entries[i].key == key) return i;
    return HotKeyBindings::Search(key);
  }

 private:
  std::vector<Entry> m_Entries;
  std::uint64_t m_Changes = 0;
};

// User-toolbar items and macros with their hot keys.
class CHotKey : public HotKeyStore<UserItemEntry> {
 public:
  // Whether an item comes from that palette cell (engine group numbering).
  bool searchWithTopAndSubIndex(int group, int item) const {
    for (long i = 0; i < Count(); ++i)
      if (Get(i)->group == group && Get(i)->item == item) return true;
    return false;
  }
};
class MacroHotKey : public HotKeyStore<MacroEntry> {};

// The command characters of the menu bar's items (0x1B marks an item with a submenu).
class MenuCommandKeys {
 public:
  virtual ~MenuCommandKeys() = default;
  virtual std::vector<char> CommandCharacters() const = 0;
};
// The menu bar in use, or null when the program has none.
const MenuCommandKeys* ed_menu_command_keys();
void ed_set_menu_command_keys(const MenuCommandKeys* keys);
