// The hashed lookup of LaTeX names keeps the tables' first-match rule: the
// first row in table order whose name stands at the position wins, whatever
// its length, and a name ending in a letter never matches the start of a
// longer command.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/EntityRows.h"
#include "MathMLConvert/tables/LatexCommandMeanings.h"
#include "MathMLConvert/tables/LatexNameIndex.h"
#include "MathMLConvert/tables/NameRowMap.h"

namespace {

using vorne::latex::LatexNameBoundary;
using vorne::latex::LatexNameIndex;

constexpr std::size_t kNone = LatexNameIndex::kNotFound;

TEST(LatexNameIndex, FirstRowInTableOrderWins) {
  const std::vector<const char*> names = {"\\prime", "\\prime\\prime", "\\{",       "\\in",
                                          "\\infty", "\\in",           "\\hbox to", "\\hbox"};
  const LatexNameIndex afterLetter(names, LatexNameBoundary::kAfterLetterName);
  const LatexNameIndex always(names, LatexNameBoundary::kAlways);
  const struct {
    const char* text;
    std::size_t position;
    std::size_t afterLetterRow;
    std::size_t alwaysRow;
  } cases[] = {
      {"\\prime\\prime x", 0, 0, 0},  // the shorter name comes first in the table
      {"\\infty", 0, 4, 4},           // "\in" does not match the start of "\infty"
      {"x\\in y", 1, 3, 3},           // the first of two rows of one name
      {"\\{a", 0, 2, kNone},          // a name ending in a brace may be followed by a letter only by the first rule
      {"\\{}", 0, 2, 2},
      {"\\hbox to3pt", 0, 6, 6},
      {"\\hbox{", 0, 7, 7},
      {"\\hboxes", 0, kNone, kNone},
      {"\\in", 3, kNone, kNone},
      {"\\in", 9, kNone, kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(afterLetter.FirstAt(c.text, c.position), c.afterLetterRow) << c.text;
    EXPECT_EQ(always.FirstAt(c.text, c.position), c.alwaysRow) << c.text;
  }
  EXPECT_EQ(always.FirstNamed("\\in"), 3u);
  EXPECT_EQ(always.FirstNamed("\\i"), kNone);
}

// Names of one byte, of none and of several, sharing first bytes, met in
// every order: at each position of a text the index finds the row a scan of
// all rows in order finds, the last byte and the end of the text among them.
TEST(LatexNameIndex, ShortAndLongNamesOfOneFirstByteKeepTableOrder) {
  const std::vector<const char*> names = {"((", "(", "\\{", "\\", "(x", "", "\\,", "{", "{{", "\\|", "(", "x"};
  const auto scanned = [&names](const std::string& text, std::size_t position) {
    for (std::size_t row = 0; row < names.size(); ++row) {
      const std::string_view name(names[row]);
      if (text.compare(position, name.size(), name) != 0) continue;
      const std::size_t next = position + name.size();
      const bool letterAfter = next < text.size() && std::isalpha(static_cast<unsigned char>(text[next]));
      if (!letterAfter || name.empty() || !std::isalpha(static_cast<unsigned char>(name.back()))) return row;
    }
    return kNone;
  };
  const LatexNameIndex index(names, LatexNameBoundary::kAfterLetterName);
  for (const std::string text : {"((x(\\{\\,\\|{{(", "\\\\(", "x(xy", "{", "("}) {
    for (std::size_t at = 0; at <= text.size(); ++at)
      EXPECT_EQ(index.FirstAt(text, at), scanned(text, at)) << text << at;
  }
}

// The symbol table scanned row by row, as the lookup was before it was
// indexed: the first row whose name stands at the position with no letter
// after it.
std::string ScannedSymbol(const std::string& text, unsigned& position) {
  for (const auto& row : vorne::convert_tables::SymbolTable) {
    const std::size_t length = std::strlen(row.latex);
    if (text.compare(position, length, row.latex) != 0) continue;
    const std::size_t next = position + length;
    if (next < text.size() && std::isalpha(static_cast<unsigned char>(text[next]))) continue;
    position = static_cast<unsigned>(next);
    return row.latex;
  }
  return "";
}

TEST(LatexNameIndex, SymbolLookupFindsWhatTheTableScanFinds) {
  const std::string text =
      "\\alpha\\beta+\\infty\\in\\int\\prime\\prime\\not\\in\\not\\equiv\\mbox{\\textquoteleft}\\${\\}\\left("
      "\\Alpha \\lbrace\\cdot\\cdots\\ldots\\to\\notin x\\le\\leq\\leqslant\\qquad\\quad\\,\\;\\!\\|<>?^{\\circ}";
  for (unsigned at = 0; at <= text.size(); ++at) {
    unsigned indexed = at, scanned = at;
    EXPECT_EQ(CMlEntities::GetSymbolIdByLatexPos(text, indexed), ScannedSymbol(text, scanned)) << at;
    EXPECT_EQ(indexed, scanned) << at;
  }
  for (const auto& row : vorne::convert_tables::SymbolTable) {
    int first = -1;
    for (const auto& earlier : vorne::convert_tables::SymbolTable)
      if (std::strcmp(earlier.latex, row.latex) == 0) {
        first = earlier.id;
        break;
      }
    EXPECT_EQ(CMlEntities::GetSymbolIdByLatex(row.latex), first) << row.latex;
  }
}

// One look-up of a plain command in the combined meanings, then each
// index's own names that may stand with it, finds at every position what
// each index finds alone: names that go on from a command ("\hbox to",
// "\begin{x}"), names of the backslash alone and the empty name keep
// their table order.
TEST(LatexNameIndex, CombinedCommandLookupFindsWhatEachIndexFinds) {
  const std::vector<const char*> first = {"\\hbox to", "\\hbox", "\\", "\\begin{x}", "\\begin", "\\in", "\\beta"};
  const std::vector<const char*> second = {"\\in", "\\begin{y}", "", "\\infty", "\\big(", "\\big", "\\"};
  const std::vector<const char*> third = {"\\bigl", "\\begin{x}{", "(", "\\hbox"};
  const LatexNameIndex a(first, LatexNameBoundary::kAfterLetterName);
  const LatexNameIndex b(second, LatexNameBoundary::kAlways);
  const LatexNameIndex c(third, LatexNameBoundary::kAfterLetterName);
  const vorne::latex::LatexCommandMeanings meanings({&a, &b, &c});
  const std::string texts[] = {
      "\\hbox to x\\hbox{a}\\hboxes", "\\begin{x}\\begin{y}\\begin{x}{\\begin{z}\\begin",
      "\\in\\infty\\int\\inn",        "\\big(\\bigl(\\bigg\\big",
      "\\\\beta\\betas\\unknown(\\",  "\\b\\ \\{",
  };
  for (const std::string& text : texts) {
    for (std::size_t at = 0; at <= text.size(); ++at) {
      const vorne::latex::LatexCommandKey key = LatexNameIndex::CommandKeyAt(text, at);
      if (key.name.empty()) continue;
      const LatexNameIndex::CommandEntry* entries = meanings.Entries(key);
      const LatexNameIndex* indexes[] = {&a, &b, &c};
      for (std::size_t k = 0; k < std::size(indexes); ++k)
        EXPECT_EQ(indexes[k]->FirstAtCommand(text, at, entries[k]), indexes[k]->FirstAt(text, at))
            << text << " at " << at << " in index " << k;
    }
  }
}

// The map under the index keeps the first row of a name, grows past its
// first size without losing any, and tells a missing name, the empty one among them.
TEST(LatexNameIndex, NameMapKeepsFirstRowsAcrossGrowth) {
  using vorne::latex::NameRowMap;
  constexpr std::size_t kNames = 1000;  // several growths of the slot array
  std::vector<std::string> names;
  names.reserve(kNames);
  for (std::size_t i = 0; i < kNames; ++i) names.push_back("\\n" + std::to_string(i));
  NameRowMap map;
  EXPECT_EQ(map.Find("\\n0"), NameRowMap::kNoRow);
  for (std::size_t i = 0; i < kNames; ++i) EXPECT_TRUE(map.Add(names[i], i));
  for (std::size_t i = 0; i < kNames; ++i) EXPECT_FALSE(map.Add(names[i], kNames + i));
  for (std::size_t i = 0; i < kNames; ++i) EXPECT_EQ(map.Find(names[i]), i) << names[i];
  for (const char* missing : {"", "\\n", "\\n1000", "n1", "\\n01"}) EXPECT_EQ(map.Find(missing), NameRowMap::kNoRow);
  EXPECT_TRUE(map.Add("", kNames));
  EXPECT_EQ(map.Find(""), kNames);
}

}  // namespace
