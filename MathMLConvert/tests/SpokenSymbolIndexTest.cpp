// The spoken-text symbol lookup answers through indexes made once; these
// tests hold it to the rule of comparing every row in table order: the
// longest spoken words (or, after "symbol of ", the longest name) the text
// begins with, the first row among equal ones, rows without words ("?")
// taking no part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MathMLConvert/tables/CMlEntities.h"

using vorne::convert_tables::SymbolTable;

namespace {

constexpr char kUnnamedPrefix[] = "symbol of ";

struct SpokenScanAnswer {
  int id = -1;
  std::string matched;
};

// The row whose field is the longest the text begins with; a later row wins
// only with a longer field. A null field takes no part.
template <typename Field>
const CMlEntityRow* ScanLongestField(const std::string& text, Field field) {
  const CMlEntityRow* best = nullptr;
  std::size_t bestLength = 0;
  for (const CMlEntityRow& row : SymbolTable) {
    const char* candidate = field(row);
    if (candidate == nullptr) continue;
    const std::size_t length = std::strlen(candidate);
    if (text.compare(0, length, candidate) != 0) continue;
    if (best == nullptr || length > bestLength) {
      best = &row;
      bestLength = length;
    }
  }
  return best;
}

SpokenScanAnswer ScanSpokenSymbol(const std::string& text) {
  const std::size_t prefixLength = std::strlen(kUnnamedPrefix);
  if (text.compare(0, prefixLength, kUnnamedPrefix) == 0) {
    const CMlEntityRow* row =
        ScanLongestField(text.substr(prefixLength), [](const CMlEntityRow& r) -> const char* { return r.name; });
    if (row == nullptr) return {};
    return {row->id, kUnnamedPrefix + std::string(row->name)};
  }
  const CMlEntityRow* row = ScanLongestField(
      text, [](const CMlEntityRow& r) -> const char* { return std::strcmp(r.spoken, "?") == 0 ? nullptr : r.spoken; });
  if (row == nullptr) return {};
  return {row->id, row->spoken};
}

void ExpectSpokenLookupAsScan(const std::string& text) {
  const SpokenScanAnswer expected = ScanSpokenSymbol(text);
  std::string matched = "unchanged";
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathSpeech(text, matched), expected.id) << "text: " << text;
  EXPECT_EQ(matched, expected.id != -1 ? expected.matched : "unchanged") << "text: " << text;
}

// Every prefix of the words, and the words followed by what may come next in
// a spoken text, including the start of longer words.
void ExpectEveryPrefixAndFollowerAsScan(const std::string& words) {
  for (std::size_t length = 0; length <= words.size(); ++length) ExpectSpokenLookupAsScan(words.substr(0, length));
  for (const char* after : {" ", " x", "x", "s", "-", " squared", " of", " bar", "?", "1"})
    ExpectSpokenLookupAsScan(words + after);
}

TEST(SpokenSymbolIndex, AnswersAsTheScanForEverySpokenWordsAndEveryUnnamedForm) {
  for (const CMlEntityRow& row : SymbolTable) {
    if (std::strcmp(row.spoken, "?") != 0) ExpectEveryPrefixAndFollowerAsScan(row.spoken);
    ExpectEveryPrefixAndFollowerAsScan(kUnnamedPrefix + std::string(row.name));
  }
}

TEST(SpokenSymbolIndex, TrickyTexts) {
  // clang-format off
  const char* const texts[] = {
      "", " ", "?", "??", "? x", "symbol", "symbol of", "symbol of ", "symbol of  Bbbk", "symbol of ?",
      "symbol-of-Bbbk", "Symbol of Bbbk", "symbol of Bbbk", "symbol of circb", "symbol of circb_L",
      "capital", "capital ", "capital sigma", "capital sigmas", "Capital sigma", "sigma", "alpha", "x", "plus",
      "minus", "times", "less than", "less than or equal to", "greater than or equal to", "not equal to",
      "infinity", "integral", "sum", "\xCE\xB1", "\xE2\x88\x9E", "\xFF",
  };
  // clang-format on
  for (const char* text : texts) ExpectSpokenLookupAsScan(text);
  // A text with a NUL byte: the index compares bytes as the scan does.
  ExpectSpokenLookupAsScan(std::string("capital\0sigma", 13));
}

}  // namespace
