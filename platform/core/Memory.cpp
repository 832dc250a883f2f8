#include "platform/core/Memory.h"

#include <atomic>

#include "platform/core/Limits.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vorne {
namespace {

// The master pointer must be the first member: a Handle points at it, and
// the block record is found again from the handle by address.
struct MasterBlock {
  char* data;
  long size;
  int lockCount;
};

struct FixedHeader {
  long size;
  long reserved;  // keeps the payload 16-byte aligned
};

// The result of the last call, as each thread asks it after its own calls.
thread_local OSErr gLastError = noErr;
thread_local int gFailuresToInject = 0;
std::atomic<unsigned long> gRefusals{0};

void Refuse() {
  gLastError = memFullErr;
  ++gRefusals;
}

bool RefuseNow(long size) {
  if (gFailuresToInject > 0) {
    --gFailuresToInject;
    return true;
  }
  return size < 0 || static_cast<unsigned long>(size) > limits::kMaxMemoryBlockBytes;
}

MasterBlock* BlockOf(Handle h) { return reinterpret_cast<MasterBlock*>(h); }

Handle Allocate(long size, bool clear) {
  if (RefuseNow(size)) {
    Refuse();
    return nullptr;
  }
  auto* block = new (std::nothrow) MasterBlock{nullptr, size, 0};
  if (!block) {
    Refuse();
    return nullptr;
  }
  // Always at least one byte so that an empty block still has an address.
  block->data = static_cast<char*>(clear ? std::calloc(size ? size : 1, 1) : std::malloc(size ? size : 1));
  if (!block->data) {
    delete block;
    Refuse();
    return nullptr;
  }
  gLastError = noErr;
  return &block->data;
}

bool IsNoBlock(const void* p) { return p == nullptr || p == reinterpret_cast<const void*>(~std::uintptr_t{0}); }

}  // namespace

Handle NewHandle(long size) { return Allocate(size, false); }
Handle NewHandleClear(long size) { return Allocate(size, true); }

void DisposeHandle(Handle h) {
  if (IsNoBlock(h)) return;
  MasterBlock* block = BlockOf(h);
  std::free(block->data);
  delete block;
}

long GetHandleSize(Handle h) {
  if (IsNoBlock(h)) {
    gLastError = nilHandleErr;
    return 0;
  }
  return BlockOf(h)->size;
}

bool SetHandleSize(Handle h, long size) {
  if (IsNoBlock(h)) {
    gLastError = nilHandleErr;
    return false;
  }
  MasterBlock* block = BlockOf(h);
  if (RefuseNow(size)) {
    Refuse();
    return false;
  }
  char* grown = static_cast<char*>(std::realloc(block->data, size ? size : 1));
  if (!grown) {
    Refuse();
    return false;
  }
  if (size > block->size) std::memset(grown + block->size, 0, size - block->size);
  block->data = grown;
  block->size = size;
  gLastError = noErr;
  return true;
}

void HLock(Handle h) {
  if (!IsNoBlock(h)) ++BlockOf(h)->lockCount;
}

void HUnlock(Handle h) {
  if (!IsNoBlock(h)) BlockOf(h)->lockCount = 0;
}

bool HIsLocked(Handle h) { return !IsNoBlock(h) && BlockOf(h)->lockCount > 0; }

Handle HandToHand(Handle source) {
  if (IsNoBlock(source)) {
    gLastError = nilHandleErr;
    return nullptr;
  }
  return PtrToHand(*source, GetHandleSize(source));
}

Handle PtrToHand(const void* data, long size) {
  Handle copy = NewHandle(size);
  if (copy && size > 0) std::memcpy(*copy, data, size);
  return copy;
}

Ptr NewPtr(long size) {
  if (RefuseNow(size)) {
    Refuse();
    return nullptr;
  }
  auto* header = static_cast<FixedHeader*>(std::malloc(sizeof(FixedHeader) + size));
  if (!header) {
    Refuse();
    return nullptr;
  }
  header->size = size;
  gLastError = noErr;
  return reinterpret_cast<Ptr>(header + 1);
}

Ptr NewPtrClear(long size) {
  Ptr p = NewPtr(size);
  if (p) std::memset(p, 0, size);
  return p;
}

void DisposePtr(Ptr p) {
  if (IsNoBlock(p)) return;
  std::free(reinterpret_cast<FixedHeader*>(p) - 1);
}

long GetPtrSize(Ptr p) { return IsNoBlock(p) ? 0 : (reinterpret_cast<FixedHeader*>(p) - 1)->size; }

OSErr MemError() { return gLastError; }

void FailNextAllocationsForTesting(int count) { gFailuresToInject = count; }

unsigned long RefusedAllocationCount() { return gRefusals; }

}  // namespace vorne
