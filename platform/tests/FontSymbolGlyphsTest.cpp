// The generated symbol rows against the generated fonts: every row names a real
// glyph in every size group, and every stretchy family grows.
#include "platform/fonts/FontMeasure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vorne {
namespace {

// The factory font table: slot s of size group g is entry s + g.
// clang-format off
const char* const kFactoryFonts[48] = {
    "QXa Century", "QXa Century", "QXa Greek", "QXa Century", "QXa Greek", "QXa Arrow", "QXa Binary",
    "QXa Negate", "QXa Relation", "QXa Variable2", "QXa Etc", "QXa Extra", "QXa VariableA",
    "QXa VariableB", "QXa VariableC", "QXa VariableD",
    "QXa CenturyS", "QXa CenturyS", "QXa GreekS", "QXa CenturyS", "QXa GreekS", "QXa Arrow S",
    "QXa Binary S", "QXa Negate S", "QXa Relation S", "QXa Variable S", "QXa Etc S", "QXa Extra S",
    "QXa VariableA S", "QXa VariableB S", "QXa VariableC S", "QXa VariableD S",
    "QXa CenturySS", "QXa CenturySS", "QXa GreekSS", "QXa CenturySS", "QXa GreekSS", "QXa Arrow SS",
    "QXa Binary SS", "QXa Negate SS", "QXa Relation SS", "QXa Variable SS", "QXa Etc SS", "QXa Extra SS",
    "QXa VariableA SS", "QXa VariableB SS", "QXa VariableC SS", "QXa VariableD SS",
};
// clang-format on
constexpr int kSizeGroups[] = {0, 16, 32};
constexpr int kVariantCount = 10;
constexpr double kMeasureSize = 100;
// The factory single-glyph limit for fences: five times the font size.
constexpr double kFenceLimitEm = 5;

struct Row {
  int number;
  std::string name;
  int slot;
  int spacingClass;
  int glyph;
};

std::vector<Row> GeneratedRows() {
  std::ifstream in(std::string(VORNE_BINARY_DIR) + "/generated/fonts/SymbolTableRows.inc");
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    // { number, "\\name", slot, class, glyph },
    std::size_t q1 = line.find('"'), q2 = line.rfind('"');
    if (q1 == std::string::npos || q2 <= q1) continue;
    Row r;
    r.number = std::stoi(line.substr(line.find('{') + 1));
    r.name = line.substr(q1 + 1, q2 - q1 - 1);
    if (r.name.rfind("\\\\", 0) == 0) r.name.erase(0, 1);
    std::sscanf(line.c_str() + q2 + 1, " , %d , %d , %d", &r.slot, &r.spacingClass, &r.glyph);
    rows.push_back(r);
  }
  return rows;
}

GlyphInfo Glyph(const char* font, int code) {
  FontRequest request;
  request.family = FontRegistry::Instance().FamilyFromName(font);
  request.size = kMeasureSize;
  return MeasureGlyph(request, static_cast<std::uint8_t>(code));
}

TEST(FontSymbolGlyphs, EveryNameTheTablesAskForIsInstalled) {
  // clang-format off
  const char* const styleAndAlternateNames[] = {
      "QXa CenturyB Italic", "QXa GreekB Italic", "QXa Greek Italic", "QXa CenturyS Italic", "QXa GreekS Italic",
      "QXa CenturySS Italic", "QXa GreekSS Italic", "QXa Etc S", "QXa Etc SS", "QXVariable", "QXVariable2",
      "QXVariable Bold", "QXVariable2 Bold", "QXa Variable", "QXa Variable2", "QXa Variable Bold",
      "QXa Variable2 Bold", "QXEtc", "QXa Fermat", "QXa Pascal", "QXa Fraktur", "QXa Century Bold",
      "QXa Century Italic", "QXa Century Bold Italic", "QXa Greek Bold", "QXa Greek Bold Italic",
  };
  // clang-format on
  for (const char* name : kFactoryFonts) {
    EXPECT_EQ(FontRegistry::Instance().Format(FontRegistry::Instance().FamilyFromName(name)), kFontFormatOpenTypeCFF)
        << name;
  }
  for (const char* name : styleAndAlternateNames) {
    EXPECT_EQ(FontRegistry::Instance().Format(FontRegistry::Instance().FamilyFromName(name)), kFontFormatOpenTypeCFF)
        << name;
  }
}

TEST(FontSymbolGlyphs, TheTableHasItsFixedRows) {
  auto rows = GeneratedRows();
  ASSERT_EQ(rows.size(), 716u);
  struct Fixed {
    int row, number;
    const char* name;
    int slot, spacingClass, glyph;
  };
  // clang-format off
  const Fixed fixed[] = {
      {0, 0, "\\Alpha", 4, 9, 65},       {63, 57, "\\alpha", 4, 9, 97},   {147, 129, "\\cdot", 6, 3, 36},
      {288, 228, "\\int", 9, 0, 35},     {328, 257, "\\leq", 8, 4, 35},   {533, 401, "\\rightarrow", 5, 4, 34},
      {609, 450, "\\sum", 9, 0, 33},     {624, 464, "\\times", 6, 3, 35}, {715, 541, "\\zzeuroc", 10, 0, 43},
  };
  // clang-format on
  for (const Fixed& f : fixed) {
    const Row& r = rows[f.row];
    EXPECT_EQ(r.number, f.number) << f.name;
    EXPECT_EQ(r.name, f.name);
    EXPECT_EQ(r.slot, f.slot) << f.name;
    EXPECT_EQ(r.spacingClass, f.spacingClass) << f.name;
    EXPECT_EQ(r.glyph, f.glyph) << f.name;
  }
  int perClass[10] = {};
  std::vector<bool> seen(716);
  for (const Row& r : rows) {
    ASSERT_TRUE(r.number >= 0 && r.number < 716) << r.name;
    EXPECT_FALSE(seen[r.number]) << r.name;
    seen[r.number] = true;
    if (r.spacingClass >= 0 && r.spacingClass < 10) ++perClass[r.spacingClass];
  }
  EXPECT_EQ(perClass[0], 275);
  EXPECT_EQ(perClass[3], 72);
  EXPECT_EQ(perClass[4], 312);
  EXPECT_EQ(perClass[9], 57);
}

TEST(FontSymbolGlyphs, EveryRowIsARealGlyphInEverySizeGroup) {
  for (const Row& r : GeneratedRows()) {
    for (int group : kSizeGroups) {
      const char* font = kFactoryFonts[r.slot + group];
      ASSERT_NE(FontRegistry::Instance().FamilyFromName(font), kNoFontFamily) << font;
      GlyphInfo g = Glyph(font, r.glyph);
      EXPECT_TRUE(g.found) << r.name << " in " << font;
      EXPECT_LT(g.xMin, g.xMax) << r.name << " in " << font << " has no ink";
    }
  }
}

TEST(FontSymbolGlyphs, SumAndIntegralDesignsAreRealGlyphs) {
  // Summation and integral designs beside the symbol rows: (slot, code).
  const int designs[][2] = {{9, 33},  {9, 47}, {9, 124}, {9, 123}, {4, 82},  {2, 83},  {9, 35}, {9, 119},
                            {9, 121}, {9, 36}, {9, 120}, {9, 122}, {15, 33}, {15, 43}, {15, 53}};
  for (const auto& d : designs) {
    for (int group : kSizeGroups) {
      EXPECT_TRUE(Glyph(kFactoryFonts[d[0] + group], d[1]).found) << d[0] << "/" << d[1];
    }
  }
}

TEST(FontSymbolGlyphs, StretchyFamiliesGrowThroughTenVariants) {
  int families = 0;
  for (const Row& r : GeneratedRows()) {
    if (r.slot < 12) continue;
    ++families;
    bool across = r.name.rfind("\\over", 0) == 0 || r.name.rfind("\\under", 0) == 0 || r.name.rfind("\\wide", 0) == 0;
    for (int group : kSizeGroups) {
      const char* font = kFactoryFonts[r.slot + group];
      int previous = 0;
      for (int i = 0; i < kVariantCount; ++i) {
        GlyphInfo g = Glyph(font, r.glyph + i);
        ASSERT_TRUE(g.found) << r.name << " variant " << i << " in " << font;
        int extent = across ? g.xMax - g.xMin : g.yMax - g.yMin;
        EXPECT_GT(extent, previous) << r.name << " variant " << i << " in " << font;
        previous = extent;
      }
      if (!across) {
        EXPECT_GE(previous, kFenceLimitEm * kMeasureSize) << r.name << " in " << font;
      }
    }
  }
  EXPECT_EQ(families, 23);
}

}  // namespace
}  // namespace vorne
