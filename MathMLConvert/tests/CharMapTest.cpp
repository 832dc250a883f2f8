/*
 * Pins the answers of the character lookups in CMlEntities: eight-bit codes, LaTeX, MathML and
 * AsciiMath spellings, styled letters, and word lists. Most checks are fixed input and answer
 * pairs; two loops instead walk the tables themselves, so rows added later are covered too. A miss
 * has a different mark by return type: 0 for a code or character, "?" for a spelling, -1 for a
 * symbol number. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/EntityRows.h"

using vorne::convert_tables::CharacterMapRow;
using vorne::convert_tables::CharacterTable;

namespace {

TEST(CharMap, ShapeOfTheTable) {
  // Both counts are exact, so adding or removing a row means updating them here: 148 rows, less
  // the 20 without a Mac code, leaves 128 that have one.
  EXPECT_EQ(CharacterTable.size(), 148u);
  int windowsOnly = 0;
  for (const CharacterMapRow& row : CharacterTable)
    if (row.macCode == 0) ++windowsOnly;
  EXPECT_EQ(windowsOnly, 20);
}

TEST(CharMap, EightBitCodesOnlyForNewerTargets) {
  // The lowest target version that gets an answer differs by platform: 372 on Windows and 585 on
  // the Mac, with 371 and 584 just below giving 0.
  EXPECT_EQ(CMlEntities::GetAsciiFromUnicode(0x00A3, kPlatformWindows, 372), 163);
  EXPECT_EQ(CMlEntities::GetAsciiFromUnicode(0x00A3, kPlatformMac, 585), 163);
  EXPECT_EQ(CMlEntities::GetAsciiFromUnicode(0x00A3, kPlatformMac, 584), 0);
  EXPECT_EQ(CMlEntities::GetAsciiFromUnicode(0x00A3, kPlatformWindows, 371), 0);
  // A new enough version is not sufficient: the same character at the same version has a code on
  // Windows and none on the Mac.
  EXPECT_EQ(CMlEntities::GetAsciiFromUnicode(0x00D7, kPlatformWindows, 960), 215);
  EXPECT_EQ(CMlEntities::GetAsciiFromUnicode(0x00D7, kPlatformMac, 960), 0);
  EXPECT_EQ(CMlEntities::GetAsciiFromUnicode(0x2260, kPlatformMac, 960), 173);
  EXPECT_EQ(CMlEntities::GetAsciiFromUnicode(0x0041, kPlatformMac, 960), 0);
  // The LaTeX lookup is held to the same version limits, though it returns a code point, not an
  // eight-bit code.
  EXPECT_EQ(CMlEntities::GetUnicodeFromLatex("\\pounds", kPlatformMac, 585), 0x00A3);
  EXPECT_EQ(CMlEntities::GetUnicodeFromLatex("\\pounds", kPlatformMac, 584), 0);
  EXPECT_EQ(CMlEntities::GetUnicodeFromLatex("``", kPlatformWindows, 372), 0x201C);
  EXPECT_EQ(CMlEntities::GetUnicodeFromLatex("\\text{\\\"{A}}", kPlatformWindows, 372), 0x00C4);
}

// Every LaTeX spelling of the table gives the code point of its first row,
// as a walk along the table does.
TEST(CharMap, LatexSpellingsGiveTheirFirstRow) {
  for (const CharacterMapRow& row : CharacterTable) {
    if (row.latex == nullptr) continue;
    // The inner walk always ends at a match, at the latest on the row itself, so 0 never remains
    // as the expected value.
    std::uint16_t first = 0;
    for (const CharacterMapRow& earlier : CharacterTable)
      if (earlier.latex != nullptr && std::string_view(earlier.latex) == row.latex) {
        first = earlier.codePoint;
        break;
      }
    EXPECT_EQ(CMlEntities::GetUnicodeFromLatex(row.latex, kPlatformWindows, 372), first) << row.latex;
  }
  // The whole spelling must match; a known one with a letter added finds nothing.
  EXPECT_EQ(CMlEntities::GetUnicodeFromLatex("\\poundsx", kPlatformWindows, 372), 0);
  EXPECT_EQ(CMlEntities::GetUnicodeFromLatex("", kPlatformWindows, 372), 0);
}

TEST(CharMap, SpellingsOfOneCharacter) {
  EXPECT_EQ(CMlEntities::GetMathMLEntityFromUnicode(0x2260, 1), "ne");
  EXPECT_EQ(CMlEntities::GetMathMLEntityFromUnicode(0x2260, 0), "#x2260");
  // The second argument selects the kind of spelling: this character has a name under 2 but falls
  // back to its hexadecimal number under 1.
  EXPECT_EQ(CMlEntities::GetMathMLEntityFromUnicode(0x201E, 1), "#x201e");
  EXPECT_EQ(CMlEntities::GetMathMLEntityFromUnicode(0x201E, 2), "bdquo");
  EXPECT_EQ(CMlEntities::GetMathMLEntityFromUnicode(0x0041, 2), "?");
  uint32_t bits = 0;
  EXPECT_EQ(CMlEntities::GetLatexSymbolFromUnicode(0x2260, 0, bits), "\\ne");
  EXPECT_EQ(CMlEntities::GetAsciiMathSymbolFromUnicode(0x2260), "\\[NotEqual]");
  EXPECT_EQ(CMlEntities::GetAsciiMathSymbolFromUnicode(0x2265), "ge ");
  EXPECT_EQ(CMlEntities::GetAsciiMathSymbolFromUnicode(0x0041), "?");
  // The spelling is withheld until the caller passes the bit it needs; the refusal reports that
  // bit, 0x400, and passing it back yields the text.
  EXPECT_EQ(CMlEntities::GetLatexSymbolFromUnicode(0x20AC, 0, bits), "?");
  EXPECT_EQ(bits, 0x400u);
  EXPECT_EQ(CMlEntities::GetLatexSymbolFromUnicode(0x20AC, 0x400, bits), "\\text{\\texteuro}");
  // With every bit allowed, "?" can only mean an unknown character, and the caller's 7 must
  // survive.
  bits = 7;
  EXPECT_EQ(CMlEntities::GetLatexSymbolFromUnicode(0x0041, ~0u, bits), "?");
  EXPECT_EQ(bits, 7u);
}

TEST(CharMap, StyledAlphabets) {
  EXPECT_EQ(CMlEntities::GetBBEntity('C', 0), "#x2102");
  EXPECT_EQ(CMlEntities::GetBBEntity('C', 1), "Copf");
  EXPECT_EQ(CMlEntities::GetBBEntity('A', 0), "#x1d538");
  EXPECT_EQ(CMlEntities::GetBBEntity('1', 1), "?");
  EXPECT_EQ(CMlEntities::GetCalEntity('Z', 2), "Zscr");
  EXPECT_EQ(CMlEntities::GetFrakEntity('a', 2), "?");
  EXPECT_EQ(CMlEntities::GetFrakCharacter(0xEF5D, kPlatformMac, 585), 'A');
  EXPECT_EQ(CMlEntities::GetFrakCharacter(0x212D, kPlatformWindows, 372), 'C');
  EXPECT_EQ(CMlEntities::GetFrakCharacter(0x212D, kPlatformWindows, 371), 0);
  // Private-use codes do not run one per letter: 0xEF71 is 20 past the 'A' at 0xEF5D, while Y is
  // 24 letters after A, so counting from 'A' would give 'U'.
  EXPECT_EQ(CMlEntities::GetFrakCharacter(0xEF71, kPlatformMac, 960), 'Y');
  EXPECT_EQ(CMlEntities::GetBBCharacter(0xEF9E, kPlatformMac, 960), 'Y');
  EXPECT_EQ(CMlEntities::GetCalCharacter(0xEF46, kPlatformMac, 960), 'Z');
  EXPECT_EQ(CMlEntities::GetCalCharacter(0x0041, kPlatformMac, 960), 0);
}

TEST(CharMap, ReplacementsAndWordLists) {
  // An empty text is a real answer here, replacing the character with nothing, and must stay
  // distinct from "?".
  EXPECT_EQ(CMlEntities::GetReplaceableText(0x2062), "");
  EXPECT_EQ(CMlEntities::GetReplaceableText(0x2146), "d");
  EXPECT_EQ(CMlEntities::GetReplaceableText(0x00E9), "?");
  EXPECT_EQ(CMlEntities::GetLatexReplaceableText(378), "+");
  EXPECT_EQ(CMlEntities::GetLatexReplaceableText(379), "?");
  EXPECT_EQ(CMlEntities::GetImportSymbolByLatex("-"), 291);
  EXPECT_EQ(CMlEntities::GetImportSymbolByLatex("*"), -1);
  EXPECT_TRUE(CMlEntities::IsFaceNoneString("sin"));
  EXPECT_TRUE(CMlEntities::IsFaceNoneString("tan"));
  EXPECT_FALSE(CMlEntities::IsFaceNoneString("Sin"));
  EXPECT_FALSE(CMlEntities::IsFaceNoneString("arcsinh"));
  // Every name of the list is found, past the quick test of its first two
  // letters too.
  for (const char* name : vorne::convert_tables::FunctionNameTable)
    EXPECT_TRUE(CMlEntities::IsFaceNoneString(name)) << name;
  EXPECT_TRUE(CMlEntities::IsWikiUnavailable("x\\mbox{y}"));
  EXPECT_TRUE(CMlEntities::IsWikiUnavailable("\\dag"));
  // A longer command that merely begins with a listed one must not count, although a listed one is
  // found inside a longer text.
  EXPECT_FALSE(CMlEntities::IsWikiUnavailable("\\dagger"));
}

}  // namespace
