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

// kKeptBlocks: the blocks a thread's list keeps at most; large blocks made
// one at a time keep fewer.
template <std::size_t kBlockBytes, std::size_t kKeptBlocks = kKeptBlocksPerList>
class RecycledBlocks {
 public:
  static void* Take(std::size_t bytes) {
    if (!kRecycleBlocks || bytes > kBlockBytes) return ::operator new(bytes);
    List& list = ThreadList();
    if (list.first == nullptr) return ::operator new(kBlockBytes);
    FreeBlock* block = list.first;
    list.first = block->next;
    ++list.room;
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
    if (!kRecycleBlocks || bytes > kBlockBytes) {
      ::operator delete(memory);
      return;
    }
    // One test of the room left serves the common free: a list full, not yet
    // arranged for or past the thread's end has none, and is seen to apart.
    List& list = ThreadList();
    if (list.room == 0 && !MakeRoom(list)) {
      ::operator delete(memory);
      return;
    }
    --list.room;
    list.first = ::new (memory) FreeBlock{list.first};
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
    // Blocks the list may still take: none until the hand-back at the
    // thread's end is arranged, and none again once that has run.
    std::size_t room = 0;
    bool arranged = false;
    bool drained = false;
  };
  // The list has no room: the first block it is given arranges the hand-back
  // at the thread's end and opens the list; a full list, or one past the
  // thread's end (a node freed by a later thread-exit step), takes no block.
  [[gnu::noinline]] static bool MakeRoom(List& list) noexcept {
    if (list.arranged || list.drained) return false;
    KeepUntilThreadEnd();
    list.arranged = true;
    list.room = kKeptBlocks;
    return true;
  }
  // Hands the kept blocks back to the heap when the thread ends.
  struct Drain {
    Drain() = default;
    Drain(const Drain&) = delete;
    Drain& operator=(const Drain&) = delete;
    ~Drain() {
      List& list = ThreadList();
      list.drained = true;
      list.room = 0;
      while (list.first != nullptr) {
        FreeBlock* next = list.first->next;
        ::operator delete(list.first);
        list.first = next;
      }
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
