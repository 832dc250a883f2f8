/*
 * Checks a growable array of fixed-size elements: how its capacity grows, how elements are edited,
 * sorted and searched, and how the array is stored as a resource and read back. Contents copies an
 * array out through Get so that a test can compare it whole. In storage a 14-byte header, which
 * starts with capacity, count and step in big-endian order, comes before the elements, and the
 * whole is compressed. Read checks that header before it replaces what the array holds, and a
 * registered flipper converts the byte order of the elements.
 */
#include "foundation/HArray.h"

#include "foundation/CompressedBlock.h"
#include "foundation/tests/ResourceFileFixture.h"
#include "platform/res/Flippers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr vorne::ResType kArrayType = vorne::MakeFourCharCode('t', 'A', 'r', 'r');

// Stops at Count(), so spare capacity does not show up in a comparison.
std::vector<unsigned> Contents(const HArray<unsigned>& a) {
  std::vector<unsigned> v;
  for (std::uint32_t i = 0; i < a.Count(); ++i) {
    unsigned x = 0;
    a.Get(i, &x);
    v.push_back(x);
  }
  return v;
}

TEST(HArray, CreateAndGrowthFollowTheStep) {
  HArray<unsigned> a;
  EXPECT_EQ(a.Capacity(), 0u);
  EXPECT_EQ(a.Step(), 5u);
  a.Create(10);
  // The argument of Create is not the capacity itself: 10 gives room for three elements, and 0
  // still gives room for one.
  EXPECT_EQ(a.Capacity(), 3u);
  a.Create(0);
  EXPECT_EQ(a.Capacity(), 1u);

  HArray<unsigned> b;
  std::vector<std::uint32_t> capacities;
  for (unsigned i = 0; i < 12; ++i) {
    EXPECT_EQ(b.Append(&i, 1), 1);
    capacities.push_back(b.Capacity());
  }
  // The first append makes room for two. After that the capacity moves to the next multiple of the
  // step of 5 when it is full: to 5 at the third element, 10 at the sixth and 15 at the eleventh.
  EXPECT_EQ(capacities, (std::vector<std::uint32_t>{2, 2, 5, 5, 5, 10, 10, 10, 10, 10, 15, 15}));
  EXPECT_EQ(b.Count(), 12u);

  // Many elements at once into an empty array all get room.
  HArray<unsigned> c;
  unsigned seven[7] = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(c.Append(seven, 7), 1);
  // The capacity goes straight to 10, the first multiple of 5 that holds seven elements.
  EXPECT_EQ(c.Capacity(), 10u);
  EXPECT_EQ(Contents(c), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(c.Append(seven, 0), 0);
}

TEST(HArray, EditingOperations) {
  HArray<unsigned> a;
  unsigned v[] = {10, 20, 30};
  a.Append(v, 3);
  unsigned x = 0;
  // Three elements have the indexes 0 to 2, so 3 is already out of range.
  EXPECT_EQ(a.Get(3, &x), 0);
  EXPECT_EQ(a.Get(-1, &x), 0);
  EXPECT_EQ(a.Get(0, nullptr), 0);

  unsigned mid = 15;
  // Append with an index places the element behind it and Insert in front of it: 10 20 30 becomes
  // 10 15 20 30, then 5 10 15 20 30.
  EXPECT_EQ(a.Append(0u, &mid, 1), 1);  // after element 0
  unsigned first = 5;
  EXPECT_EQ(a.Insert(0, &first, 1), 1);  // before element 0
  EXPECT_EQ(Contents(a), (std::vector<unsigned>{5, 10, 15, 20, 30}));
  EXPECT_EQ(a.Append(9u, &mid, 1), 0);
  EXPECT_EQ(a.Insert(9, &mid, 1), 0);

  EXPECT_EQ(a.RotateLeft(), 1);
  EXPECT_EQ(Contents(a), (std::vector<unsigned>{10, 15, 20, 30, 5}));
  EXPECT_EQ(a.Delete(1, 2), 1);
  EXPECT_EQ(Contents(a), (std::vector<unsigned>{10, 30, 5}));
  // A start at the count is refused, but a run that merely reaches too far is cut to what is
  // there, as the next call shows.
  EXPECT_EQ(a.Delete(3, 1), 0);
  EXPECT_EQ(a.Delete(0, 100), 1);
  EXPECT_EQ(a.Count(), 0u);
  EXPECT_EQ(a.Delete(0, 1), 0);
  EXPECT_EQ(a.RotateLeft(), 0);

  unsigned two[2] = {1, 2};
  // The limit for Set is the capacity, not the count, which is 0 by now.
  EXPECT_EQ(a.Set(a.Capacity(), two, 1), 0);
  EXPECT_EQ(a.Set(a.Capacity() - 1, two, 2), 0) << "a run past the capacity is refused";
  EXPECT_EQ(a.Swap(0u, a.Capacity() + 1), 0);
}

TEST(HArray, SortCompareAndSearch) {
  HArray<unsigned> a;
  unsigned v[] = {0x0300, 0x0100, 0x0200};
  a.Append(v, 3);
  // Both first bytes (little-endian) are zero, so the byte comparison ends there.
  EXPECT_EQ(a.Compare(&v[1], &v[2]), 0);
  // All three elements compare as equal, so the sort succeeds and leaves them in the order they
  // were added.
  EXPECT_EQ(a.Sort(), 1);
  EXPECT_TRUE(a.IsSorted());
  EXPECT_EQ(Contents(a), (std::vector<unsigned>{0x0300, 0x0100, 0x0200}));

  HArray<unsigned> b;
  unsigned w[] = {3, 1, 2, 0xFF};
  b.Append(w, 4);
  // The result is the difference of the first bytes that differ, here 3 - 1 = 2.
  EXPECT_EQ(b.Compare(&w[0], &w[1]), 2);
  EXPECT_EQ(b.Compare(&w[1], &w[3]), static_cast<signed char>(1 - 0xFF));
  b.Sort();
  // 1 - 0xFF is 2 as a signed byte, so 0xFF orders first.
  EXPECT_EQ(Contents(b), (std::vector<unsigned>{0xFF, 1, 2, 3}));
  unsigned zero = 0;
  b.Set(0, &zero, 1);
  // The contents are now 0 1 2 3, which is in order, yet the array no longer counts as sorted:
  // writing an element drops that state.
  EXPECT_FALSE(b.IsSorted());
  std::uint32_t index = 99;
  unsigned key = 3;
  EXPECT_TRUE(b.Search(&key, index));
  EXPECT_EQ(index, 3u);
  key = 7;
  EXPECT_FALSE(b.Search(&key, index));
  // A failed search sets index to 0, which is also a valid position, so callers must go by the
  // returned value.
  EXPECT_EQ(index, 0u);

  HArray<unsigned> empty;
  EXPECT_EQ(empty.Sort(), 0);
  EXPECT_EQ(empty.Lock(), 0);
}

using HArrayStore = ResourceFileFixture;

TEST_F(HArrayStore, WriteReadRoundTrip) {
  HArray<unsigned> a;
  unsigned v[] = {0x01020304, 7, 9};
  a.Append(v, 3);
  ASSERT_EQ(a.Capacity(), 5u);
  unsigned char name[] = "\4list";
  EXPECT_EQ(a.Write(kArrayType, 128, name), 1);
  Reopen();

  HArray<unsigned> b;
  EXPECT_EQ(b.Read(kArrayType, 128), 3);
  EXPECT_EQ(b.Capacity(), 5u);
  EXPECT_EQ(b.Count(), 3u);
  EXPECT_EQ(b.Step(), 5u);
  EXPECT_EQ(get_handle_size(b.Block()), 30);
  EXPECT_EQ(Contents(b), (std::vector<unsigned>{0x01020304, 7, 9}));
  EXPECT_EQ(b.Read(kArrayType, 129), 0);
  EXPECT_EQ(b.Count(), 3u) << "a failed read leaves the array";

  HArray<unsigned> none;
  // An empty array has nothing to store and the result is 0, so a caller cannot take 0 to mean
  // that the stored copy is unchanged.
  EXPECT_EQ(none.Write(kArrayType, 128, nullptr), 0);
  EXPECT_EQ(vorne::Get1Resource(kArrayType, 128), nullptr) << "the old resource is removed all the same";
}

// Writes a stored array whose header is given, for the refusal cases.
void WriteRawArray(std::uint32_t capacity, std::uint32_t count, std::uint32_t step, std::size_t elementBytes) {
  // The three fields fill 12 of the 14 header bytes. The last two and the elements stay zero.
  std::vector<char> bytes(14 + elementBytes, 0);
  vorne::WriteBE32(bytes.data(), capacity);
  vorne::WriteBE32(bytes.data() + 4, count);
  vorne::WriteBE32(bytes.data() + 8, step);
  // Each row writes to the same id, so the resource of the row before has to go first.
  RemoveStoredResource(kArrayType, 1);
  ASSERT_EQ(WriteCompressedResource(kArrayType, 1, nullptr, bytes.data(), static_cast<long>(bytes.size())), 1);
}

TEST_F(HArrayStore, RefusesInconsistentHeaders) {
  struct Case {
    std::uint32_t capacity, count, step;
    std::size_t bytes;
    // What Read should return: the count, or 0 for a refusal. Elements take four bytes, so a
    // capacity of 2 needs exactly the 8 bytes given, while a capacity of 4 would need 16.
    long result;
  };
  // clang-format off
  const Case cases[] = {
      {2, 2, 5, 8, 2},            // consistent
      {2, 3, 5, 8, 0},            // count exceeds capacity
      {4, 1, 5, 8, 0},            // capacity beyond the bytes held
      {2, 1, 0, 8, 0},            // a zero step would divide by zero on growth
      {0xFFFFFFFF, 1, 5, 8, 0},   // absurd capacity
  };
  // clang-format on
  for (const auto& c : cases) {
    WriteRawArray(c.capacity, c.count, c.step, c.bytes);
    HArray<unsigned> a;
    // A refused read must leave this element in place.
    unsigned keep = 42;
    a.Append(&keep, 1);
    EXPECT_EQ(a.Read(kArrayType, 1), c.result) << c.capacity << "/" << c.count << "/" << c.step;
    if (c.result == 0) {
      EXPECT_EQ(Contents(a), std::vector<unsigned>{42});
    }
  }
  // These bytes are written plain rather than compressed, and reading them has to give 0 instead
  // of an array.
  std::vector<char> junk(40, 'j');
  RemoveStoredResource(kArrayType, 2);
  WritePlainResource(kArrayType, 2, nullptr, junk.data(), 40);
  HArray<unsigned> a;
  EXPECT_EQ(a.Read(kArrayType, 2), 0);
}

// Swaps every 32-bit element, standing in for a registered resource flipper.
vorne::OSStatus FlipLongs(vorne::FourCharCode domain, vorne::FourCharCode, std::int16_t, void* data, std::size_t length,
                          bool, void*) {
  // Other domains are left untouched and still report success.
  if (domain != kProgramDataDomain) return 0;
  // The test on i + 4 keeps the swap inside the data: with a length of 10, two values are swapped
  // and the last two bytes stay as they are.
  for (std::size_t i = 0; i + 4 <= length; i += 4) vorne::SwapInPlace32(static_cast<char*>(data) + i);
  return 0;
}

TEST_F(HArrayStore, ElementsAreStoredBigEndianThroughTheFlipper) {
  vorne::InstallFlipper(vorne::kResourceManagerDomain, kArrayType, FlipLongs);
  HArray<unsigned> a;
  // All four bytes differ, so a missing or doubled swap changes the value read back.
  unsigned v = 0x01020304;
  a.Append(&v, 1);
  ASSERT_EQ(a.Write(kArrayType, 3, nullptr), 1);
  char** restored = ReadCompressedResource(kArrayType, 3);
  ASSERT_NE(restored, nullptr);
  // Offset 14 is the first element behind the header. Reading it as big-endian gives the value
  // only if its bytes are stored as 01 02 03 04.
  EXPECT_EQ(vorne::ReadBE32(*restored + 14), 0x01020304u);
  dispose_handle(restored);
  HArray<unsigned> b;
  // Reading passes through the flipper again, which brings the element back to the order of the
  // machine.
  EXPECT_EQ(b.Read(kArrayType, 3), 1);
  EXPECT_EQ(Contents(b), std::vector<unsigned>{0x01020304});
  // The registration does not belong to the array, so left in place it would also apply to arrays
  // stored by later tests.
  vorne::RemoveFlipper(vorne::kResourceManagerDomain, kArrayType);
}

}  // namespace
