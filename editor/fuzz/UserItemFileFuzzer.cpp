// Feeds arbitrary bytes to the reader of the user toolbar's file: it must
// take only checked entries or refuse, never crash, hang or read outside the
// bytes; what it takes is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "editor/UserItemFile.h"

namespace {

bool Allowed(int group, int item) { return group >= 0 && group < 36 && item >= 0 && item < 120; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<UserItemFileRead> read = ReadUserItemFile(data, size, Allowed);
  if (!read) return 0;
  if (static_cast<long>(read->entries.size()) > kMaxUserItems) std::abort();
  std::set<std::pair<short, short>> cells;
  for (const UserItemEntry& entry : read->entries) {
    if (!Allowed(entry.group, entry.item) || !cells.insert({entry.group, entry.item}).second) std::abort();
    if ((entry.key.modifiers & ~kHotKeyModifierMask) != 0) std::abort();
  }
  const std::optional<std::vector<std::uint8_t>> bytes = UserItemFileBytes(read->entries, nullptr);
  if (!bytes) std::abort();
  const std::optional<UserItemFileRead> again = ReadUserItemFile(bytes->data(), bytes->size(), Allowed);
  if (!again || again->entries.size() != read->entries.size()) std::abort();
  for (std::size_t i = 0; i < read->entries.size(); ++i)
    if (!(again->entries[i].key == read->entries[i].key) || again->entries[i].group != read->entries[i].group ||
        again->entries[i].item != read->entries[i].item)
      std::abort();
  return 0;
}
