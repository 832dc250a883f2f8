/*
 * Checks lists of strings, handles and colour icons that are written to a resource file and read
 * back. Write and Read use one compressed resource for the whole list, Write2 and Read2 a plain
 * one, and Read3 collects separate resources by id. Reads give the number of items, or 0 when the
 * resource is absent or malformed. Layout checks look at the raw bytes through Restored, and
 * malformed data is stored directly, past the lists' own Write.
 */
#include "foundation/CompressedBlock.h"
#include "foundation/HCIconMgr.h"
#include "foundation/HHandleMgr.h"
#include "foundation/HStrMgr.h"
#include "foundation/tests/ResourceFileFixture.h"
#include "platform/core/ByteOrder.h"
#include "platform/res/Flippers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr vorne::ResType kListType = vorne::MakeFourCharCode('t', 'L', 's', 't');
constexpr vorne::ResType kWordsType = vorne::MakeFourCharCode('t', 'W', 'r', 'd');

using StoredLists = ResourceFileFixture;

std::string Restored(vorne::ResType type, vorne::ResID id) {
  char** h = ReadCompressedResource(type, id);
  if (!h) return "<none>";
  std::string s(*h, get_handle_size(h) - 10);
  dispose_handle(h);
  return s;
}

// Append takes the address of the pointer, and the string is then left to the list: nothing here
// deletes it.
void AddString(HStrMgr& list, const char* text) {
  auto* s = new HString(text);
  list.Append(&s, 1);
}

TEST_F(StoredLists, StringListLayoutAndRoundTrip) {
  HStrMgr list;
  AddString(list, "a");
  AddString(list, "bc");
  ASSERT_EQ(list.Write(kListType, 1, nullptr), 1);
  // A little-endian count, then for each string its length with the terminator and its bytes: 4 +
  // (4 + 2) + (4 + 3) = 17.
  EXPECT_EQ(Restored(kListType, 1), std::string("\2\0\0\0\2\0\0\0a\0\3\0\0\0bc\0", 17));

  HStrMgr percent;
  // Percent signs would come back changed if the text were ever used as a format.
  AddString(percent, "100% %d %s");
  AddString(percent, "");
  ASSERT_EQ(percent.Write(kListType, 2, nullptr), 1);
  Reopen();
  HStrMgr back;
  // Read replaces the contents, so this string must be gone afterwards.
  AddString(back, "old");
  EXPECT_EQ(back.Read(kListType, 2), 2);
  HString* first = nullptr;
  back.Get(0, &first);
  EXPECT_EQ(std::string(first->text()), "100% %d %s");
  HString* second = nullptr;
  back.Get(1, &second);
  EXPECT_TRUE(second->is_empty());
  HString* a = nullptr;
  EXPECT_EQ(back.Compare(&first, &second), 0) << "an empty string compares equal";

  // A missing resource gives 0 and leaves the two strings in the list, as the count shows.
  EXPECT_EQ(back.Read(kListType, 99), 0);
  EXPECT_EQ(back.Count(), 2u);
  back.Delete(0, 1);
  EXPECT_EQ(back.Count(), 1u);
  (void)a;

  HStrMgr empty;
  EXPECT_EQ(empty.Write(kListType, 1, nullptr), 0);
  EXPECT_EQ(vorne::Get1Resource(kListType, 1), nullptr) << "removed all the same";
}

TEST_F(StoredLists, StringListRefusesBadLengths) {
  // The explicit sizes below keep the zero bytes inside the strings. In the second case the length
  // says 9 while only 2 bytes follow it.
  struct Case {
    std::string stored;
    long result;
  };
  // clang-format off
  const Case cases[] = {
      {std::string("\1\0\0\0\2\0\0\0x\0", 10), 1},
      {std::string("\1\0\0\0\x09\0\0\0x\0", 10), 0},           // length past the end
      {std::string("\2\0\0\0\2\0\0\0x\0", 10), 0},           // count past the end
      {std::string("\xff\xff\xff\x7f", 4), 0},               // absurd count
      {std::string("\1\0", 2), 0},                           // shorter than the count
      {std::string("\1\0\0\0\3\0\0\0xyz", 11), 1},           // no terminator: cut at the length
  };
  // clang-format on
  for (const auto& c : cases) {
    // Every case uses id 5, so the previous one's block is removed first.
    RemoveStoredResource(kListType, 5);
    ASSERT_EQ(WriteCompressedResource(kListType, 5, nullptr, c.stored.data(), static_cast<long>(c.stored.size())), 1);
    HStrMgr list;
    // Shows that a refused read leaves the list as it was.
    AddString(list, "keep");
    EXPECT_EQ(list.Read(kListType, 5), c.result) << c.stored.size();
    if (c.result == 0) {
      EXPECT_EQ(list.Count(), 1u);
    }
  }
}

// Like the program's flippers of stored lists, it converts only for the
// program's own data domain, never the compressed block itself.
vorne::OSStatus FlipWords(vorne::FourCharCode domain, vorne::FourCharCode, std::int16_t, void* data, std::size_t length,
                          bool, void*) {
  if (domain != kProgramDataDomain) return 0;
  // An odd length cannot be a row of 16-bit words and is refused before any byte is changed.
  if (length % 2) return -4942;
  for (std::size_t i = 0; i < length; i += 2) vorne::SwapInPlace16(static_cast<char*>(data) + i);
  return 0;
}

TEST_F(StoredLists, HandleListsCompressedAndPlain) {
  // Registered under the Resource Manager's domain, yet called for list items with the program's
  // own domain, the only one in which it converts.
  vorne::InstallFlipper(vorne::kResourceManagerDomain, kWordsType, FlipWords);
  HHandleMgr list;
  for (std::uint16_t v : {0x0102, 0x0304}) {
    char** h = new_handle(2);
    std::memcpy(*h, &v, 2);
    list.Append(&h, 1);
  }
  ASSERT_EQ(list.Write(kWordsType, 1, nullptr), 1);
  // Unlike the string list, count and lengths are big-endian: count 2, then length 2 and the bytes
  // of each item, 4 + 6 + 6 = 16. The flipper has turned the words big-endian too.
  EXPECT_EQ(Restored(kWordsType, 1), std::string("\0\0\0\2\0\0\0\2\1\2\0\0\0\2\3\4", 16));
  ASSERT_EQ(list.Write2(kWordsType, 2, nullptr), 1);
  Reopen();
  HHandleMgr back, plain;
  EXPECT_EQ(back.Read(kWordsType, 1), 2);
  EXPECT_EQ(plain.Read2(kWordsType, 2), 2);
  for (HHandleMgr* l : {&back, &plain}) {
    char** h = nullptr;
    l->Get(1, &h);
    std::uint16_t v;
    std::memcpy(&v, *h, 2);
    EXPECT_EQ(v, 0x0304);
  }
  // The registration is not tied to the test's file, so it is taken back here; the reads below
  // also need it gone.
  vorne::RemoveFlipper(vorne::kResourceManagerDomain, kWordsType);

  // Without a flipper the bytes are copied unchanged.
  HHandleMgr raw;
  EXPECT_EQ(raw.Read(kWordsType, 1), 2);
  char** h = nullptr;
  raw.Get(0, &h);
  EXPECT_EQ(std::string(*h, 2), "\1\2");

  // Read3 takes whichever of the ids exist; its result is the number asked for.
  HHandleMgr some;
  EXPECT_EQ(some.Read3(kWordsType, 1, 1), 1);
  // Id 500 does not exist; the list is emptied all the same, so the item from the read above is
  // gone.
  EXPECT_EQ(some.Read3(kWordsType, 500, 1), 1);
  EXPECT_EQ(some.Count(), 0u);
  // Ids 1 to 3 are asked for and only 1 and 2 exist, so the result is 3 but the count 2.
  EXPECT_EQ(some.Read3(kWordsType, 1, 3), 3);
  EXPECT_EQ(some.Count(), 2u);
  EXPECT_EQ(some.Read3(kWordsType, 1, 0), 0);
  Reopen();  // the list's blocks are its own, not the closed file's

  HHandleMgr bad;
  // One item with a stated length of 9, but only the 2 bytes "xy" follow.
  std::string stored("\0\0\0\1\0\0\0\x09xy", 10);
  RemoveStoredResource(kWordsType, 9);
  WritePlainResource(kWordsType, 9, nullptr, stored.data(), static_cast<long>(stored.size()));
  EXPECT_EQ(bad.Read2(kWordsType, 9), 0);
}

// Builds an icon of three blocks: the record, its pixels and its colour table. The fill value
// marks both mask and pixels, so that a test can tell which icon it got back. The caller owns all
// three.
vorne::CIconHandle MakeIcon(std::uint8_t fill) {
  char** record = new_handle_clear(sizeof(vorne::CIcon) + 4);
  auto* icon = reinterpret_cast<vorne::CIcon*>(*record);
  icon->iconPMap.bounds = vorne::Rect{0, 0, 16, 16};
  // 0x8010 is beyond the range of a signed 16-bit field, hence the cast.
  icon->iconPMap.rowBytes = static_cast<std::int16_t>(0x8000 | 16);
  icon->iconMaskData[0] = fill;
  icon->iconData = new_handle(8);
  std::memset(*icon->iconData, fill, 8);
  icon->iconPMap.pmTable = new_handle_clear(16);
  return reinterpret_cast<vorne::CIconHandle>(record);
}

TEST_F(StoredLists, ColourIconListRoundTrip) {
  HCIconMgr list;
  for (std::uint8_t fill : {7, 9}) {
    char** record = reinterpret_cast<char**>(MakeIcon(fill));
    list.Append(&record, 1);
  }
  char** withoutPixels = reinterpret_cast<char**>(MakeIcon(3));
  auto* bare = reinterpret_cast<vorne::CIcon*>(*withoutPixels);
  dispose_handle(bare->iconData);
  // Cleared after the disposal, as the list would otherwise write from, and later free, a block
  // that is gone.
  bare->iconData = nullptr;
  list.Append(&withoutPixels, 1);
  ASSERT_EQ(list.Write(kListType, 7, nullptr), 1);
  // Comes after Write, so the stored list still has all three icons.
  list.Delete(0, 1);  // frees the icon's three blocks
  Reopen();

  HCIconMgr back;
  ASSERT_EQ(back.Read(kListType, 7), 3);
  char** record = nullptr;
  back.Get(1, &record);
  auto* icon = reinterpret_cast<vorne::CIcon*>(*record);
  EXPECT_EQ(icon->iconPMap.bounds.bottom, 16);
  EXPECT_EQ(icon->iconMaskData[0], 9);
  ASSERT_NE(icon->iconData, nullptr);
  // The size is the stored one, 8 bytes, not the 16 * 16 that the bounds and rowBytes would give.
  EXPECT_EQ(get_handle_size(icon->iconData), 8);
  EXPECT_EQ(static_cast<std::uint8_t>((*icon->iconData)[0]), 9);
  EXPECT_EQ(get_handle_size(icon->iconPMap.pmTable), 16);
  back.Get(2, &record);
  // An icon stored without pixels comes back with a null pointer, not with an empty block.
  EXPECT_EQ(reinterpret_cast<vorne::CIcon*>(*record)->iconData, nullptr);

  HCIconMgr empty;
  EXPECT_EQ(empty.Write(kListType, 7, nullptr), 0);
}

}  // namespace
