#include "foundation/HStringAppender.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

std::string AppendedText(const HString& s) { return s.text() ? std::string(s.text(), s.length()) : std::string(); }

// The writers swapped formatted appends for these parts: each integer must
// come out as "%d" writes it, whatever its type and sign.
TEST(HStringAppender, IntegersReadAsFormattedAppendsWriteThem) {
  struct Case {
    long long value;
    const char* written;
  } const cases[] = {{0, "0"}, {7, "7"}, {-1, "-1"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
  for (const Case& c : cases) {
    const int value = static_cast<int>(c.value);
    HString formatted, parts;
    formatted.cat("(%d,%d)", value, value);
    CatParts(parts, '(', value, ',', static_cast<long long>(value), ')');
    EXPECT_EQ(AppendedText(parts), AppendedText(formatted)) << c.written;
    EXPECT_EQ(AppendedText(parts), std::string("(") + c.written + "," + c.written + ")");
  }
  HString small;
  CatParts(small, static_cast<std::int8_t>(-128), ' ', static_cast<std::uint16_t>(65535), ' ', std::int16_t{-5});
  EXPECT_EQ(AppendedText(small), "-128 65535 -5");
}

// Text past the gathering buffer, in one part or many, reaches the string
// whole and in order, after what the string held.
TEST(HStringAppender, LongTextKeepsItsOrder) {
  const std::string longPart(1000, 'x');
  HString out("<");
  {
    HStringAppender add(out);
    for (int i = 0; i < 300; ++i) add.number(i % 10);
    add.text(longPart).byte('|');
  }
  std::string expected = "<";
  for (int i = 0; i < 300; ++i) expected += static_cast<char>('0' + i % 10);
  expected += longPart + "|";
  EXPECT_EQ(AppendedText(out), expected);
}

// An appender that gathered nothing leaves a string without a block as it
// was, as reading its text tells apart from an empty block.
TEST(HStringAppender, NothingGatheredMakesNoBlock) {
  HString out;
  { HStringAppender add(out); }
  EXPECT_EQ(out.text(), nullptr);
}

}  // namespace
