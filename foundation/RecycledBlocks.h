#pragma once
// Memory for the nodes of trees that are built and freed whole, many times
// over (one equation, one conversion): a freed node's block goes onto a list
// of its thread and the next node of that size takes it from there, instead
// of each node going through the general heap both ways. A block may be
// freed on another thread than made it; it then joins that thread's list.
// Each list keeps a bounded number of blocks; the rest go back to the heap,
// and a thread's lists are emptied when it ends. Under AddressSanitizer the
// heap is used directly, so that a use after free is still caught.
#include <cstddef>
#include <new>

namespace vorne {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecycleBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecycleBlocks = false;
#else
inline constexpr bool kRecycleBlocks = true;
#endif
#else
inline constexpr bool kRecycleBlocks = true;
#endif

// Blocks kept per list: more than the nodes of a large equation's tree,
// little memory beside what such a tree holds anyway.
inline constexpr std::size_t kKeptBlocksPerList = 4096;

template <std::size_t kBlockBytes>
class RecycledBlocks {
 public:
  static void* Take(std::size_t bytes) {
    if (!kRecycleBlocks || bytes > kBlockBytes) return ::operator new(bytes);
    List& list = ThreadList();
    if (list.first == nullptr) return ::operator new(kBlockBytes);
    FreeBlock* block = list.first;
    list.first = block->next;
    --list.count;
    return block;
  }

  static void* TakeOrNull(std::size_t bytes) noexcept {
    try {
      return Take(bytes);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }

  static void Give(void* memory, std::size_t bytes) noexcept {
    if (memory == nullptr) return;
    List& list = ThreadList();
    // Past the thread's end (a node freed by a later thread-exit step) the
    // list is no longer kept.
    if (!kRecycleBlocks || bytes > kBlockBytes || list.drained || list.count >= kKeptBlocksPerList) {
      ::operator delete(memory);
      return;
    }
    // The hand-back at the thread's end is arranged when the list takes a
    // block while empty: a list holding blocks has always been arranged for.
    if (list.first == nullptr) KeepUntilThreadEnd();
    auto* block = ::new (memory) FreeBlock{list.first};
    list.first = block;
    ++list.count;
  }

 private:
  static_assert(kBlockBytes >= sizeof(void*), "a free block holds the link to the next");

  struct FreeBlock {
    FreeBlock* next;
  };
  // Trivially destroyed, so that it can still be asked after the thread's
  // other objects have gone.
  struct List {
    FreeBlock* first = nullptr;
    std::size_t count = 0;
    bool drained = false;
  };
  // Hands the kept blocks back to the heap when the thread ends.
  struct Drain {
    Drain() = default;
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;
    ~Drain() {
      List& list = ThreadList();
      list.drained = true;
      while (list.first != nullptr) {
        FreeBlock* next = list.first->next;
        ::operator delete(list.first);
        list.first = next;
      }
      list.count = 0;
    }
  };

  static List& ThreadList() {
    thread_local List list;
    return list;
  }
  static void KeepUntilThreadEnd() {
    thread_local Drain drain;
    (void)drain;
  }
};

}  // namespace vorne
