#include "platform/ui/KeyState.h"

#include <atomic>
#include <cstddef>

namespace vorne {
namespace {
// Set by the event loop, read by work on any thread (a folder run asks on each
// of its threads whether Escape is down): each byte is read and changed whole.
std::atomic<std::uint8_t> gKeys[sizeof(KeyMap)] = {};
}  // namespace

void GetKeys(KeyMap out) {
  for (std::size_t i = 0; i < sizeof(KeyMap); ++i) out[i] = gKeys[i].load(std::memory_order_relaxed);
}

void SetKeyDown(std::uint16_t keyCode, bool down) {
  if (keyCode >= 128) return;
  const auto bit = std::uint8_t(1u << (keyCode % 8));
  if (down)
    gKeys[keyCode / 8].fetch_or(bit, std::memory_order_relaxed);
  else
    gKeys[keyCode / 8].fetch_and(std::uint8_t(~bit), std::memory_order_relaxed);
}

void ReleaseAllKeys() {
  for (std::atomic<std::uint8_t>& byte : gKeys) byte.store(0, std::memory_order_relaxed);
}

}  // namespace vorne
