#include "platform/ui/KeyState.h"

#include <cstring>

namespace vorne {
namespace {
KeyMap gKeys = {};
}

void GetKeys(KeyMap out) { std::memcpy(out, gKeys, sizeof gKeys); }

void SetKeyDown(std::uint16_t keyCode, bool down) {
  if (keyCode >= 128) return;
  std::uint8_t bit = std::uint8_t(1u << (keyCode % 8));
  if (down)
    gKeys[keyCode / 8] |= bit;
  else
    gKeys[keyCode / 8] &= std::uint8_t(~bit);
}

void ReleaseAllKeys() { std::memset(gKeys, 0, sizeof gKeys); }

}  // namespace vorne
