#pragma once
// The keyboard map: 128 bits, bit (key mod 8) of byte (key / 8) set while
// the key with that virtual key code is down. The headless back end holds
// whatever the test or the event script has pressed.
#include <cstdint>

namespace vorne {

using KeyMap = std::uint8_t[16];

void GetKeys(KeyMap out);
void SetKeyDown(std::uint16_t keyCode, bool down);
void ReleaseAllKeys();

}  // namespace vorne
