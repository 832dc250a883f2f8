#include "editor/EditorHooks.h"

#include <chrono>

namespace {

// The platform's default blink interval, in ticks.
constexpr std::uint32_t kSystemCaretTicks = 32;
constexpr std::uint32_t kTicksPerSecond = 60;

class SystemClock : public EditorClock {
 public:
  std::uint32_t TickCount() override {
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return static_cast<std::uint32_t>(ms * kTicksPerSecond / 1000);
  }
  std::uint32_t CaretTime() override { return kSystemCaretTicks; }
};

SystemClock gSystemClock;
EditorClock* gClock = &gSystemClock;

}  // namespace

EditorClock& ed_clock() { return *gClock; }

EditorClock* ed_set_clock(EditorClock* clock) {
  EditorClock* previous = gClock;
  gClock = clock ? clock : &gSystemClock;
  return previous;
}

namespace {
int gKeyboardScript = kScriptRoman;
}

int ed_keyboard_script() { return gKeyboardScript; }
void ed_set_keyboard_script(int script) { gKeyboardScript = script; }
bool ed_is_two_byte_script(int script) {
  return script == kScriptJapanese || script == kScriptTradChinese || script == kScriptKorean ||
         script == kScriptSimpChinese;
}
