#include "foundation/CompressedBlock.h"

#include "foundation/HMemory.h"
#include "platform/core/ByteOrder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(char** h) {
  std::vector<unsigned char> v(get_handle_size(h));
  if (!v.empty()) std::memcpy(v.data(), *h, v.size());
  return v;
}

std::vector<unsigned char> Zip(const std::string& text, BlockCompression compression = BlockCompression::kStandard) {
  char** h = zip(text.data(), static_cast<long>(text.size()), compression);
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

// What an independent raw inflate makes of a block's stream, when the block's
// frame (signature, declared length, CRC of the input) fits `text`.
std::optional<std::string> InflatedIndependently(const std::vector<unsigned char>& block, const std::string& text) {
  if (block.size() < 10 || block[0] != 0x1F || block[1] != 0x8B) return std::nullopt;
  if (vorne::ReadLE32(block.data() + 2) != text.size() + 10) return std::nullopt;
  if (vorne::ReadLE32(block.data() + block.size() - 4) !=
      crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())))
    return std::nullopt;
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) return std::nullopt;
  std::string out(text.size() + 1, '\0');
  stream.next_in = const_cast<Bytef*>(block.data() + 6);
  stream.avail_in = static_cast<uInt>(block.size() - 10);
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const bool whole = status == Z_STREAM_END && stream.total_in == block.size() - 10;
  out.resize(stream.total_out);
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return out;
}

// A block compressed the quick way has the standard block's frame and reads
// back in the same reader, whatever the input: nothing, one byte, equation
// text, bytes that do not compress, a long run.
TEST(CompressedBlock, QuickBlocksReadBackLikeStandardOnes) {
  std::string equation = "QXF 5.0\r{\\SETTINGS}\r";
  for (int i = 0; i < 300; ++i) equation += "\\FRAC(x_" + std::to_string(i % 13) + ", \\ROOT(y))\r";
  std::string noise(5000, '\0');
  std::uint32_t seed = 7;
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  const std::string cases[] = {"", "a", equation, noise, std::string(70000, 'z'), std::string("\0\0\0", 3)};
  for (const std::string& text : cases) {
    const std::vector<unsigned char> quick = Zip(text, BlockCompression::kQuick);
    const std::vector<unsigned char> standard = Zip(text);
    char** restored = unzip(quick.data(), static_cast<long>(quick.size()));
    ASSERT_NE(restored, nullptr) << text.size() << " bytes";
    EXPECT_EQ(std::string(*restored, get_handle_size(restored)), text + std::string(10, '\0')) << text.size();
    dispose_handle(restored);
    EXPECT_EQ(InflatedIndependently(quick, text), text) << text.size() << " bytes";
    EXPECT_EQ(InflatedIndependently(standard, text), text) << text.size() << " bytes";
    // No larger than the standard block by more than a tenth and a few dozen
    // bytes: the quick level's shorter search and its tables, which weigh on
    // a block that compresses to almost nothing (the stored form of bytes
    // that do not compress costs a few bytes more).
    EXPECT_LE(quick.size(), standard.size() + standard.size() / 10 + 32) << text.size() << " bytes";
  }
  // Like the standard compressor, the one a thread keeps carries nothing from block to block.
  const std::vector<unsigned char> first = Zip(equation, BlockCompression::kQuick);
  Zip(noise, BlockCompression::kQuick);
  EXPECT_EQ(Zip(equation, BlockCompression::kQuick), first);
  std::vector<unsigned char> onThread;
  std::thread([&] { onThread = Zip(equation, BlockCompression::kQuick); }).join();
  EXPECT_EQ(onThread, first);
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
