#include "platform/core/OrderedWork.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorne {

unsigned AvailableCores() { return std::max(1u, std::thread::hardware_concurrency()); }

void RunOrdered(std::size_t count, unsigned jobs, const std::function<bool(std::size_t)>& plan,
                const std::function<void(std::size_t)>& work, const std::function<void(std::size_t)>& finish) {
  std::mutex lock;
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
  auto worker = [&] {
    for (;;) {
      std::size_t item = 0;
      {
        std::lock_guard<std::mutex> guard(lock);
        if (stopped || failure || next >= count) return;
        item = next++;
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
      }
      std::exception_ptr caught;
      try {
        work(item);
      } catch (...) {
        caught = std::current_exception();
      }
      std::lock_guard<std::mutex> guard(lock);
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
