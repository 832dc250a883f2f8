// The symbol codes are the editor's: the program fonts' layout table assigns
// each one its character, and the dictionary must say the same character.

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "MathMLConvert/tables/CMlEntities.h"

namespace fs = std::filesystem;
using vorne::convert_tables::SymbolTable;

namespace {

// fonts/symbols.tsv: row, symbol number, name, slot, class, glyph, "U+XXXX" or "-", source.
constexpr size_t kNumberColumn = 1;
constexpr size_t kNameColumn = 2;
constexpr size_t kUnicodeColumn = 6;

struct FontSymbol {
  std::string name;
  uint32_t codePoint = 0;  // 0 = the symbol has no character
};

std::map<int, FontSymbol> LoadFontSymbols(const fs::path& file) {
  std::map<int, FontSymbol> symbols;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() <= kUnicodeColumn) continue;
    int number = -1;
    std::from_chars(fields[kNumberColumn].data(), fields[kNumberColumn].data() + fields[kNumberColumn].size(), number);
    FontSymbol symbol{fields[kNameColumn], 0};
    const std::string& unicode = fields[kUnicodeColumn];
    if (unicode.rfind("U+", 0) == 0)
      std::from_chars(unicode.data() + 2, unicode.data() + unicode.size(), symbol.codePoint, 16);
    symbols[number] = symbol;
  }
  return symbols;
}

TEST(SymbolFontTable, EveryCodePointAgreesWithTheProgramFonts) {
  const fs::path file = fs::path(VORNE_SOURCE_DIR) / "fonts" / "symbols.tsv";
  if (!fs::exists(file)) GTEST_SKIP() << "the program fonts' layout table is not in this tree";
  const std::map<int, FontSymbol> fonts = LoadFontSymbols(file);
  ASSERT_EQ(fonts.size(), 716u);
  for (const CMlEntityRow& row : SymbolTable) {
    const auto found = fonts.find(row.id);
    ASSERT_NE(found, fonts.end()) << row.name << " " << row.id;
    EXPECT_EQ(static_cast<uint32_t>(row.codePoint), found->second.codePoint)
        << "symbol " << row.id << " (" << row.name << ", " << found->second.name << ")";
  }
}

}  // namespace
