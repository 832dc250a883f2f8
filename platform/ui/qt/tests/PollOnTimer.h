#pragma once
// Tests that wait for a window the program shows (an alert, a chooser) look
// for it on a timer while the program's event loop runs.
#include <QTimer>
#include <functional>
#include <utility>

namespace vorne::ui::test {

// What a poll step returns when it is finished; any other value is the delay
// in milliseconds before it is called again.
inline constexpr int kPollDone = -1;

// Calls `step` after `delayMs`, and again after each delay it returns, until
// it returns kPollDone. The step lives in the pending timer alone, so nothing
// is left behind once it is done.
inline void PollOnTimer(std::function<int()> step, int delayMs = 0) {
  QTimer::singleShot(delayMs, [step = std::move(step)]() mutable {
    const int next = step();
    if (next != kPollDone) PollOnTimer(std::move(step), next);
  });
}

}  // namespace vorne::ui::test
