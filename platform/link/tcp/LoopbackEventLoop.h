#pragma once
// The event loop the loopback server runs in, for programs and tests that
// have no toolkit of their own: a Qt core application made when none exists,
// and a way to let it run for a while.
#include <chrono>
#include <functional>
#include <memory>

namespace vorne::link {

class LoopbackEventLoop {
 public:
  LoopbackEventLoop();
  ~LoopbackEventLoop();
  LoopbackEventLoop(const LoopbackEventLoop&) = delete;
  LoopbackEventLoop& operator=(const LoopbackEventLoop&) = delete;

  // Runs events until `done` is true or `limit` has passed; returns `done()`.
  static bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

 private:
  struct State;
  std::unique_ptr<State> m_State;
};

}  // namespace vorne::link
