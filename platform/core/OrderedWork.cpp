#include "platform/core/OrderedWork.h"

#include "platform/core/ShortLock.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorne {

unsigned AvailableCores() { return std::max(1u, std::thread::hardware_concurrency()); }

void RunOrdered(std::size_t count, unsigned jobs, const std::function<bool(std::size_t)>& plan,
                const std::function<void(std::size_t)>& work, const std::function<void(std::size_t)>& finish) {
  ShortLock lock;
  std::size_t next = 0;           // the next item to plan
  std::size_t planned = 0;        // items planned so far
  std::size_t nextFinish = 0;     // the next item to finish
  std::vector<char> done(count);  // work of the item ended
  bool stopped = false;
  std::exception_ptr failure;

  // Finishes, in order, every item whose work has ended; under the lock.
  auto finishReady = [&] {
    while (nextFinish < planned && done[nextFinish]) finish(nextFinish++);
  };
  // The lock is taken once per item: what follows an item's work (its
  // finish and the finishes it lets go) and the planning of the thread's
  // next item are done in one hold, as every taking is a wait for the other
  // threads.
  auto worker = [&] {
    std::unique_lock<ShortLock> guard(lock);
    for (;;) {
      if (stopped || failure || next >= count) return;
      const std::size_t item = next++;
      try {
        if (!plan(item)) {
          stopped = true;
          return;
        }
      } catch (...) {
        failure = std::current_exception();
        return;
      }
      planned = item + 1;
      guard.unlock();
      std::exception_ptr caught;
      try {
        work(item);
      } catch (...) {
        caught = std::current_exception();
      }
      guard.lock();
      if (caught && !failure) failure = caught;
      done[item] = 1;
      try {
        finishReady();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
  };
  const unsigned threads =
      static_cast<unsigned>(std::min<std::size_t>(std::max(1u, jobs), std::max<std::size_t>(count, 1)));
  if (threads <= 1) {
    worker();
  } else {
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
    for (std::thread& thread : pool) thread.join();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vorne
