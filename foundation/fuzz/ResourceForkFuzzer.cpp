// Feeds arbitrary bytes to the resource-file reader: it must refuse or
// parse, never read outside the bytes given.
#include "platform/res/ResourceFork.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parsed = vorne::ParseResourceFork(data, size);
  if (parsed) {
    std::vector<std::uint8_t> again;
    vorne::SerializeResourceFork(*parsed, again);
  }
  return 0;
}
