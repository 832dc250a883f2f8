#pragma once
// The program's allocation layer over the platform's movable and fixed
// blocks. Allocation never returns failure: a refusal throws the unsigned
// integer kMemoryRefused (1001).
#include "platform/core/Memory.h"

using Ptr = vorne::Ptr;
using Handle = vorne::Handle;

inline constexpr unsigned int kMemoryRefused = 1001;

extern "C" {
char* new_ptr(long size);
char* new_ptr_clear(long size);
void dispose_ptr(char* p);
char** new_handle(long size);
char** new_handle_clear(long size);
long get_handle_size(char** h);
void set_handle_size(char** h, long size);
void copy_handle(char** source, char*** out);
void dispose_handle(char** h);

// Growing text blocks: the block's bytes are the text, without terminator.
long hstrcat(char** h, const char* text);
long hcharcat(char** h, char c);
char** hstrcpy(const char* text);
}

// Whether `p` points at one of the block's bytes. Resizing a block may move
// or cut it, so a source that lies inside the block it is written to must be
// copied out first.
bool PointsIntoHandle(const void* p, char** h);

// Frees the held handle at the end of a scope.
class HStHandle {
 public:
  HStHandle() = default;
  explicit HStHandle(char** h) : m_Handle(h) {}
  ~HStHandle() { Dispose(); }
  HStHandle(const HStHandle&) = delete;
  HStHandle& operator=(const HStHandle&) = delete;

  // Takes the handle; a handle held before is not freed.
  void Set(char** h) { m_Handle = h; }
  void Dispose();
  char** Get() const { return m_Handle; }

 private:
  char** m_Handle = nullptr;
};

// Frees the held fixed block at the end of a scope.
class HStPtr {
 public:
  HStPtr() = default;
  explicit HStPtr(char* p) : m_Ptr(p) {}
  ~HStPtr() { Dispose(); }
  HStPtr(const HStPtr&) = delete;
  HStPtr& operator=(const HStPtr&) = delete;

  void Set(char* p) { m_Ptr = p; }
  void Dispose();
  char* Get() const { return m_Ptr; }

 private:
  char* m_Ptr = nullptr;
};
