#include "platform/link/tcp/LoopbackEventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace vorne::link {

struct LoopbackEventLoop::State {
  int argc = 1;
  char name[16] = "vorne";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QCoreApplication> app;
};

LoopbackEventLoop::LoopbackEventLoop() : m_State(std::make_unique<State>()) {
  if (!QCoreApplication::instance()) m_State->app = std::make_unique<QCoreApplication>(m_State->argc, m_State->argv);
}

LoopbackEventLoop::~LoopbackEventLoop() = default;

bool LoopbackEventLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // Short slices, so a test notices `done` soon after it becomes true.
  constexpr int kSliceMs = 10;
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < limit.count()) {
    // Sleeps in the loop until an event or the slice's end, rather than spinning.
    QEventLoop slice;
    QTimer::singleShot(kSliceMs, &slice, &QEventLoop::quit);
    slice.exec();
  }
  return done();
}

}  // namespace vorne::link
