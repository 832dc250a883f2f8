// The short-piece copy of the XML writers copies exactly the piece's bytes,
// at every length its word steps cut differently, and touches nothing beside.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "MathMLConvert/xml/XmlSmallCopy.h"

namespace {

TEST(XmlSmallCopy, CopiesEveryLengthExactly) {
  // Past two words' worth the library copy takes over; a few lengths beyond it.
  constexpr std::size_t kLongest = 40;
  const std::string source = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH";
  for (std::size_t size = 0; size <= kLongest; ++size) {
    std::string room(kLongest + 2, '.');
    char* end = vorne::xml::CopySmall(room.data() + 1, std::string_view(source).substr(0, size));
    EXPECT_EQ(end, room.data() + 1 + size) << size;
    EXPECT_EQ(room, "." + source.substr(0, size) + std::string(kLongest + 1 - size, '.')) << size;
  }
}

}  // namespace
