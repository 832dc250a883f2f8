#pragma once
// The quiet update check of a start, started once the start's first event
// (the opening of its window or files) has been handled, so that the window
// comes before anything the network needs (name lookup, the secure
// connection's certificates). It runs as it would have at once: when it is
// on and due, at most once per start.
#include "app/update/CheckLatestVersion.h"
#include "platform/ui/Periodical.h"

namespace vorne {

class StartUpUpdateCheck : public ui::LPeriodical {
 public:
  // `super` is the commander a dialog the check shows belongs to.
  explicit StartUpUpdateCheck(ui::LCommander* super) : m_Super(super) {}
  // Runs the check at a later idle time, after the events already posted.
  void Arm() {
    m_PassesLeft = kIdlePassesBeforeCheck;
    StartIdling();
  }
  void SpendTime() override {
    if (m_PassesLeft-- > 0) return;
    StopIdling();
    RunQuietUpdateCheckWhenDue(MacClockSeconds(), m_Super);
  }

 private:
  // The idle pass that handled the start's event is let go by: the window
  // system then draws the new window and answers what came meanwhile (a
  // launch's Raise) before the check starts.
  static constexpr int kIdlePassesBeforeCheck = 1;
  ui::LCommander* m_Super;
  int m_PassesLeft = 0;
};

}  // namespace vorne
