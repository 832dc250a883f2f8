#include "foundation/HString.h"

#include "foundation/HMemory.h"
#include "foundation/UtilAlerts.h"
#include "platform/core/Limits.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr long kScratchStep = 0x8000;

// The formatting buffer the strings of one thread share; created by the
// thread's first string, freed with the thread, grown in whole steps and
// never shrunk. Strings formatted on different threads never share it.
struct ScratchBuffer {
  char** block = nullptr;
  char* address = nullptr;
  long capacity = 0;
  ~ScratchBuffer() {
    if (!block) return;
    vorne::HUnlock(block);
    dispose_handle(block);
  }
};

thread_local ScratchBuffer gScratch;

void CreateScratch() {
  if (gScratch.block) return;
  gScratch.block = new_handle_clear(kScratchStep);
  vorne::HLock(gScratch.block);
  gScratch.address = *gScratch.block;
  gScratch.capacity = kScratchStep;
}

// Grows the buffer until `needed` bytes fit. False when it may not grow
// that far or the memory is refused.
bool EnsureScratch(long needed) {
  CreateScratch();
  if (needed <= gScratch.capacity) return true;
  long steps = (needed - gScratch.capacity + kScratchStep - 1) / kScratchStep;
  long grown = gScratch.capacity + steps * kScratchStep;
  if (static_cast<unsigned long>(grown) > vorne::limits::kMaxFormatBufferBytes) return false;
  vorne::HUnlock(gScratch.block);
  bool ok = vorne::SetHandleSize(gScratch.block, grown);
  vorne::HLock(gScratch.block);
  gScratch.address = *gScratch.block;
  if (ok) gScratch.capacity = grown;
  return ok;
}

std::int16_t ByteCompare(const char* a, const char* b) {
  auto* x = reinterpret_cast<const unsigned char*>(a);
  auto* y = reinterpret_cast<const unsigned char*>(b);
  while (*x && *x == *y) {
    ++x;
    ++y;
  }
  return static_cast<std::int16_t>(int(*x) - int(*y));
}

}  // namespace

HString::HString(const HString& other) {
  if (other.m_Text) copy_handle(other.m_Text, &m_Text);
  m_Length = other.m_Length;
}

HString::HString(const char* text) {
  if (text) ncopy(text, static_cast<long>(std::strlen(text)));
}

HString::HString(const unsigned char* pascalText) : HString() {
  if (pascalText) copy(pascalText);
}

void HString::DisposeText() { dispose_handle(m_Text); }

int HString::vformat(bool append, const char* format, va_list args) {
  if (!format) return 0;
  // Formatted straight into the buffer, and again only when it did not fit:
  // measuring every text first doubled the cost of writing equation text.
  CreateScratch();
  const long tried = gScratch.capacity;
  va_list again;
  va_copy(again, args);
  const int produced = std::vsnprintf(gScratch.address, static_cast<std::size_t>(tried), format, args);
  long needed = produced + 1L + (append ? m_Length : 0);
  if (produced < 0 || !EnsureScratch(needed)) {
    va_end(again);
    if (produced >= 0) say_alert("Buffer overflow.");
    return 0;
  }
  if (produced >= tried) std::vsnprintf(gScratch.address, static_cast<std::size_t>(gScratch.capacity), format, again);
  va_end(again);
  return replaceOrAppend(append, gScratch.address, produced);
}

int HString::replaceOrAppend(bool append, const char* bytes, long n) {
  // The source may be this string's own text, which the resize can move.
  std::string own;
  if (PointsIntoHandle(bytes, m_Text)) {
    own.assign(bytes, n);
    bytes = own.data();
  }
  long offset = append ? m_Length : 0;
  // A string's first block is made at its size, not made empty and then grown:
  // most strings are written once (a font name for every character measured).
  if (!m_Text)
    m_Text = new_handle(offset + n + 1);
  else
    set_handle_size(m_Text, offset + n + 1);
  lock();
  std::memmove(*m_Text + offset, bytes, n);
  (*m_Text)[offset + n] = 0;
  unlock();
  m_Length = static_cast<std::int32_t>(offset + n);
  return 1;
}

int HString::copy(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = vformat(false, format, args);
  va_end(args);
  return result;
}

int HString::cat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = vformat(true, format, args);
  va_end(args);
  return result;
}

int HString::copy(const unsigned char* pascalText) {
  if (!pascalText || pascalText[0] == 0) return 0;
  return replaceOrAppend(false, reinterpret_cast<const char*>(pascalText + 1), pascalText[0]);
}

int HString::cat(const unsigned char* pascalText) {
  if (!pascalText) return 0;
  return replaceOrAppend(true, reinterpret_cast<const char*>(pascalText + 1), pascalText[0]);
}

int HString::copy(char c) { return replaceOrAppend(false, &c, 1); }
int HString::cat(char c) { return replaceOrAppend(true, &c, 1); }

int HString::ncopy(const char* source, long n) {
  if (!source || n < 0) return 0;
  return replaceOrAppend(false, source, n);
}

int HString::ncat(const char* source, long n) {
  if (!source || n < 0) return 0;
  return replaceOrAppend(true, source, n);
}

int HString::copy(const HString& other) { return replaceOrAppend(false, other); }
int HString::cat(const HString& other) { return replaceOrAppend(true, other); }

int HString::replaceOrAppend(bool append, const HString& other) {
  if (is_empty() && other.is_empty()) return 0;
  // The other may be this very string: the byte overload reads such a source first.
  if (other.m_Text) replaceOrAppend(append, *other.m_Text, other.m_Length);
  return 1;
}

int HString::del(long first, long end) {
  if (!m_Text || first < 0 || !(first < m_Length && end < m_Length && first <= end)) return 0;
  // The terminator moves down with the tail; the block keeps its size.
  std::memmove(*m_Text + first, *m_Text + end, m_Length - end + 1);
  m_Length -= static_cast<std::int32_t>(end - first);
  return 1;
}

void HString::empty() {
  dispose_handle(m_Text);
  m_Text = nullptr;
  m_Length = 0;
  m_Locked = 0;
}

char** HString::detach() {
  char** block = m_Text;
  m_Text = nullptr;
  m_Length = 0;
  m_Locked = 0;
  return block;
}

int HString::attach(char** block) {
  if (!block) return 0;
  dispose_handle(m_Text);
  m_Text = block;
  long size = get_handle_size(block);
  m_Length = static_cast<std::int32_t>(size > 0 ? size - 1 : 0);
  m_Locked = 0;
  return 1;
}

void HString::take(HString&& from) {
  if (is_empty() && !from.is_empty() && get_handle_size(from.m_Text) == from.m_Length + 1)
    attach(from.detach());
  else
    *this = from;
}

char HString::characterAtIndex(long i) const {
  if (!m_Text || i < 0 || i >= m_Length) return 0;
  return (*m_Text)[i];
}

void HString::lock() {
  if (!m_Text) return;
  vorne::HLock(m_Text);
  m_Locked = 1;
}

void HString::unlock() {
  if (!m_Text) return;
  vorne::HUnlock(m_Text);
  m_Locked = 0;
}

char* HString::get_ptr() const { return (m_Text && m_Locked == 1) ? *m_Text : nullptr; }

bool HString::to_pascal(unsigned char* out) const {
  if (!out) return false;
  long n = m_Length > 255 ? 255 : m_Length;
  out[0] = static_cast<unsigned char>(n);
  if (n > 0) std::memcpy(out + 1, *m_Text, n);
  return m_Length < 256;
}

int HString::to_c(char* out) const {
  if (!out) return 0;
  if (m_Length > 0) std::memcpy(out, *m_Text, m_Length);
  out[m_Length] = 0;
  return 1;
}

std::int16_t HString::compare(const char* text) const {
  if (is_empty() || !text) return 0;
  return ByteCompare(*m_Text, text);
}

std::int16_t HString::compare(const HString& other) const {
  if (is_empty() || other.is_empty()) return 0;
  return ByteCompare(*m_Text, *other.m_Text);
}

HString& HString::operator=(const char* text) {
  if (text) ncopy(text, static_cast<long>(std::strlen(text)));
  return *this;
}

HString& HString::operator=(const unsigned char* pascalText) {
  copy(pascalText);
  return *this;
}

HString& HString::operator=(const HString& other) {
  copy(other);
  return *this;
}
