/*
 * Picks single bits and bytes out of an event's words and looks up one key in the current keyboard
 * map. The modifier tests share one bit helper, and the key test asks for a fresh map at each
 * call.
 */
#include "foundation/UtilEvents.h"

#include "platform/ui/KeyState.h"

namespace {

constexpr int kCommandBit = 8;
constexpr int kShiftBit = 9;
constexpr int kAlphaLockBit = 10;
constexpr int kOptionBit = 11;
constexpr int kControlBit = 12;

bool Bit(short word, int bit) { return (static_cast<unsigned short>(word) >> bit) & 1; }

}  // namespace

bool is_command_key(short modifiers) { return Bit(modifiers, kCommandBit); }
bool is_shift_key(short modifiers) { return Bit(modifiers, kShiftBit); }
bool is_alphaLock_key(short modifiers) { return Bit(modifiers, kAlphaLockBit); }
bool is_option_key(short modifiers) { return Bit(modifiers, kOptionBit); }
bool is_control_key(short modifiers) { return Bit(modifiers, kControlBit); }
signed char get_char_code(long message) { return static_cast<signed char>(message & 0xFF); }
// The key code is the second lowest byte: 0x3105 gives 0x31 here and 0x05 from get_char_code.
signed char get_key_code(long message) { return static_cast<signed char>((message >> 8) & 0xFF); }

int is_pressed(unsigned short key) {
  if (key >= 128) return 0;  // the keyboard map has 128 keys
  vorne::KeyMap keys;
  vorne::GetKeys(keys);
  // Eight keys share a byte, lowest bit first: key 58 is bit 2 of byte 7.
  return (keys[key / 8] >> (key % 8)) & 1;
}
