#include "platform/core/ByteOrder.h"
#include "platform/res/Flippers.h"
#include "platform/res/ResourceFork.h"
#include "platform/res/ResourceManager.h"
#include "platform/res/StringLists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace vorne {
namespace {

constexpr ResType kTest = MakeFourCharCode('T', 'E', 'S', 'T');
constexpr ResType kWord = MakeFourCharCode('w', 'o', 'r', 'd');

class ResourceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("vorne-res-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string PathOf(const char* name) { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

Handle HandleOf(const std::string& bytes) { return PtrToHand(bytes.data(), static_cast<long>(bytes.size())); }
std::string BytesOf(Handle h) { return std::string(*h, GetHandleSize(h)); }

// Flips one 16-bit value, so that loading and writing can be seen.
OSStatus FlipWord(FourCharCode, FourCharCode, std::int16_t, void* data, std::size_t length, bool, void*) {
  if (!data) return -4940;
  if (length != 2) return -4942;
  SwapInPlace16(data);
  return 0;
}

TEST_F(ResourceFileTest, WriteCloseReopenWithChainAndFlipper) {
  InstallFlipper(kResourceManagerDomain, kWord, FlipWord);
  std::string path = PathOf("a.rsrc");
  ASSERT_EQ(CreateResFile(path), noErr);
  std::int16_t ref = OpenResFile(path);
  ASSERT_NE(ref, kNoResFile);
  EXPECT_EQ(CurResFile(), ref);

  unsigned char name[] = "\5hello";
  AddResource(HandleOf("payload"), kTest, 128, name);
  ASSERT_EQ(ResError(), noErr);
  Handle word = NewHandle(2);
  WriteLE16(*word, 0x1234);  // native order
  AddResource(word, kWord, 1, nullptr);
  WriteResource(word);
  DetachResource(word);
  DisposeHandle(word);
  CloseResFile(ref);
  ASSERT_EQ(ResError(), noErr);
  EXPECT_EQ(CurResFile(), kNoResFile);
  EXPECT_EQ(CreateResFile(path), dupFNErr);

  ref = OpenResFile(path, fsRdPerm);
  ASSERT_NE(ref, kNoResFile);
  Handle h = Get1Resource(kTest, 128);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(BytesOf(h), "payload");
  ResID id = 0;
  ResType type = 0;
  unsigned char got[256];
  GetResInfo(h, &id, &type, got);
  EXPECT_EQ(id, 128);
  EXPECT_EQ(type, kTest);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(got + 1), got[0]), "hello");
  EXPECT_EQ(Get1NamedResource(kTest, name), h);
  Handle w = Get1Resource(kWord, 1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ReadLE16(*w), 0x1234) << "flipped back to native on loading";
  EXPECT_EQ(Get1Resource(kTest, 129), nullptr);
  EXPECT_EQ(ResError(), resNotFound);
  EXPECT_EQ(Count1Resources(kTest), 1);
  EXPECT_EQ(Get1IndResource(kTest, 1), h);

  // A second file: Get1Resource sees only it, GetResource also the first.
  std::string second = PathOf("b.rsrc");
  ASSERT_EQ(CreateResFile(second), noErr);
  std::int16_t ref2 = OpenResFile(second);
  EXPECT_EQ(Get1Resource(kTest, 128), nullptr);
  EXPECT_EQ(GetResource(kTest, 128), h);
  UseResFile(ref);
  EXPECT_EQ(Get1Resource(kTest, 128), h);
  Handle refused = HandleOf("x");
  AddResource(refused, kTest, 1, nullptr);
  EXPECT_EQ(ResError(), addResFailed) << "read-only file";
  DisposeHandle(refused);
  CloseResFile(ref2);
  CloseResFile(ref);

  std::ifstream raw(path, std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  EXPECT_NE(file.find(std::string("\x12\x34", 2)), std::string::npos) << "stored big-endian";
  RemoveFlipper(kResourceManagerDomain, kWord);
}

TEST_F(ResourceFileTest, RemoveAndStringLists) {
  std::string path = PathOf("c.rsrc");
  ASSERT_EQ(CreateResFile(path), noErr);
  std::int16_t ref = OpenResFile(path);
  AddResource(HandleOf(std::string("\0\2\3one\3two", 10)), kStringListType, 201, nullptr);
  AddResource(HandleOf(std::string("\0\5\1x", 4)), kStringListType, 202, nullptr);
  unsigned char s[256];
  GetIndString(s, 201, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(s + 1), s[0]), "two");
  for (auto [list, index] : {std::pair{201, 3}, {201, 0}, {203, 1}, {202, 2}}) {
    GetIndString(s, std::int16_t(list), std::int16_t(index));
    EXPECT_EQ(s[0], 0) << list << " " << index;
  }
  Handle h = Get1Resource(kStringListType, 202);
  RemoveResource(h);
  DisposeHandle(h);
  EXPECT_EQ(Get1Resource(kStringListType, 202), nullptr);
  CloseResFile(ref);
  ref = OpenResFile(path);
  EXPECT_EQ(Count1Resources(kStringListType), 1);
  CloseResFile(ref);
}

TEST(ResourceFork, RefusesDamagedFiles) {
  ResourceForkContents contents;
  contents.entries.push_back({kTest, 5, 0, std::string("nm"), {1, 2, 3}});
  contents.entries.push_back({kWord, -3, 0x20, std::nullopt, {}});
  std::vector<std::uint8_t> good;
  ASSERT_TRUE(SerializeResourceFork(contents, good));
  auto back = ParseResourceFork(good.data(), good.size());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->entries.size(), 2u);
  EXPECT_EQ(back->entries[0].name, "nm");
  EXPECT_EQ(back->entries[1].id, -3);
  EXPECT_EQ(back->entries[1].attributes, 0x20);

  // Every truncation and every single-byte change in the header and map is
  // either refused or parsed without reading outside the bytes.
  for (std::size_t cut = 0; cut < good.size(); ++cut) EXPECT_FALSE(ParseResourceFork(good.data(), cut)) << cut;
  for (std::size_t i = 0; i < good.size(); ++i) {
    auto bad = good;
    bad[i] ^= 0xFF;
    std::string error;
    ParseResourceFork(bad.data(), bad.size(), &error);
  }
  auto bad = good;
  WriteBE32(bad.data() + 12, 0xFFFFFFF0u);
  std::string error;
  EXPECT_FALSE(ParseResourceFork(bad.data(), bad.size(), &error));
  EXPECT_EQ(error, "resource map outside the file");
}

}  // namespace
}  // namespace vorne
