/*
 * Frees, compares, loads and saves the strings of a list. Read makes a new HString for each stored
 * text and hands it to the list, which deletes it through Delete_Content. Write produces the
 * layout that Read expects, so the two must change together.
 */
#include "foundation/HStrMgr.h"

#include "platform/core/ByteOrder.h"

#include <cstring>
#include <vector>

int HStrMgr::Destroy_Content() { return Delete_Content(0, m_Count); }

int HStrMgr::Delete_Content(std::uint32_t index, std::uint32_t n) {
  for (std::uint32_t i = index; i < index + n; ++i) {
    HString* s = nullptr;
    if (Get(i, &s)) {
      delete s;
      HString* none = nullptr;
      Set(i, &none, 1);
    }
  }
  return 1;
}

int HStrMgr::Compare(HString** a, HString** b) {
  // A null on either side compares as equal.
  if (!a || !b || !*a || !*b) return 0;
  return static_cast<signed char>((*a)->compare(**b) & 0xFF);
}

long HStrMgr::Read(vorne::ResType type, vorne::ResID id) {
  HStHandle restored(ReadCompressedResource(type, id));
  if (!restored.Get()) return 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(*restored.Get());
  // The stored bytes end where the ten padding bytes of the block begin.
  const std::uint64_t size = get_handle_size(restored.Get()) - 10;
  // Check every length against the bytes held before anything changes.
  std::uint32_t count = 0;
  std::vector<StoredSpan> texts;
  if (!ReadStoredSpans(bytes, size, StoredByteOrder::kLittleEndian, 1, count, texts)) return 0;

  // Reached only once the spans have been read, so a resource that fails keeps the present
  // strings.
  if (m_Count > 0 || m_Block) Destroy();
  Create(count);
  for (auto [offset, length] : texts) {
    const char* text = reinterpret_cast<const char*>(bytes + offset);
    auto* s = new HString;
    // The stored length counts the terminator, so "abc" is stored with 4 and read back as 3 bytes.
    // ncopy takes the bytes literally, where copy would read them as a format.
    s->ncopy(text, static_cast<long>(strnlen(text, length)));
    Append(&s, 1);
  }
  return count;
}

int HStrMgr::Write(vorne::ResType type, vorne::ResID id, const unsigned char* name) {
  RemoveStoredResource(type, id);
  if (m_Count == 0) return 0;
  std::vector<std::uint8_t> out;
  AppendStored32(out, m_Count, StoredByteOrder::kLittleEndian);
  for (std::uint32_t i = 0; i < m_Count; ++i) {
    HString* s = nullptr;
    Get(i, &s);
    if (!s) return 0;
    AppendStored32(out, static_cast<std::uint32_t>(s->length() + 1), StoredByteOrder::kLittleEndian);
    // An empty string may have no block and so a null text pointer; it is written as length 1 and
    // a lone zero.
    if (s->length() > 0) out.insert(out.end(), s->text(), s->text() + s->length());
    out.push_back(0);
  }
  return WriteCompressedResource(type, id, name, out.data(), static_cast<long>(out.size()));
}
