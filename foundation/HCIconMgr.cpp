/*
 * Loads, stores and releases colour icons whose record handles are the elements of the inherited
 * array. Write flattens each icon into three sized blocks, and Read checks those blocks, copies
 * them into new handles and joins them up again. Read_n fills the list from the platform's own
 * icon resources instead. Both loaders release the icons held before, through Create or Destroy.
 */
#include "foundation/HCIconMgr.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// The fixed part of a record, up to where the mask data starts; a shorter block could not be read
// as an icon.
constexpr long kMinRecordBytes = static_cast<long>(offsetof(vorne::CIcon, iconMaskData));

// A null block is stored as size 0 with no bytes after it, which Read turns back into null for
// pixels and table.
void AppendSized(std::vector<std::uint8_t>& out, char** block) {
  std::uint32_t size = block ? static_cast<std::uint32_t>(get_handle_size(block)) : 0;
  AppendStored32(out, size, StoredByteOrder::kLittleEndian);
  if (size > 0) out.insert(out.end(), *block, *block + size);
}

}  // namespace

int HCIconMgr::Destroy_Content() { return Delete_Content(0, m_Count); }

int HCIconMgr::Delete_Content(std::uint32_t index, std::uint32_t n) {
  for (std::uint32_t i = index; i < index + n; ++i) {
    char** record = nullptr;
    if (Get(i, &record) && record) {
      vorne::DisposeCIcon(reinterpret_cast<vorne::CIconHandle>(record));
      // The slot is cleared so that a later pass over it, such as Destroy, does not dispose of the
      // icon again.
      char** none = nullptr;
      Set(i, &none, 1);
    }
  }
  return 1;
}

long HCIconMgr::Read(vorne::ResType type, vorne::ResID id) {
  HStHandle restored(ReadCompressedResource(type, id));
  if (!restored.Get()) return 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(*restored.Get());
  // The restored block ends with ten bytes that are not part of the stored data.
  const std::uint64_t size = get_handle_size(restored.Get()) - 10;
  // Three sized blocks per icon, each checked against the bytes held; the
  // record must be large enough to hold the icon description.
  constexpr std::uint32_t kBlocksPerIcon = 3;
  std::uint32_t count = 0;
  std::vector<StoredSpan> spans;
  if (!ReadStoredSpans(bytes, size, StoredByteOrder::kLittleEndian, kBlocksPerIcon, count, spans)) return 0;
  for (std::uint32_t i = 0; i < count; ++i)
    if (spans[i * kBlocksPerIcon].size < kMinRecordBytes) return 0;

  // Create releases the icons held so far, so it waits until the stored sizes have passed.
  if (!Create(count)) return 0;
  auto copy = [&](const StoredSpan& s) {
    char** block = new_handle(s.size);
    if (s.size > 0) std::memcpy(*block, bytes + s.at, s.size);
    return block;
  };
  for (std::uint32_t i = 0; i < count; ++i) {
    // Icon 2 uses spans 6, 7 and 8: record, pixel data, colour table.
    const StoredSpan* blocks = &spans[i * kBlocksPerIcon];
    char** record = copy(blocks[0]);
    char** pixels = blocks[1].size ? copy(blocks[1]) : nullptr;
    char** table = blocks[2].size ? copy(blocks[2]) : nullptr;
    auto* icon = reinterpret_cast<vorne::CIcon*>(*record);
    // Addresses stored by another run mean nothing: the two references are
    // rewritten and every other address is cleared.
    icon->iconData = pixels;
    icon->iconPMap.pmTable = table;
    icon->iconPMap.pmExt = nullptr;
    icon->iconPMap.baseAddr = nullptr;
    icon->iconMask.baseAddr = nullptr;
    icon->iconBMap.baseAddr = nullptr;
    Append(&record, 1);
  }
  return count;
}

long HCIconMgr::Read_n(vorne::ResType type, vorne::ResID firstId, std::int16_t n) {
  Destroy();
  if (n <= 0 || !Create(static_cast<std::uint32_t>(n))) return 0;
  for (std::int16_t i = 0; i < n; ++i) {
    vorne::CIconHandle icon = vorne::GetCIcon(static_cast<std::int16_t>(firstId + i));
    // A missing icon leaves no gap: later ones move down a place. The result is still the number
    // asked for, while Count() gives the number loaded.
    if (!icon) continue;
    char** record = reinterpret_cast<char**>(icon);
    Append(&record, 1);
  }
  return n >= 2 ? n : 1;
}

// The old resource goes first, so writing an empty list leaves nothing stored.
int HCIconMgr::Write(vorne::ResType type, vorne::ResID id, const unsigned char* name) {
  RemoveStoredResource(type, id);
  if (m_Count == 0) return 0;
  std::vector<std::uint8_t> out;
  AppendStored32(out, m_Count, StoredByteOrder::kLittleEndian);
  for (std::uint32_t i = 0; i < m_Count; ++i) {
    char** record = nullptr;
    Get(i, &record);
    if (!record) return 0;
    auto* icon = reinterpret_cast<vorne::CIcon*>(*record);
    AppendSized(out, record);
    AppendSized(out, icon->iconData);
    AppendSized(out, icon->iconPMap.pmTable);
  }
  return WriteCompressedResource(type, id, name, out.data(), static_cast<long>(out.size()));
}
