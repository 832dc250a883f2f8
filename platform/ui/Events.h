#pragma once
// Events as the program's loop sees them: the classic event record, with the
// high-level events a desktop sends turned into numbered application events.
#include "platform/core/GraphicsTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorne::ui {

// clang-format off
enum EventKind : std::uint16_t {
  kNullEvent = 0,
  kMouseDown = 1,
  kMouseUp = 2,
  kKeyDown = 3,
  kKeyUp = 4,
  kAutoKey = 5,
  kUpdateEvent = 6,
  kActivateEvent = 8,
  kOSEvent = 15,
};
// clang-format on

// The top byte of an operating-system event's message for suspend and
// resume, and the bit that tells resume from suspend.
inline constexpr std::uint32_t kSuspendResumeMessage = 0x01;
inline constexpr std::uint32_t kResumeFlag = 0x01;

struct EventRecord {
  std::uint16_t what = kNullEvent;
  std::uint32_t message = 0;  // keys: character code | key code << 8
  std::uint32_t when = 0;     // ticks
  Point where;
  std::uint16_t modifiers = 0;
  // Keys: the character the desktop typed, when it lies outside ASCII (the
  // character code of the message cannot hold it); 0 otherwise.
  char32_t typed = 0;
};

EventRecord MakeSuspendResumeEvent(bool resume);

// A key-down event of a key code and the character it gives.
inline EventRecord MakeKeyEvent(std::uint8_t keyCode, std::uint8_t charCode, std::uint16_t modifiers) {
  EventRecord event;
  event.what = kKeyDown;
  event.message = static_cast<std::uint32_t>(keyCode) << 8 | charCode;
  event.modifiers = modifiers;
  return event;
}
bool IsSuspendEvent(const EventRecord& event);
bool IsResumeEvent(const EventRecord& event);

// The application events a desktop sends, by the framework's numbers.
// clang-format off
enum AppleEventNumber : std::int32_t {
  kAEOpenApplication = 1001,
  kAEOpenDocuments = 1002,
  kAEPrintDocuments = 1003,
  kAEQuitApplication = 1004,
  kAEReopenApplication = 1005,
  kAEShowPreferences = 1006,
};
// clang-format on

// Work the program wants done before each event it is handed (keys, clicks,
// drops, idle passes), so that what the event does sees the program as it is
// at that moment. One piece of work; null: none.
void SetBeforeEachEvent(std::function<void()> work);
void RunBeforeEachEvent();

// A turn of the mouse wheel (or a swipe of a touchpad) over the program.
struct WheelEvent {
  Point where;                  // global coordinates
  std::uint16_t modifiers = 0;  // the classic modifier bits
  bool horizontal = false;      // the horizontal axis
  int delta = 0;                // positive: up, or left
};
// The program's handler of the wheel; it returns whether it took the turn
// (one not taken goes to the widget under the pointer). Null: none.
void SetWheelHandler(std::function<bool(const WheelEvent&)> handler);
bool HandleWheel(const WheelEvent& event);

// The error an application event that nobody handles is answered with.
inline constexpr int kErrAEEventNotHandled = -1708;

struct AppleEvent {
  std::int32_t number = 0;
  std::vector<std::string> files;  // the direct parameter of open and print (POSIX paths)
};

}  // namespace vorne::ui
