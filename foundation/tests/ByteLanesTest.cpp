#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "foundation/ByteLanes.h"

namespace {

using vorne::lanes::HasLaneAbove;
using vorne::lanes::HasLaneBelow;
using vorne::lanes::HasLaneEqualTo;
using vorne::lanes::SameBytes;
using vorne::lanes::WordAt;

// Every byte value in every lane, among neighbours that borrow or carry
// (0x00, 0xFF) and among plain ones: each word's answer is the answer for
// its bytes one by one.
TEST(ByteLanes, WordAnswersAreTheBytesAnswers) {
  for (const unsigned char background : {'a', '\0', '\xFF', ' ', '~'}) {
    for (unsigned value = 0; value < 256; ++value) {
      for (std::size_t lane = 0; lane < 8; ++lane) {
        std::array<char, 8> bytes;
        bytes.fill(static_cast<char>(background));
        bytes[lane] = static_cast<char>(value);
        bool below = false, above = false, ampersand = false;
        for (const char c : bytes) {
          const auto b = static_cast<unsigned char>(c);
          below |= b < 0x20;
          above |= b > 0x7E;
          ampersand |= b == '&';
        }
        const std::uint64_t word = WordAt(bytes.data());
        SCOPED_TRACE(testing::Message() << "background " << unsigned{background} << ", byte " << value << " in lane "
                                        << lane);
        EXPECT_EQ(HasLaneBelow(word, 0x20), below);
        EXPECT_EQ(HasLaneAbove(word, 0x7E), above);
        EXPECT_EQ(HasLaneEqualTo(word, '&'), ampersand);
      }
    }
  }
}

// Texts of every length a word compare covers and past it, the same and
// differing in each one byte: the first and last words read (overlapping
// where the text is short) miss no byte between them.
TEST(ByteLanes, SameBytesTellsADifferenceAtEveryPlace) {
  constexpr std::size_t kLongest = 20;  // past the two words compared without the library
  for (std::size_t size = 0; size <= kLongest; ++size) {
    const std::string text(size, 'a');
    EXPECT_TRUE(SameBytes(text.data(), std::string(text).data(), size)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = text;
      other[at] = 'b';
      EXPECT_FALSE(SameBytes(text.data(), other.data(), size)) << size << " differing at " << at;
    }
  }
}

}  // namespace
