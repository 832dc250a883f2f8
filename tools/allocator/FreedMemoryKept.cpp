// Linked into every program that takes its memory from mimalloc (see
// cmake/VorneAllocator.cmake). mimalloc hands memory back to the system 25
// ms after it is freed; a large equation frees its reader's tree, the
// editor's and the writer's XML one after another and builds the next within
// that time, so every page of a 100 MB conversion was handed back and then
// taken again through a page fault each (about 23,000 faults per SVG drawing
// of 20,000 fractions, where 2,000 fractions, whose memory stays in the
// allocator's own pages, took none): a conversion ten times as large took 25
// times as long. Freed memory is kept for the time below instead, so it
// serves the next step of the same conversion.
#include <mimalloc.h>

#include <cstdlib>

namespace {

// Milliseconds freed memory stays with the process before it is handed back:
// longer than one step of the largest conversion the readers accept, short
// enough that a folder run's idle process gives its peak back soon.
constexpr long kFreedMemoryKeptMilliseconds = 1000;

// Set before main; mimalloc reads the delay at every hand-back. A delay the
// user set in the environment is left as it is.
const bool kFreedMemoryKeptSet = [] {
  if (std::getenv("MIMALLOC_DECOMMIT_DELAY") == nullptr)
    mi_option_set(mi_option_decommit_delay, kFreedMemoryKeptMilliseconds);
  return true;
}();

}  // namespace
