/*
 * Keeps trivially copyable elements in one movable block reached through a handle. Append and
 * Insert meet in InsertAt, which has Grow make room, shifts the tail and clears the sorted flag;
 * Delete closes the gap and keeps the capacity. Sort, Search and Swap by index lock the block
 * first, because ElementAt gives no address without a lock. Write stores a header and every slot,
 * then loads the result back through Read, which checks the sizes before it replaces anything.
 */
#pragma once
// The program's growable array: plain elements kept contiguously in one
// movable block, grown in steps, optionally sorted by a virtual comparison,
// and able to store itself as one compressed resource.
//
// Subclasses that own what their elements point to override Destroy_Content
// and Delete_Content, and call Destroy() from their own destructor (the base
// destructor no longer reaches their overrides).
#include "foundation/HMemory.h"
#include "foundation/StoredResource.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Limits.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

inline constexpr std::uint32_t kArrayDefaultStep = 5;
// Three 32-bit values, the sorted flag and a zero byte: 4 + 4 + 4 + 1 + 1 = 14.
inline constexpr long kStoredArrayHeaderBytes = 14;

template <typename T>
class HArray {
  // Elements are shifted by memmove and dropped without a destructor call, which other types would
  // not survive.
  static_assert(std::is_trivially_copyable_v<T>, "HArray keeps its elements as plain bytes");

 public:
  HArray() = default;
  HArray(const HArray&) = delete;
  HArray& operator=(const HArray&) = delete;
  virtual ~HArray() { Destroy(); }

  virtual int Destroy();
  // Destroy calls this first, while block and count still stand, so an override can walk the
  // elements.
  virtual int Destroy_Content() { return 1; }
  virtual int Set(std::uint32_t index, T* src, std::uint32_t n);
  virtual int Append(T* src, std::uint32_t n);
  virtual int Append(std::uint32_t index, T* src, std::uint32_t n);
  virtual int Insert(std::uint32_t index, T* src, std::uint32_t n);
  virtual int Delete(std::uint32_t index, std::uint32_t n);
  // Delete calls this before the tail moves, with n already cut to the elements present, so the
  // indexes still name the elements to release.
  virtual int Delete_Content(std::uint32_t index, std::uint32_t n) { return 1; }
  virtual int Swap(T* a, T* b);
  virtual int Compare(T* a, T* b);
  virtual long Read(vorne::ResType type, vorne::ResID id);
  virtual int Write(vorne::ResType type, vorne::ResID id, const unsigned char* name);

  int Create(std::uint32_t n);
  int Get(long index, T* out) const;
  int SetSize(std::uint32_t n);
  int Lock();
  int UnLock();
  int FlipContent(vorne::ResType type, vorne::ResID id, void* data, long length, bool toBig);
  int Sort();
  bool Search(T* key, std::uint32_t& index);
  int RotateLeft();
  int Swap(std::uint32_t i, std::uint32_t j);

  std::uint32_t Count() const { return m_Count; }
  std::uint32_t Capacity() const { return m_Capacity; }
  std::uint32_t Step() const { return m_Step; }
  bool IsSorted() const { return m_Sorted != 0; }
  char** Block() const { return m_Block; }
  // The growth step (a step of 0 is refused: growth divides by it).
  void SetStep(std::uint32_t step) {
    if (step > 0) m_Step = step;
  }

 protected:
  // The element's address for Compare and Swap: only while locked, with
  // elements, and for a slot that exists; null otherwise.
  T* ElementAt(std::uint32_t i) const {
    if (!m_Block || m_Count == 0 || m_LockCount <= 0 || i == m_Count || i >= m_Capacity) return nullptr;
    return reinterpret_cast<T*>(*m_Block) + i;
  }
  T* Elements() const { return m_Block ? reinterpret_cast<T*>(*m_Block) : nullptr; }
  int Grow(std::uint32_t n);
  int InsertAt(std::uint32_t position, T* src, std::uint32_t n);

  std::uint32_t m_Capacity = 0;
  std::uint32_t m_Count = 0;
  std::uint32_t m_Step = kArrayDefaultStep;
  std::uint8_t m_Sorted = 0;
  // Nesting depth of Lock: the block is pinned on the step from 0 to 1 and may move again once the
  // depth is back at 0.
  std::int32_t m_LockCount = 0;
  char** m_Block = nullptr;
};

// Drops the present content, then allocates (n + step) / step zeroed slots with a count of 0.
// Destroy has reset the step by then, so the divisor is 5: n = 5 gives 10 / 5 = 2 slots.
template <typename T>
int HArray<T>::Create(std::uint32_t n) {
  Destroy();
  std::uint64_t slots = (std::uint64_t(n) + m_Step) / m_Step;
  char** block = vorne::NewHandleClear(static_cast<long>(slots * sizeof(T)));
  if (!block) return 0;
  m_Block = block;
  m_Capacity = static_cast<std::uint32_t>(slots);
  return 1;
}

template <typename T>
int HArray<T>::Destroy() {
  Destroy_Content();
  m_Capacity = 0;
  m_Count = 0;
  m_Sorted = 0;
  m_LockCount = 0;
  m_Step = kArrayDefaultStep;
  dispose_handle(m_Block);
  m_Block = nullptr;
  return 1;
}

// Resizes to exactly n slots. An n at or below the count is refused, so with 4 elements the
// smallest size accepted is 5.
template <typename T>
int HArray<T>::SetSize(std::uint32_t n) {
  if (!m_Block || n == m_Capacity || m_Count >= n) return 0;
  bool locked = vorne::HIsLocked(m_Block);
  // A locked block cannot move, so the lock comes off for the resize. It goes back on after
  // success and after a throw, which keeps the block in step with m_LockCount.
  vorne::HUnlock(m_Block);
  try {
    set_handle_size(m_Block, static_cast<long>(std::uint64_t(n) * sizeof(T)));
  } catch (...) {
    if (locked) vorne::HLock(m_Block);
    throw;
  }
  if (locked) vorne::HLock(m_Block);
  m_Capacity = n;
  return 1;
}

// Overwrites slots up to the capacity and leaves m_Count as it was. The end is summed in 64 bits,
// so a huge n cannot wrap past the check.
template <typename T>
int HArray<T>::Set(std::uint32_t index, T* src, std::uint32_t n) {
  // Slots past the capacity are refused rather than written.
  if (index >= m_Capacity || !src || std::uint64_t(index) + n > m_Capacity) return 0;
  std::memmove(Elements() + index, src, std::size_t(n) * sizeof(T));
  m_Sorted = 0;
  return 1;
}

template <typename T>
int HArray<T>::Get(long index, T* out) const {
  if (index < 0 || !m_Block || !out || static_cast<std::uint64_t>(index) >= m_Count) return 0;
  std::memcpy(out, Elements() + index, sizeof(T));
  return 1;
}

// Makes room for n more elements; the caller raises the count. With step 5, a first append of 3
// gets 2 slots from Create(5), then SetSize(5 * ((3 + 4) / 5)) makes them 5. A full array of 5
// taking 1 more goes to 5 * ((1 + 5 + 5) / 5) = 10.
template <typename T>
int HArray<T>::Grow(std::uint32_t n) {
  // Copied before Create, which resets m_Step through Destroy.
  const std::uint64_t s = m_Step;
  if (std::uint64_t(m_Count) + n > vorne::limits::kMaxStoredElements) throw kMemoryRefused;
  if (m_Capacity == 0) {
    if (!Create(static_cast<std::uint32_t>(s * ((n + s) / s)))) return 0;
    // The first creation gives fewer slots than a multi-element append
    // needs; round the room up to whole steps.
    if (m_Capacity < n) SetSize(static_cast<std::uint32_t>(s * ((n + s - 1) / s)));
    return 1;
  }
  if (m_Capacity < std::uint64_t(m_Count) + n) SetSize(static_cast<std::uint32_t>(s * ((n + s + m_Capacity) / s)));
  return 1;
}

// Expects position at or below m_Count, which its callers ensure. With 4 elements, position 1 and
// n = 2, three elements move from slot 1 to slot 3 and the new ones fill slots 1 and 2.
template <typename T>
int HArray<T>::InsertAt(std::uint32_t position, T* src, std::uint32_t n) {
  if (n > 0 && !src) return 0;
  if (!Grow(n)) return 0;
  Lock();
  // Taken after Grow, since growing may have moved the block.
  T* base = Elements();
  std::memmove(base + position + n, base + position, std::size_t(m_Count - position) * sizeof(T));
  if (n > 0) std::memmove(base + position, src, std::size_t(n) * sizeof(T));
  UnLock();
  m_Count += n;
  m_Sorted = 0;
  return 1;
}

template <typename T>
int HArray<T>::Append(T* src, std::uint32_t n) {
  if (n == 0) return 0;
  return InsertAt(m_Count, src, n);
}

template <typename T>
int HArray<T>::Append(std::uint32_t index, T* src, std::uint32_t n) {
  if (n == 0 || index >= m_Count) return 0;
  return InsertAt(index + 1, src, n);
}

template <typename T>
int HArray<T>::Insert(std::uint32_t index, T* src, std::uint32_t n) {
  if (index > m_Count) return 0;
  return InsertAt(index, src, n);
}

template <typename T>
int HArray<T>::Delete(std::uint32_t index, std::uint32_t n) {
  if (!m_Block || m_Count == 0 || index >= m_Count) return 0;
  // Compared as a difference, so nothing overflows: with 5 elements, index 3 and n = 10 become n =
  // 2.
  if (n > m_Count - index) n = m_Count - index;
  Delete_Content(index, n);
  Lock();
  T* base = Elements();
  std::memmove(base + index, base + index + n, std::size_t(m_Count - index - n) * sizeof(T));
  UnLock();
  // Removal keeps the order of the rest, so the sorted flag is not cleared here.
  m_Count -= n;
  return 1;
}

template <typename T>
int HArray<T>::Swap(T* a, T* b) {
  if (!a || !b) return 0;
  T t;
  std::memcpy(&t, a, sizeof(T));
  std::memmove(a, b, sizeof(T));
  std::memcpy(b, &t, sizeof(T));
  return 1;
}

template <typename T>
int HArray<T>::Swap(std::uint32_t i, std::uint32_t j) {
  if (i > m_Capacity || j > m_Capacity) return 0;
  Lock();
  Swap(ElementAt(i), ElementAt(j));
  UnLock();
  return 1;
}

// Bytes 3 and 5 give -2, while 200 and 10 give 190, read as -66. Elements that differ only after a
// shared zero byte count as equal.
template <typename T>
int HArray<T>::Compare(T* a, T* b) {
  // Like strncmp over the element's bytes: stops at a difference or where
  // both bytes are zero; the difference is read as a signed byte.
  auto* x = reinterpret_cast<const unsigned char*>(a);
  auto* y = reinterpret_cast<const unsigned char*>(b);
  for (std::size_t k = 0; k < sizeof(T); ++k) {
    if (x[k] != y[k]) return static_cast<signed char>(static_cast<unsigned char>(x[k] - y[k]));
    if (x[k] == 0) return 0;
  }
  return 0;
}

template <typename T>
int HArray<T>::Lock() {
  if (m_Capacity == 0) return 0;
  if (m_LockCount++ == 0) vorne::HLock(m_Block);
  return 1;
}

template <typename T>
int HArray<T>::UnLock() {
  if (m_Capacity == 0 || m_LockCount == 0) return 0;
  if (--m_LockCount == 0) vorne::HUnlock(m_Block);
  return 1;
}

// Bubble sort: a pass carries its largest element to slot b - 1, and a pass without a swap ends
// the work. Equal elements are not exchanged, so they keep their order.
template <typename T>
int HArray<T>::Sort() {
  if (m_Count == 0) return 0;
  if (m_Count > 1 && !m_Sorted) {
    Lock();
    for (std::uint32_t b = m_Count; b >= 2; --b) {
      bool swapped = false;
      for (std::uint32_t i = 0; i + 1 < b; ++i) {
        if (Compare(ElementAt(i), ElementAt(i + 1)) >= 1) {
          Swap(ElementAt(i), ElementAt(i + 1));
          swapped = true;
        }
      }
      if (!swapped) break;
    }
    UnLock();
  }
  m_Sorted = 1;
  return 1;
}

// Scans from the front, sorted or not, and gives the first match. A miss also leaves index at 0,
// so test the return value.
template <typename T>
bool HArray<T>::Search(T* key, std::uint32_t& index) {
  index = 0;
  Lock();
  for (std::uint32_t i = 0; i < m_Count; ++i) {
    if (Compare(key, ElementAt(i)) == 0) {
      index = i;
      UnLock();
      return true;
    }
  }
  UnLock();
  return false;
}

// A, B, C becomes B, C, A. The closing Set also clears the sorted flag.
template <typename T>
int HArray<T>::RotateLeft() {
  if (!m_Block || m_Count == 0) return 0;
  if (m_Count == 1) return 1;
  T first;
  Get(0, &first);
  Lock();
  std::memmove(Elements(), Elements() + 1, std::size_t(m_Count - 1) * sizeof(T));
  UnLock();
  Set(m_Count - 1, &first, 1);
  return 1;
}

template <typename T>
int HArray<T>::FlipContent(vorne::ResType type, vorne::ResID id, void* data, long length, bool toBig) {
  return FlipStoredBytes(type, id, data, length, toBig);
}

// Replaces the stored resource, and leaves none when the array has no block. Unused slots are
// stored too, so the same capacity returns on reading.
template <typename T>
int HArray<T>::Write(vorne::ResType type, vorne::ResID id, const unsigned char* name) {
  RemoveStoredResource(type, id);
  if (!m_Block) return 0;
  const long elementBytes = static_cast<long>(std::uint64_t(m_Capacity) * sizeof(T));
  HStHandle buffer(new_handle_clear(kStoredArrayHeaderBytes + elementBytes));
  char* bytes = *buffer.Get();
  vorne::WriteBE32(bytes, m_Capacity);
  vorne::WriteBE32(bytes + 4, m_Count);
  vorne::WriteBE32(bytes + 8, m_Step);
  bytes[12] = static_cast<char>(m_Sorted);
  bytes[13] = 0;
  std::memcpy(bytes + kStoredArrayHeaderBytes, *m_Block, elementBytes);
  FlipContent(type, id, bytes + kStoredArrayHeaderBytes, elementBytes, true);
  if (!WriteCompressedResource(type, id, name, bytes, kStoredArrayHeaderBytes + elementBytes)) return 0;
  // A successful read replaces the block, so element addresses taken before Write no longer hold.
  Read(type, id);
  return 1;
}

// Returns the stored count, so 0 means either a refusal or an array stored empty.
template <typename T>
long HArray<T>::Read(vorne::ResType type, vorne::ResID id) {
  HStHandle restored(ReadCompressedResource(type, id));
  if (!restored.Get()) return 0;
  const long size = get_handle_size(restored.Get());
  char* bytes = *restored.Get();
  // The restored block ends with ten zero bytes of its own; the stored
  // elements lie between the header and those.
  if (size < kStoredArrayHeaderBytes + 10) return 0;
  const std::uint32_t capacity = vorne::ReadBE32(bytes);
  const std::uint32_t count = vorne::ReadBE32(bytes + 4);
  const std::uint32_t step = vorne::ReadBE32(bytes + 8);
  // Bytes left for elements: a restored size of 64 gives 64 - 14 - 10 = 40, enough for ten 4-byte
  // slots.
  const std::uint64_t held = std::uint64_t(size - kStoredArrayHeaderBytes - 10);
  if (count > capacity || step == 0 || capacity > vorne::limits::kMaxStoredElements ||
      std::uint64_t(capacity) * sizeof(T) > held)
    return 0;

  // Reached after the checks, so a refused resource leaves the present content alone.
  if (m_Block) Destroy();
  m_Block = new_handle_clear(size - kStoredArrayHeaderBytes);
  std::memcpy(*m_Block, bytes + kStoredArrayHeaderBytes, size - kStoredArrayHeaderBytes);
  FlipContent(type, id, *m_Block, static_cast<long>(std::uint64_t(capacity) * sizeof(T)), false);
  m_Capacity = capacity;
  m_Count = count;
  m_Step = step;
  m_Sorted = static_cast<std::uint8_t>(bytes[12]);
  return count;
}
