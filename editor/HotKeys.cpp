/*
 * Turns a key event into a hot key combination and looks up what is bound to it. The layout in use
 * and the menu command keys are file-wide pointers that the setters replace without taking
 * ownership, so an installed object must outlive its use.
 */
#include "editor/HotKeys.h"

#include "foundation/UtilEvents.h"

#include <array>

namespace {

// The US keyboard: virtual key code -> unshifted character (0 = none).
// clang-format off
constexpr std::array<char, 51> kUsLayout = {
    'a', 's', 'd', 'f', 'h', 'g', 'z', 'x', 'c', 'v', 0,   'b', 'q', 'w', 'e', 'r', 'y',
    't', '1', '2', '3', '4', '6', '5', '=', '9', '7', '-', '8', '0', ']', 'o', 'u', '[',
    'i', 'p', 0,   'l', 'j', '\'', 'k', ';', '\\', ',', '/', 'n', 'm', '.', 0,   0,   '`'};
// clang-format on

class UsKeyCodeMap : public KeyCodeMap {
 public:
  int CharacterFor(std::uint8_t keyCode) const override {
    // Code 10 has a zero entry and code 51 lies past the table; both give -1, while code 0 gives
    // 'a'.
    if (keyCode >= kUsLayout.size() || kUsLayout[keyCode] == 0) return -1;
    return kUsLayout[keyCode];
  }
};

const UsKeyCodeMap gUsKeyCodeMap;
const KeyCodeMap* gKeyCodeMap = &gUsKeyCodeMap;
const MenuCommandKeys* gMenuCommandKeys = nullptr;

}  // namespace

const KeyCodeMap& ed_key_code_map() { return *gKeyCodeMap; }

const KeyCodeMap* ed_set_key_code_map(const KeyCodeMap* map) {
  const KeyCodeMap* previous = gKeyCodeMap;
  gKeyCodeMap = map ? map : &gUsKeyCodeMap;
  return previous;
}

const MenuCommandKeys* ed_menu_command_keys() { return gMenuCommandKeys; }
void ed_set_menu_command_keys(const MenuCommandKeys* keys) { gMenuCommandKeys = keys; }

bool get_hotkey(const vorne::ui::EventRecord* event, HOTKEY& out) {
  if (!event) return false;
  // Bits outside the mask are dropped, since bindings compare modifiers for equality. `out` is
  // written only once every test has passed.
  const std::uint16_t modifiers = event->modifiers & kHotKeyModifierMask;
  if (modifiers == 0) return false;
  const auto keyCode = static_cast<std::uint8_t>(get_key_code(static_cast<long>(event->message)));
  const int character = ed_key_code_map().CharacterFor(keyCode);
  if (character < 0) return false;
  out.modifiers = modifiers;
  out.keyCode = keyCode;
  out.character = static_cast<char>(character);
  return true;
}

void HotKeyBindings::Bind(const HOTKEY& key, long index) { m_Bindings.push_back(Binding{key, index}); }

long HotKeyBindings::Search(const HOTKEY& key) const {
  // When a combination was bound twice, the earlier binding wins.
  for (const Binding& binding : m_Bindings)
    if (binding.key == key) return binding.index;
  return -1;
}
