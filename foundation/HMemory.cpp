/*
 * Wraps the platform's block calls so that a refused allocation or resize throws instead of
 * returning a failure. The text helpers grow a block through AppendBytes, and the two holder
 * classes free theirs through the same dispose functions.
 */
#include "foundation/HMemory.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

template <typename T>
T ThrowIfRefused(T block) {
  // Throws an unsigned int, so a handler has to catch that exact type.
  if (!block) throw kMemoryRefused;
  return block;
}

// Adds bytes at the block's end and returns the new size: 3 bytes added to a 5-byte block land at
// offset 5 and give 8. A source inside the block is copied out before the resize can move it.
long AppendBytes(char** h, const char* bytes, long count) {
  std::string own;
  if (PointsIntoHandle(bytes, h)) {
    own.assign(bytes, count);
    bytes = own.data();
  }
  long size = get_handle_size(h);
  set_handle_size(h, size + count);
  vorne::HLock(h);
  std::memcpy(*h + size, bytes, count);
  vorne::HUnlock(h);
  return size + count;
}

}  // namespace

extern "C" {

char* new_ptr(long size) { return ThrowIfRefused(vorne::NewPtr(size)); }
char* new_ptr_clear(long size) { return ThrowIfRefused(vorne::NewPtrClear(size)); }
void dispose_ptr(char* p) { vorne::DisposePtr(p); }
char** new_handle(long size) { return ThrowIfRefused(vorne::NewHandle(size)); }
char** new_handle_clear(long size) { return ThrowIfRefused(vorne::NewHandleClear(size)); }
long get_handle_size(char** h) { return vorne::GetHandleSize(h); }

void set_handle_size(char** h, long size) {
  if (!h) return;
  if (!vorne::SetHandleSize(h, size)) throw kMemoryRefused;
}

void copy_handle(char** source, char*** out) { *out = ThrowIfRefused(vorne::HandToHand(source)); }

void dispose_handle(char** h) { vorne::DisposeHandle(h); }

long hstrcat(char** h, const char* text) {
  if (!h || !text) return 0;
  return AppendBytes(h, text, static_cast<long>(std::strlen(text)));
}

long hcharcat(char** h, char c) {
  if (!h) return 0;
  return AppendBytes(h, &c, 1);
}

char** hstrcpy(const char* text) {
  if (!text) return nullptr;
  long length = static_cast<long>(std::strlen(text));
  // The extra cleared byte is the terminator, so "abc" makes a 4-byte block.
  char** h = new_handle_clear(length + 1);
  std::memcpy(*h, text, length);
  return h;
}

}  // extern "C"

bool PointsIntoHandle(const void* p, char** h) {
  if (!p || !h || !*h) return false;
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const auto start = reinterpret_cast<std::uintptr_t>(*h);
  // The order test comes first because the unsigned subtraction would wrap. In a 10-byte block
  // offsets 0 to 9 count as inside, 10 does not.
  return at >= start && at - start < static_cast<std::uintptr_t>(get_handle_size(h));
}

void HStHandle::Dispose() {
  if (m_Handle) dispose_handle(m_Handle);
  // Nulling the member lets the destructor run after an explicit Dispose without freeing twice.
  m_Handle = nullptr;
}

void HStPtr::Dispose() {
  if (m_Ptr) dispose_ptr(m_Ptr);
  m_Ptr = nullptr;
}
