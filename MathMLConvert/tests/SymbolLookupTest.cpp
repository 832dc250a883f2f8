#include <gtest/gtest.h>

#include <set>

#include "MathMLConvert/tables/CMlEntities.h"

using vorne::convert_tables::SymbolTable;

namespace {

constexpr int kAlpha = 0;
constexpr int kBbbk = 1;
constexpr int kOmega = 29;
constexpr int kSigma = 41;
constexpr int kBigcap = 84;
constexpr int kCap = 128;
constexpr int kInfty = 227;
constexpr int kTo = 465;
constexpr int kNoSuchSymbol = 999;

TEST(SymbolTable, ShapeOfTheTable) {
  EXPECT_EQ(SymbolTable.size(), 752u);
  std::set<int> codes;
  for (const CMlEntityRow& row : SymbolTable) {
    ASSERT_GE(row.id, 0);
    ASSERT_LE(row.id, 715);
    codes.insert(row.id);
  }
  EXPECT_EQ(codes.size(), 714u);
  EXPECT_EQ(codes.count(710), 0u);
  EXPECT_EQ(codes.count(711), 0u);
}

TEST(SymbolTable, EntityByStyle) {
  struct Case {
    int symbol;
    int style;
    const char* expected;
  };
  // clang-format off
    const Case cases[] = {
        {kAlpha, 0, "#x391"}, {kAlpha, 1, "Alpha"}, {kAlpha, 2, "Alpha"},
        {kBbbk, 1, "#x1d55c"},  {kBbbk, 2, "kopf"},    {kTo, 0, "?"},
        {kTo, 1, "?"},        {kTo, 2, "?"},        {kNoSuchSymbol, 2, "?"},
    };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(CMlEntities::GetSymbolEntity(c.symbol, c.style), c.expected) << c.symbol << " style " << c.style;
}

TEST(SymbolTable, ReverseLookupTakesThePreferredRow) {
  EXPECT_EQ(CMlEntities::GetSymbolId(0x2229u), kCap);
  EXPECT_EQ(CMlEntities::GetSymbolId(std::string("cap")), kCap);
  // The only row with U+22C2 is not preferred and still answers.
  EXPECT_EQ(CMlEntities::GetSymbolId(0x22C2u), kBigcap);
  EXPECT_EQ(CMlEntities::GetSymbolId(std::string("xcap")), kBigcap);
  EXPECT_EQ(CMlEntities::GetSymbolId(0x10FFFFu), -1);
  EXPECT_EQ(CMlEntities::GetSymbolId(std::string("nosuchentity")), -1);
}

TEST(SymbolTable, StretchyShapesAccentsAndOtherSymbols) {
  EXPECT_EQ(CMlEntities::GetVariableEntity(9, 0), "#x27e8");
  EXPECT_EQ(CMlEntities::GetVariableEntity(33, 0), "#x27e6");
  EXPECT_EQ(CMlEntities::GetVariableEntity(9, 2), "lang");
  EXPECT_EQ(CMlEntities::GetVariableId(0x2329u), 9);
  EXPECT_EQ(CMlEntities::GetVariableId(0x27E8u), 9);
  EXPECT_EQ(CMlEntities::GetVariableId(0x1234u), -1);
  // The triple bar has no MathML 2 entity name: even "names always" writes it by number.
  EXPECT_EQ(CMlEntities::GetVariableEntity(57, 2), "#x2980");
  EXPECT_EQ(CMlEntities::GetVariableEntity(57, 1), "#x2980");
  EXPECT_EQ(CMlEntities::GetAccentEntity(2, 1), "macr");
  // The hat and the caron are the spacing marks readers draw at their own size.
  EXPECT_EQ(CMlEntities::GetAccentEntity(12, 0), "#x2c6");
  EXPECT_EQ(CMlEntities::GetAccentEntity(11, 2), "caron");
  EXPECT_EQ(CMlEntities::GetAccentEntity(10, 1), "#x20db");  // kind 2: numeric under style 1
  EXPECT_EQ(CMlEntities::GetAccentEntity(0, 0), "?");
  // The frown accent is the frown character; past the table there is none.
  EXPECT_EQ(CMlEntities::GetAccentEntity(25, 2), "frown");
  EXPECT_EQ(CMlEntities::GetAccentEntity(25, 0), "#x2322");
  EXPECT_EQ(CMlEntities::GetAccentEntity(24, 2), "?");
  EXPECT_EQ(CMlEntities::GetOtherSymbolEntity(0x222Cu, 1), "#x222c");
  EXPECT_EQ(CMlEntities::GetOtherSymbolEntity(0x222Cu, 2), "Int");
  EXPECT_EQ(CMlEntities::GetOtherSymbolEntity(0x41u, 2), "?");
}

TEST(SymbolTable, LatexByPackage) {
  uint32_t bits = 0xDEAD;
  EXPECT_EQ(CMlEntities::GetSymbolLatex(kBigcap, 0, bits), "?");
  EXPECT_EQ(bits, 0u);
  EXPECT_EQ(CMlEntities::GetSymbolLatex(kBbbk, 0, bits), "?");
  EXPECT_EQ(bits, 0x1u);
  EXPECT_EQ(CMlEntities::GetSymbolLatex(kBbbk, 0x1, bits), "\\Bbbk");
  bits = 0xDEAD;
  EXPECT_EQ(CMlEntities::GetSymbolLatex(kNoSuchSymbol, ~0u, bits), "?");
  EXPECT_EQ(bits, 0xDEADu);
  EXPECT_EQ(CMlEntities::GetSymbolIdByLatex("\\infty"), kInfty);
  EXPECT_EQ(CMlEntities::GetSymbolIdByLatex("\\dotsb"), 130);
  EXPECT_EQ(CMlEntities::GetSymbolIdByLatex("\\nosuch"), -1);
}

TEST(SymbolTable, LatexAtPositionNeedsANonLetterAfterTheCommand) {
  struct Case {
    const char* text;
    unsigned start;
    const char* expected;
    unsigned end;
  };
  // clang-format off
    const Case cases[] = {
        {"\\infty x", 0, "\\infty", 6},
        {"a\\in b", 1, "\\in", 4},
        {"\\in", 0, "\\in", 3},  // the end of the text is not a letter
        {"\\inq", 0, "", 0},
        {"x", 5, "", 5},  // a position past the text finds nothing
    };
  // clang-format on
  for (const Case& c : cases) {
    unsigned position = c.start;
    EXPECT_EQ(CMlEntities::GetSymbolIdByLatexPos(c.text, position), c.expected) << c.text;
    EXPECT_EQ(position, c.end) << c.text;
  }
}

TEST(SymbolTable, MathTypeForms) {
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathType(6, 0x57), kOmega);
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathType(5, 0x41), kAlpha);
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathType(6, 0xBB), 60);
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathType(255, 255), -1);
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathTypev3(6, 0x11, 0x22), kSigma);
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathTypev3(5, 0x91, 0x03), kAlpha);
  // A high byte no row holds still matches on typeface and low byte.
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathTypev3(5, 0x91, 0x7F), kAlpha);
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathTypev3(200, 0x91, 0x03), -1);
  // 255 marks "no form" in the table; read from a file it names no symbol.
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathTypev3(255, 0, 0), -1);
}

TEST(SymbolTable, AsciiMathExportUsesTheFirstRowImportAcceptsLaterOnes) {
  // No spelling both AsciiMath readers take as capital alpha: the writer
  // writes the character itself.
  EXPECT_EQ(CMlEntities::GetSymbolAsciiMath(kAlpha), "?");
  std::string matched = "unchanged";
  EXPECT_EQ(CMlEntities::GetSymbolIdByAsciiMath("Alpha+1", matched), kAlpha);
  EXPECT_EQ(matched, "Alpha");
  // Longest match: ">=" rather than ">".
  EXPECT_EQ(CMlEntities::GetSymbolIdByAsciiMath(">= x", matched), 198);
  EXPECT_EQ(matched, ">=");
  EXPECT_EQ(CMlEntities::GetSymbolAsciiMath(kNoSuchSymbol), "?");
  EXPECT_EQ(CMlEntities::GetSymbolWolframAlpha(3), "\\[HumpDownHump]");
  EXPECT_EQ(CMlEntities::GetSymbolWolframAlpha(kNoSuchSymbol), "?");
}

TEST(SymbolTable, SpokenTextAndItsUnnamedForm) {
  EXPECT_EQ(CMlEntities::GetMathSpeechFromSymbol(kSigma, " "), "capital sigma");
  EXPECT_EQ(CMlEntities::GetMathSpeechFromSymbol(kBbbk, " "), "symbol of Bbbk");
  EXPECT_EQ(CMlEntities::GetMathSpeechFromSymbol(kBbbk, "-"), "symbol-of-Bbbk");
  EXPECT_EQ(CMlEntities::GetMathSpeechFromSymbol(kNoSuchSymbol, " "), "?");

  std::string matched;
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathSpeech("symbol of Bbbk plus", matched), kBbbk);
  EXPECT_EQ(matched, "symbol of Bbbk");
  EXPECT_EQ(CMlEntities::GetSymbolIdByMathSpeech("capital sigma squared", matched), kSigma);
  EXPECT_EQ(matched, "capital sigma");
}

TEST(SymbolTable, EveryUnnamedSymbolSpeaksBackToItself) {
  for (const CMlEntityRow& row : SymbolTable) {
    const std::string spoken = CMlEntities::GetMathSpeechFromSymbol(row.id, " ");
    if (spoken.rfind("symbol of ", 0) != 0) continue;
    std::string matched;
    const int id = CMlEntities::GetSymbolIdByMathSpeech(spoken, matched);
    // Names that extend another name (circb and circb_L) resolve to the longest.
    EXPECT_EQ(matched, spoken);
    EXPECT_EQ(CMlEntities::GetMathSpeechFromSymbol(id, " "), spoken);
  }
}

TEST(SymbolTable, GreekSets) {
  EXPECT_TRUE(CMlEntities::IsUpperGreek(kAlpha));
  EXPECT_TRUE(CMlEntities::IsUpperGreek(53));
  EXPECT_FALSE(CMlEntities::IsUpperGreek(57));
  EXPECT_TRUE(CMlEntities::IsLowerGreek(57));
  EXPECT_FALSE(CMlEntities::IsLowerGreek(501));  // varepsilon belongs to neither set
  EXPECT_FALSE(CMlEntities::IsUpperGreek(501));
}

}  // namespace
