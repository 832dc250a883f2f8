/*
 * Builds a tiny colour icon byte by byte, stores it in a temporary resource file and checks what
 * loading makes of it, whole and cut short. The second test lets the conversion on write fail and
 * checks that the block can still be detached from the file. Both add their resources to the
 * current file, so the temporary file has to be open before the first AddResource and stays open
 * until the test ends.
 */
#include "platform/core/ByteOrder.h"
#include "platform/res/ColorIcon.h"
#include "platform/res/Flippers.h"
#include "platform/res/ResourceManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorne {
namespace {

// The process id in the name keeps test programs running side by side apart, but two of these
// alive in one process would share a path.
struct TempResFile {
  std::string path;
  std::int16_t ref;
  TempResFile() {
    path = (std::filesystem::temp_directory_path() / ("vorne-cicn-" + std::to_string(getpid()))).string();
    std::filesystem::remove(path);
    CreateResFile(path);
    ref = OpenResFile(path);
  }
  ~TempResFile() {
    CloseResFile(ref);
    std::filesystem::remove(path);
  }
};

// Writes the high byte first, so 0x1234 becomes 0x12, 0x34; bits above the low sixteen are
// dropped.
void Put16(std::vector<std::uint8_t>& v, int x) {
  v.push_back(std::uint8_t(x >> 8));
  v.push_back(std::uint8_t(x));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Put16(v, int(x >> 16));
  Put16(v, int(x & 0xFFFF));
}
void PutRect(std::vector<std::uint8_t>& v, int t, int l, int b, int r) {
  Put16(v, t);
  Put16(v, l);
  Put16(v, b);
  Put16(v, r);
}

// A 2 x 2 icon with 8-bit pixels and a two-entry colour table.
std::vector<std::uint8_t> SmallCicn() {
  std::vector<std::uint8_t> v;
  Put32(v, 0);
  Put16(v, 0x8000 | 2);
  PutRect(v, 0, 0, 2, 2);
  for (int i = 0; i < 2; ++i) Put16(v, 0);
  Put32(v, 0);
  Put32(v, 0x00480000);
  Put32(v, 0x00480000);
  Put16(v, 0);
  Put16(v, 8);
  Put16(v, 1);
  Put16(v, 8);
  Put32(v, 0);
  Put32(v, 0);
  Put32(v, 0);
  for (int bitmap = 0; bitmap < 2; ++bitmap) {
    Put32(v, 0);
    Put16(v, 2);
    PutRect(v, 0, 0, 2, 2);
  }
  Put32(v, 0);
  // Two bitmaps of two rows at 2 bytes a row take 4 bytes each. Every byte has its own value, so a
  // misplaced one shows.
  for (int i = 0; i < 8; ++i) v.push_back(std::uint8_t(0xA0 + i));  // mask, then one-bit image
  Put32(v, 77);
  Put16(v, 0);
  // The count is stored as one less than the number of entries: 1 for the two written below.
  Put16(v, 1);
  for (int i = 0; i < 2; ++i) {
    Put16(v, i);
    Put16(v, 0xFFFF * i);
    Put16(v, 0);
    Put16(v, 0x1234);
  }
  for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(i));
  return v;
}

TEST(ColorIcon, LoadsAndRefusesTruncated) {
  TempResFile file;
  auto bytes = SmallCicn();
  AddResource(PtrToHand(bytes.data(), long(bytes.size())), MakeFourCharCode('c', 'i', 'c', 'n'), 128, nullptr);
  CIconHandle icon = GetCIcon(128);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ((*icon)->iconPMap.bounds.bottom, 2);
  EXPECT_EQ((*icon)->iconPMap.pixelSize, 8);
  EXPECT_EQ(GetHandleSize((*icon)->iconData), 4);
  auto* table = reinterpret_cast<ColorTable*>(*(*icon)->iconPMap.pmTable);
  EXPECT_EQ(table->ctSeed, 77);
  EXPECT_EQ(table->ctSize, 1);
  EXPECT_EQ(table->ctTable[1].red, 0xFFFF);
  // The mask and image bits run on past the record's declared one-element array.
  const auto* bits = reinterpret_cast<const std::uint8_t*>(*icon) + offsetof(CIcon, iconMaskData);
  // Index 7 is the last of the 4 mask and 4 image bytes, so reading 0xA7 here shows that both
  // arrived in one run.
  EXPECT_EQ(bits[7], 0xA7);
  DisposeCIcon(icon);
  EXPECT_EQ(GetCIcon(129), nullptr);

  // The whole icon is 118 bytes, so steps of 3 run from an empty resource to 117 bytes, one short
  // of complete.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 3) {
    std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + cut);
    Handle h = PtrToHand(shorter.data(), long(shorter.size()));
    AddResource(h, MakeFourCharCode('c', 'i', 'c', 'n'), 200, nullptr);
    EXPECT_EQ(GetCIcon(200), nullptr) << cut;
    // Taking the resource out of the file first frees id 200 for the next round and leaves the
    // handle to be disposed of here.
    RemoveResource(h);
    DisposeHandle(h);
  }
}

OSStatus RefuseAll(FourCharCode, FourCharCode, std::int16_t, void*, std::size_t, bool, void*) { return -4942; }

TEST(ResourceManager, FailedFlipOnWriteStillHandsTheBlockBack) {
  TempResFile file;
  const ResType type = MakeFourCharCode('t', 'F', 'l', 'p');
  InstallFlipper(kResourceManagerDomain, type, RefuseAll);
  Handle h = PtrToHand("abc", 3);
  AddResource(h, type, 1, nullptr);
  WriteResource(h);
  EXPECT_EQ(ResError(), -4942);
  DetachResource(h);
  EXPECT_EQ(HomeResFile(h), kNoResFile) << "the block is the caller's";
  DisposeHandle(h);
  { ScopedCurrentResFile keep(kNoResFile); }
  EXPECT_EQ(CurResFile(), file.ref);
  // The flipper is registered apart from the file and would outlast this test, refusing the type
  // in later ones.
  RemoveFlipper(kResourceManagerDomain, type);
}

}  // namespace
}  // namespace vorne
