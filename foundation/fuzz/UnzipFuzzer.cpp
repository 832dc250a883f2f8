// Feeds arbitrary bytes to the compressed-block reader: it must refuse or
// restore, never read or write out of bounds, and never allocate beyond the
// declared-size limit.
#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char** restored = unzip(data, static_cast<long>(size));
  if (restored) {
    long n = get_handle_size(restored);
    // The ten padding bytes are always there and always zero.
    for (long i = n - 10; i < n; ++i)
      if ((*restored)[i] != 0) __builtin_trap();
    dispose_handle(restored);
  }
  return 0;
}
