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

}  // namespace vorne::ui
