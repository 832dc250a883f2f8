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

}  // namespace

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kKeptBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptBlockBytes);
#endif
}

}  // namespace vorne
