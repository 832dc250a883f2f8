#pragma once
// The quiet update check of a start, run once the start's first event (the
// opening of its window or files) has been handled: a check waits for the
// network, so the window comes first. It runs as it would have at once: when
// it is on and due, at most once per start.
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
    // Stopped before the check, whose wait for the network runs the window
    // system's events.
    StopIdling();
    RunQuietUpdateCheckWhenDue(MacClockSeconds(), m_Super);
  }

 private:
  // The idle pass that handled the start's event is let go by: the window
  // system then draws the new window and answers what came meanwhile (a
  // launch's Raise) before the check holds the program.
  static constexpr int kIdlePassesBeforeCheck = 1;
  ui::LCommander* m_Super;
  int m_PassesLeft = 0;
};

}  // namespace vorne
