#include "foundation/CompressedBlock.h"

#include "foundation/HMemory.h"
#include "platform/core/ByteOrder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(char** h) {
  std::vector<unsigned char> v(get_handle_size(h));
  if (!v.empty()) std::memcpy(v.data(), *h, v.size());
  return v;
}

std::vector<unsigned char> Zip(const std::string& text) {
  char** h = zip(text.data(), static_cast<long>(text.size()));
  EXPECT_NE(h, nullptr);
  auto v = Bytes(h);
  dispose_handle(h);
  return v;
}

bool Unzips(const std::vector<unsigned char>& block) {
  char** h = unzip(block.data(), static_cast<long>(block.size()));
  dispose_handle(h);
  return h != nullptr;
}

TEST(CompressedBlock, ExactBytesOfEmptyAndSmallInput) {
  EXPECT_EQ(Zip(""), (std::vector<unsigned char>{0x1F, 0x8B, 10, 0, 0, 0, 0x03, 0x00, 0, 0, 0, 0}));
  // "a": raw deflate 4B 04 00, CRC-32 E8B7BE43.
  EXPECT_EQ(Zip("a"), (std::vector<unsigned char>{0x1F, 0x8B, 11, 0, 0, 0, 0x4B, 0x04, 0x00, 0x43, 0xBE, 0xB7, 0xE8}));

  auto empty = Zip("");
  char** restored = unzip(empty.data(), static_cast<long>(empty.size()));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(Bytes(restored), std::vector<unsigned char>(10, 0));
  dispose_handle(restored);
}

TEST(CompressedBlock, RoundTripAddsTenZeroBytes) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "\\FRAC(" + std::to_string(i) + ")\r";
  auto block = Zip(text);
  EXPECT_LT(block.size(), text.size());
  char** restored = unzip(block.data(), static_cast<long>(block.size()));
  ASSERT_NE(restored, nullptr);
  ASSERT_EQ(get_handle_size(restored), static_cast<long>(text.size() + 10));
  EXPECT_EQ(std::memcmp(*restored, text.data(), text.size()), 0);
  EXPECT_EQ(std::string(*restored + text.size(), 10), std::string(10, '\0'));
  dispose_handle(restored);
}

// Each thread keeps one compressor for all its blocks: what one block leaves
// in it never reaches the next, on any thread.
TEST(CompressedBlock, SameTextGivesSameBytesWhateverCameBefore) {
  std::string large;
  for (int i = 0; i < 3000; ++i) large += "\\SUP(x" + std::to_string(i % 97) + ")\r";
  const std::string small = "\\FRAC(a,b)\r\\ROOT(c)\r";
  const std::vector<unsigned char> first = Zip(small);
  const std::vector<unsigned char> largeFirst = Zip(large);
  EXPECT_EQ(Zip(small), first);
  EXPECT_EQ(Zip(large), largeFirst);
  EXPECT_EQ(Zip(""), (std::vector<unsigned char>{0x1F, 0x8B, 10, 0, 0, 0, 0x03, 0x00, 0, 0, 0, 0}));
  EXPECT_EQ(Zip(small), first);
  std::vector<unsigned char> onThread;
  std::thread([&] { onThread = Zip(small); }).join();
  EXPECT_EQ(onThread, first);
}

TEST(CompressedBlock, RefusesDamagedBlocks) {
  const std::string text = "The quick brown fox jumps over the lazy dog, again and again and again.";
  const auto good = Zip(text);
  ASSERT_TRUE(Unzips(good));

  auto wrongSignature = good;
  wrongSignature[1] = 0x8C;
  EXPECT_FALSE(Unzips(wrongSignature));

  for (int delta : {-1, +1, +1000}) {
    auto wrongLength = good;
    vorne::WriteLE32(wrongLength.data() + 2, static_cast<std::uint32_t>(text.size() + 10 + delta));
    EXPECT_FALSE(Unzips(wrongLength)) << delta;
  }
  auto hugeLength = good;
  vorne::WriteLE32(hugeLength.data() + 2, 0xFFFFFFFFu);
  EXPECT_FALSE(Unzips(hugeLength));
  auto tinyLength = good;
  vorne::WriteLE32(tinyLength.data() + 2, 3);
  EXPECT_FALSE(Unzips(tinyLength));

  auto wrongCrc = good;
  wrongCrc.back() ^= 0x01;
  EXPECT_FALSE(Unzips(wrongCrc));

  for (std::size_t i = 6; i + 4 < good.size(); ++i) {
    auto flipped = good;
    flipped[i] ^= 0x20;
    EXPECT_FALSE(Unzips(flipped)) << "byte " << i;
  }
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    std::vector<unsigned char> truncated(good.begin(), good.begin() + cut);
    EXPECT_FALSE(Unzips(truncated)) << "cut at " << cut;
  }
  EXPECT_EQ(unzip(nullptr, 20), nullptr);
}

TEST(CompressedBlock, IndependentRawInflateReadsOurBlock) {
  std::string text(5000, 'x');
  for (std::size_t i = 0; i < text.size(); i += 7) text[i] = char('a' + i % 26);
  auto block = Zip(text);

  z_stream stream{};
  ASSERT_EQ(inflateInit2(&stream, -15), Z_OK);
  std::vector<unsigned char> out(text.size() + 1);
  stream.next_in = block.data() + 6;
  stream.avail_in = static_cast<uInt>(block.size() - 10);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(stream.total_out, text.size());
  EXPECT_EQ(stream.total_in, block.size() - 10);
  inflateEnd(&stream);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), text.size()), text);
  EXPECT_EQ(vorne::ReadLE32(block.data() + block.size() - 4),
            crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
  EXPECT_EQ(vorne::ReadLE32(block.data() + 2), text.size() + 10);
}

}  // namespace
