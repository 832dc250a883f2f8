#include "platform/ui/Events.h"

namespace vorne::ui {

EventRecord MakeSuspendResumeEvent(bool resume) {
  EventRecord e;
  e.what = kOSEvent;
  e.message = (kSuspendResumeMessage << 24) | (resume ? kResumeFlag : 0);
  return e;
}

bool IsSuspendEvent(const EventRecord& e) {
  return e.what == kOSEvent && (e.message >> 24) == kSuspendResumeMessage && (e.message & kResumeFlag) == 0;
}

bool IsResumeEvent(const EventRecord& e) {
  return e.what == kOSEvent && (e.message >> 24) == kSuspendResumeMessage && (e.message & kResumeFlag) != 0;
}

namespace {
std::function<void()>& BeforeEachEvent() {
  static std::function<void()> work;
  return work;
}
}  // namespace

void SetBeforeEachEvent(std::function<void()> work) { BeforeEachEvent() = std::move(work); }

void RunBeforeEachEvent() {
  if (BeforeEachEvent()) BeforeEachEvent()();
}

namespace {
std::function<bool(const WheelEvent&)>& WheelHandler() {
  static std::function<bool(const WheelEvent&)> handler;
  return handler;
}
}  // namespace

void SetWheelHandler(std::function<bool(const WheelEvent&)> handler) { WheelHandler() = std::move(handler); }

bool HandleWheel(const WheelEvent& event) { return WheelHandler() && WheelHandler()(event); }

}  // namespace vorne::ui
