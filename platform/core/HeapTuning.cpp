#include "platform/core/HeapTuning.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vorne {

namespace {

// Large enough for the image buffers of a big picture (a 2000 x 1000 pixel
// image takes 8 MB, its encoded copies less) and for the compressor's work
// space: blocks below this come from the heap and stay there. The C library
// takes no larger limit for blocks that bypass the heap (32 MB).
constexpr int kKeptBlockBytes = 32 << 20;

// Room a heap is given beyond what a request needs when it is made or grows.
// A thread's own heap otherwise starts small and then grows by what each
// request lacks, most often one page, and each growth is a system call that
// holds up the page faults of every other thread (a folder run on eight
// threads made over 800). With four megabytes from its start, the heap of a
// thread converting equations seldom grows at all; memory that is never
// touched costs nothing.
constexpr int kHeapGrowthBytes = 4 << 20;

}  // namespace

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kKeptBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptBlockBytes);
  mallopt(M_TOP_PAD, kHeapGrowthBytes);
#endif
}

}  // namespace vorne
