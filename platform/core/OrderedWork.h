#pragma once
// Work on a numbered list of items spread over threads, with the order kept
// where it matters: the items are taken in order, each one first planned
// alone (so that whatever one item decides is seen by the next, as in a run
// on one thread), then worked on beside the others, and finished in order.
#include <cstddef>
#include <functional>

namespace vorne {

// The number of threads the machine runs at once; at least 1.
unsigned AvailableCores();

// Runs items 0 .. count-1 on up to `jobs` threads (1: on the calling thread
// alone). For each item in turn, `plan(i)` runs while no other plan or finish
// does; false stops the taking of further items. Then `work(i)` runs
// concurrently with other items' work. `finish(i)` runs for every planned
// item, in order, and never beside a plan or another finish. An exception
// from any of them is thrown again from here once every thread has ended.
void RunOrdered(std::size_t count, unsigned jobs, const std::function<bool(std::size_t)>& plan,
                const std::function<void(std::size_t)>& work, const std::function<void(std::size_t)>& finish);

}  // namespace vorne
