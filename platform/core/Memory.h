#pragma once
// Movable and fixed memory blocks. A handle is the address of a master
// pointer; the block behind it may be resized (and so move) while unlocked.
// Allocation reports refusal by returning null and setting the last memory
// error; the foundation layer above turns that into its thrown 1001.
#include <cstddef>
#include <cstdint>

namespace vorne {

using Ptr = char*;
using Handle = char**;
using OSErr = std::int16_t;
using OSStatus = std::int32_t;

inline constexpr OSErr noErr = 0;
inline constexpr OSErr memFullErr = -108;
inline constexpr OSErr nilHandleErr = -109;
inline constexpr OSErr paramErr = -50;

Handle NewHandle(long size);
Handle NewHandleClear(long size);
void DisposeHandle(Handle h);
long GetHandleSize(Handle h);
// Keeps the contents up to the smaller size; new bytes are zero.
bool SetHandleSize(Handle h, long size);
void HLock(Handle h);
void HUnlock(Handle h);
bool HIsLocked(Handle h);
// A new handle holding a copy of the bytes of `source`, or null.
Handle HandToHand(Handle source);
// A new handle holding a copy of `size` bytes at `data`, or null.
Handle PtrToHand(const void* data, long size);

Ptr NewPtr(long size);
Ptr NewPtrClear(long size);
void DisposePtr(Ptr p);
long GetPtrSize(Ptr p);

// The error of the last allocating call (noErr or memFullErr).
OSErr MemError();

// Tests make the next `count` allocations fail to exercise refusal paths.
void FailNextAllocationsForTesting(int count);

// How many allocations were refused since the process started: work that must
// not go on with a part missing compares it before and after.
unsigned long RefusedAllocationCount();

}  // namespace vorne
