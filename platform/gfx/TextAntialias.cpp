#include "platform/gfx/TextAntialias.h"

#include <atomic>

namespace vorne {

namespace {
std::atomic<bool> gSmoothText{true};
}  // namespace

void SetAntiAliasedTextEnabled(bool enabled) { gSmoothText.store(enabled, std::memory_order_relaxed); }
bool AntiAliasedTextEnabled() { return gSmoothText.load(std::memory_order_relaxed); }

}  // namespace vorne
