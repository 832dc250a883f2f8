/*
 * Checks the handle and pointer allocator: growth by appending, results for null arguments, the
 * exception for a refused allocation, and holders that free on unwind. A handle points to a block
 * pointer, and since growth can move the block, the tests read *h again for each look at the
 * bytes. FailNextAllocationsForTesting is set right before the call that must fail, so no other
 * allocation uses it up.
 */
#include "foundation/HMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(HMemory, GrowingTextBlock) {
  char** h = new_handle(0);
  EXPECT_EQ(hstrcat(h, "ab"), 2);
  EXPECT_EQ(hstrcat(h, ""), 2);
  EXPECT_EQ(hcharcat(h, 'c'), 3);
  EXPECT_EQ(get_handle_size(h), 3);
  EXPECT_EQ(std::memcmp(*h, "abc", 3), 0);
  EXPECT_EQ(hstrcat(nullptr, "x"), 0);
  EXPECT_EQ(hstrcat(h, nullptr), 0);
  EXPECT_EQ(hcharcat(nullptr, 'x'), 0);
  dispose_handle(h);
}

TEST(HMemory, AppendingABlockToItselfReadsItsBytesBeforeTheyMove) {
  char** h = hstrcpy("ab");  // "ab" and its terminator
  // The source is the block itself, read up to its first terminator, so every pass adds just "ab":
  // 3 + 10 * 2 = 23 bytes.
  for (int i = 0; i < 10; ++i) hstrcat(h, *h);
  EXPECT_EQ(get_handle_size(h), 3 + 10 * 2);
  EXPECT_EQ(std::string(*h + 3, 4), "abab");
  EXPECT_TRUE(PointsIntoHandle(*h, h));
  // One past the last byte is already outside the block.
  EXPECT_FALSE(PointsIntoHandle(*h + get_handle_size(h), h));
  EXPECT_FALSE(PointsIntoHandle("ab", h));
  dispose_handle(h);
}

TEST(HMemory, HstrcpyWritesTerminatorAndAppendsAfterIt) {
  char** empty = hstrcpy("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(get_handle_size(empty), 1);
  EXPECT_EQ((*empty)[0], 0);
  dispose_handle(empty);
  EXPECT_EQ(hstrcpy(nullptr), nullptr);

  char** h = hstrcpy("ab");
  EXPECT_EQ(hstrcat(h, "c"), 4);
  EXPECT_EQ(std::memcmp(*h, "ab\0c", 4), 0);
  dispose_handle(h);
}

TEST(HMemory, RefusalThrows1001AndNullIsHarmless) {
  // The inner catch checks the value and throws again, so that EXPECT_THROW can still check the
  // type.
  EXPECT_THROW(
      try { new_handle(-1); } catch (unsigned int e) {
        EXPECT_EQ(e, 1001u);
        throw;
      },
      unsigned int);
  vorne::FailNextAllocationsForTesting(1);
  EXPECT_THROW(new_ptr(8), unsigned int);
  char** h = new_handle_clear(4);
  vorne::FailNextAllocationsForTesting(1);
  EXPECT_THROW(set_handle_size(h, 8), unsigned int);
  EXPECT_EQ(get_handle_size(h), 4) << "a failed resize changes nothing";
  vorne::FailNextAllocationsForTesting(1);
  char** copy = nullptr;
  EXPECT_THROW(copy_handle(h, &copy), unsigned int);
  dispose_handle(h);

  dispose_handle(nullptr);
  dispose_handle(reinterpret_cast<char**>(~std::uintptr_t{0}));
  dispose_ptr(nullptr);
  dispose_ptr(reinterpret_cast<char*>(~std::uintptr_t{0}));
  EXPECT_NO_THROW(set_handle_size(nullptr, 10));
}

TEST(HMemory, ScopedHoldersFreeOnUnwind) {
  try {
    HStHandle held(new_handle_clear(16));
    HStPtr ptr(new_ptr_clear(16));
    // An int, so that a refused allocation's unsigned int would pass the catch below and fail the
    // test.
    throw 5;
  } catch (int) {
  }
  HStHandle held;
  char** h = new_handle(3);
  held.Set(h);
  char** copy = nullptr;
  copy_handle(h, &copy);
  EXPECT_EQ(get_handle_size(copy), 3);
  dispose_handle(copy);
  held.Dispose();
  EXPECT_EQ(held.Get(), nullptr);
}

}  // namespace
