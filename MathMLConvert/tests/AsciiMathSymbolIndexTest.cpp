// The AsciiMath symbol lookup answers through an index; these tests hold it
// to the rule of comparing every row in table order: the longest spelling
// the text begins with, the first row among equal spellings, rows without a
// spelling ("?") taking no part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/LongestPrefixIndex.h"

using vorne::convert_tables::LongestPrefixIndex;
using vorne::convert_tables::SymbolTable;

namespace {

struct AsciiMathScanAnswer {
  int id = -1;
  std::string matched;
};

// Every row in table order; a later row wins only with a longer spelling.
AsciiMathScanAnswer ScanAsciiMathSymbol(const std::string& text) {
  AsciiMathScanAnswer best;
  std::size_t bestLength = 0;
  bool found = false;
  for (const CMlEntityRow& row : SymbolTable) {
    if (std::strcmp(row.asciiMath, "?") == 0) continue;
    const std::size_t length = std::strlen(row.asciiMath);
    if (text.compare(0, length, row.asciiMath) != 0) continue;
    if (!found || length > bestLength) {
      best = {row.id, row.asciiMath};
      bestLength = length;
      found = true;
    }
  }
  return best;
}

void ExpectLookupAsScan(const std::string& text) {
  const AsciiMathScanAnswer expected = ScanAsciiMathSymbol(text);
  std::string matched;
  EXPECT_EQ(CMlEntities::GetSymbolIdByAsciiMath(text, matched), expected.id) << "text: " << text;
  if (expected.id != -1) {
    EXPECT_EQ(matched, expected.matched) << "text: " << text;
  }
}

TEST(AsciiMathSymbolIndex, AnswersAsTheScanForEverySpellingAndItsPrefixes) {
  for (const CMlEntityRow& row : SymbolTable) {
    const std::string name = row.asciiMath;
    for (std::size_t length = 0; length <= name.size(); ++length) ExpectLookupAsScan(name.substr(0, length));
    // Followed by what may come next in a text, including the start of a
    // longer spelling.
    for (const char* after : {" x", "x", "1", "(", "=", ">", "-", "|", "_"}) ExpectLookupAsScan(name + after);
  }
}

TEST(AsciiMathSymbolIndex, TrickyPrefixes) {
  // clang-format off
  const char* const texts[] = {
      "", " ", "?", "??", "-", "->", "-->", "-<", "-:", "->>", "<", "<=", "<=>", "<-", "<<", ">", ">=", ">->",
      "=", "==", "!=", "!in", "|", "||", "|->", "|--", "o", "o+", "ox", "o.", "oo", "ooo", "in", "int", "iint",
      "oint", "inf", "infinity", "alpha", "alphabet", "Alpha", "ALPHA", "\"A\"", "\"", "sub", "sube", "supe",
      "sum", "prod", "del", "grad", "nn", "nnn", "uu", "uuu", "vv", "vvv", "^^", "^^^", "**", "***", "//",
      "\\\\", "x", "xx", "...", "..", "cdots", "vdots", "ddots", "lArr", "larr", "hArr", "harr", "\xCE\xB1",
      "\xE2\x88\x9E", "\xFF",
  };
  // clang-format on
  for (const char* text : texts) ExpectLookupAsScan(text);
}

TEST(AsciiMathSymbolIndex, NoMatchLeavesTheMatchedTextAsItWas) {
  std::string matched = "unchanged";
  EXPECT_EQ(CMlEntities::GetSymbolIdByAsciiMath("", matched), ScanAsciiMathSymbol("").id);
  if (ScanAsciiMathSymbol("").id == -1) {
    EXPECT_EQ(matched, "unchanged");
  }
}

TEST(LongestPrefixIndex, LongestNameFirstRowAmongEqualNamesNullsTakeNoPart) {
  const std::vector<const char*> names = {"a", "ab", nullptr, "ab", "abcd", "b", "", "abc"};
  const LongestPrefixIndex index(names);
  struct Case {
    const char* text;
    std::size_t row;
  };
  // clang-format off
  const Case cases[] = {
      {"abcde", 4}, {"abcd", 4}, {"abc", 7}, {"abx", 1}, {"ab", 1}, {"a", 0},
      {"b", 5}, {"x", 6}, {"", 6},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(index.LongestAtStart(c.text), c.row) << "text: " << c.text;
  const LongestPrefixIndex withoutEmpty({"a", nullptr, "bc"});
  EXPECT_EQ(withoutEmpty.LongestAtStart("b"), LongestPrefixIndex::kNotFound);
  EXPECT_EQ(withoutEmpty.LongestAtStart(""), LongestPrefixIndex::kNotFound);
  EXPECT_EQ(withoutEmpty.LongestAtStart("bcd"), 2u);
}

}  // namespace
