/*
 * Runs number formatting and in-place string conversions over tables of inputs and expected
 * results. The string cases fill a local buffer, let the call change it and compare what is left.
 * Strings led by a length byte are read back through P, which relies on that byte alone.
 */
#include "foundation/UtilStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Float2Str, Table) {
  struct Case {
    float value;
    unsigned places;
    bool plus;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {1.25f, 2, false, "1.25"},  {2.999f, 2, false, "3"},   {0.125f, 2, false, "0.13"},
      {-1.5f, 0, false, "-2"},    {1.4f, 0, false, "1"},     {3.0f, 2, true, "+3"},
      {0.0f, 3, false, "0"},      {0.5f, 0, false, "1"},     {1.45f, 0, false, "2"},
      {-0.25f, 2, false, "-.25"}, {0.25f, 2, false, "0.25"}, {1.0049f, 2, false, "1.01"},
      {1.0044f, 2, false, "1"},   {10.0f, 0, false, "10"},   {120.5f, 1, false, "120.5"},
      {-0.0f, 2, true, "0"},      {1e12f, 1, false, "2147483647"},
  };
  // clang-format on
  for (const auto& c : cases) {
    char out[64];
    int n = float2str(c.value, c.places, out, c.plus);
    EXPECT_STREQ(out, c.text) << c.value << " places " << c.places;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
  }
  EXPECT_EQ(float2str(1, 1, nullptr, false), 0);
}

std::string P(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

TEST(PascalStrings, Table) {
  struct Case {
    std::string in;
    unsigned length;
  };
  // The length stops at 254, so 255 and 300 characters both come back cut to 254.
  const Case c2p[] = {
      {"", 0}, {"abc", 3}, {std::string(254, 'x'), 254}, {std::string(255, 'x'), 254}, {std::string(300, 'x'), 254}};
  for (const auto& c : c2p) {
    char buf[512] = {};
    std::memcpy(buf, c.in.c_str(), c.in.size() + 1);
    c2pas(buf);
    // Plain char may be signed, where a length of 254 would read as -2.
    EXPECT_EQ(static_cast<unsigned char>(buf[0]), c.length) << c.in.size();
    EXPECT_EQ(std::memcmp(buf + 1, c.in.data(), c.length), 0);
    char* back = pas2c(buf);
    EXPECT_EQ(std::string(back), c.in.substr(0, c.length));
  }
  EXPECT_EQ(pas2c(nullptr), nullptr);

  struct Trim {
    const char* in;
    const char* out;
  };
  const Trim trims[] = {{" \t \t", ""}, {"\r\n ab c\t", "ab c"}, {"x", "x"}, {"", ""}};
  for (const auto& t : trims) {
    unsigned char buf[256];
    buf[0] = static_cast<unsigned char>(std::strlen(t.in));
    std::memcpy(buf + 1, t.in, buf[0]);
    removeLeadingAndTrailingSpaces(buf);
    EXPECT_EQ(P(buf), t.out) << '"' << t.in << '"';
  }

  struct Rev {
    const char* in;
    const char* out;
  };
  // A leading sign keeps its place and only the rest is turned round.
  const Rev revs[] = {{"123", "321"}, {"-123", "-321"}, {"+12", "+21"}, {"", ""}, {"-", "-"}};
  for (const auto& r : revs) {
    char buf[16];
    std::strcpy(buf, r.in);
    __str_rev(buf);
    EXPECT_STREQ(buf, r.out);
  }
  __str_rev(nullptr);

  unsigned char a[256] = {2, 'a', 'b'}, b[256] = {1, 'c'};
  PStrCat(a, b);
  EXPECT_EQ(P(a), "abc");
  unsigned char copy[256];
  EXPECT_EQ(PStrCopy(copy, a), copy);
  EXPECT_EQ(P(copy), "abc");
  EXPECT_EQ(PStrCopy(copy, nullptr), copy);
  PStrCat(nullptr, a);
}

}  // namespace
