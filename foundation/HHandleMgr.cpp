/*
 * Frees, loads and saves the blocks of a handle list. Read and Read2 fetch one resource and pass
 * it to ReadFrom, which cuts it into new blocks, while Read3 takes a run of separate resources,
 * one per block. Both writers build the same bytes through Serialize and differ only in how these
 * are stored.
 */
#include "foundation/HHandleMgr.h"

#include <cstring>
#include <vector>

int HHandleMgr::Destroy_Content() { return Delete_Content(0, m_Count); }

int HHandleMgr::Delete_Content(std::uint32_t index, std::uint32_t n) {
  for (std::uint32_t i = index; i < index + n; ++i) {
    char** h = nullptr;
    if (Get(i, &h)) {
      dispose_handle(h);
      // The slot stays in the list but is nulled, so the freed block cannot be reached through it
      // again.
      char** none = nullptr;
      Set(i, &none, 1);
    }
  }
  return 1;
}

long HHandleMgr::ReadFrom(char** stored, vorne::ResType type, vorne::ResID id) {
  // Takes ownership of the stored block: it is freed on each way out, even when new_handle throws,
  // so callers must not use it afterwards.
  HStHandle holder(stored);
  if (!stored) return 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(*stored);
  const std::uint64_t size = get_handle_size(stored);
  std::uint32_t count = 0;
  std::vector<StoredSpan> blocks;
  // Runs before Create, so spans that cannot be read leave the list as it was.
  if (!ReadStoredSpans(bytes, size, StoredByteOrder::kBigEndian, 1, count, blocks)) return 0;

  if (!Create(count)) return 0;
  long handled = 0;
  for (auto [offset, length] : blocks) {
    char** block = new_handle(length);
    if (length > 0) {
      std::memcpy(*block, bytes + offset, length);
      FlipContent(type, id, *block, length, false);
    }
    // A block the list did not take still belongs to this loop and is freed here; the result
    // counts only blocks added.
    if (!Append(&block, 1)) {
      dispose_handle(block);
      break;
    }
    ++handled;
  }
  return handled;
}

long HHandleMgr::Read(vorne::ResType type, vorne::ResID id) {
  char** restored = ReadCompressedResource(type, id);
  if (restored) set_handle_size(restored, get_handle_size(restored) - 10);  // drop the block's padding
  return ReadFrom(restored, type, id);
}

long HHandleMgr::Read2(vorne::ResType type, vorne::ResID id) { return ReadFrom(ReadPlainResource(type, id), type, id); }

long HHandleMgr::Read3(vorne::ResType type, vorne::ResID firstId, std::int16_t n) {
  Destroy();
  if (n <= 0 || !Create(static_cast<std::uint32_t>(n))) return 0;
  for (std::int16_t i = 0; i < n; ++i) {
    // The list frees what it holds, so it takes each block out of the
    // resource manager's hands rather than sharing it.
    char** h = vorne::Get1Resource(type, static_cast<vorne::ResID>(firstId + i));
    // A missing id leaves no gap: ids 5 to 7 without 6 append two blocks, yet the result is 3.
    if (!h) continue;
    vorne::DetachResource(h);
    Append(&h, 1);
  }
  return n >= 2 ? n : 1;
}

bool HHandleMgr::Serialize(vorne::ResType type, vorne::ResID id, std::vector<std::uint8_t>& out) {
  if (m_Count == 0) return false;
  out.clear();
  AppendStored32(out, m_Count, StoredByteOrder::kBigEndian);
  for (std::uint32_t i = 0; i < m_Count; ++i) {
    char** h = nullptr;
    Get(i, &h);
    if (!h) return false;
    long size = get_handle_size(h);
    AppendStored32(out, static_cast<std::uint32_t>(size), StoredByteOrder::kBigEndian);
    // An offset, not a pointer, because the insert may reallocate the buffer. Flipping this copy
    // leaves the list's own block in native order.
    std::size_t at = out.size();
    out.insert(out.end(), *h, *h + size);
    if (size > 0) FlipContent(type, id, out.data() + at, size, true);
  }
  return true;
}

int HHandleMgr::Write(vorne::ResType type, vorne::ResID id, const unsigned char* name) {
  // The old resource goes first, so writing an empty list leaves none stored.
  RemoveStoredResource(type, id);
  std::vector<std::uint8_t> out;
  if (!Serialize(type, id, out)) return 0;
  return WriteCompressedResource(type, id, name, out.data(), static_cast<long>(out.size()));
}

int HHandleMgr::Write2(vorne::ResType type, vorne::ResID id, const unsigned char* name) {
  RemoveStoredResource(type, id);
  std::vector<std::uint8_t> out;
  if (!Serialize(type, id, out)) return 0;
  return WritePlainResource(type, id, name, out.data(), static_cast<long>(out.size()));
}
