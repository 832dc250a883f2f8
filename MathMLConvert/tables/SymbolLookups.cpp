// Lookups over the symbol table and the accent, stretchy-shape and
// other-symbol entity tables.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/EntitySpelling.h"
#include "MathMLConvert/tables/LatexNameIndex.h"
#include "MathMLConvert/tables/LongestPrefixIndex.h"
#include "platform/text/Utf8.h"

using namespace vorne::convert_tables;

namespace {

// MathType data of one typeface/character pair is read as another: older
// MathType files put capital Omega and capital Sigma in the symbol typeface.
constexpr uint8_t kMathTypeSymbolFace = 6;
constexpr uint8_t kMathTypeUpperGreekFace = 5;
constexpr uint8_t kMathTypeOmegaPosition = 0x57;
constexpr uint16_t kMathTypeSummationCode = 0x2211;
constexpr uint8_t kMathTypeSigmaLow = 0xA3;
constexpr uint8_t kMathTypeSigmaHigh = 0x00;
// 255 in a typeface column marks a row without that MathType form.
constexpr uint8_t kNoMathTypeForm = 255;

constexpr std::array<int, 24> kUpperGreekSymbols = {0,  2,  5,  7,  10, 11, 14, 16, 18, 19, 27, 28,
                                                    29, 30, 32, 33, 34, 36, 41, 44, 45, 48, 52, 53};
constexpr std::array<int, 24> kLowerGreekSymbols = {57,  81,  133, 163, 183, 189, 197, 233, 239, 240, 294, 339,
                                                    347, 348, 375, 376, 391, 400, 418, 458, 460, 498, 528, 530};

// The Greek letters as sets, one bit per symbol number below the largest
// one's: every symbol a reader makes is asked about, and a list search
// costs two dozen comparisons each time.
constexpr std::size_t kGreekSymbolBound =
    std::max(*std::max_element(kUpperGreekSymbols.begin(), kUpperGreekSymbols.end()),
             *std::max_element(kLowerGreekSymbols.begin(), kLowerGreekSymbols.end())) +
    1;
using GreekSymbolSet = std::array<bool, kGreekSymbolBound>;
constexpr GreekSymbolSet GreekSetOf(const std::array<int, 24>& symbols) {
  GreekSymbolSet set{};
  for (const int symbol : symbols) set[static_cast<std::size_t>(symbol)] = true;
  return set;
}
constexpr GreekSymbolSet kUpperGreekSet = GreekSetOf(kUpperGreekSymbols);
constexpr GreekSymbolSet kLowerGreekSet = GreekSetOf(kLowerGreekSymbols);

bool InGreekSet(const GreekSymbolSet& set, int symbol) {
  return symbol >= 0 && static_cast<std::size_t>(symbol) < set.size() && set[static_cast<std::size_t>(symbol)];
}

const CMlEntityRow* FirstRow(std::span<const CMlEntityRow> table, int id) {
  for (const CMlEntityRow& row : table)
    if (row.id == id) return &row;
  return nullptr;
}

// The symbol table's first row of a symbol code, from an index made once:
// the export looks a row up for every symbol it writes. Codes the index
// does not cover are looked for row by row.
const CMlEntityRow* FirstSymbolRow(int symbol) {
  // Symbol codes run from 0 to a little over 700; a code beyond this bound
  // would only leave its row to the row-by-row search.
  constexpr std::size_t kIndexedSymbolCodes = 4096;
  static const std::vector<const CMlEntityRow*> index = [] {
    std::vector<const CMlEntityRow*> rows;
    for (const CMlEntityRow& row : SymbolTable) {
      if (row.id < 0 || static_cast<std::size_t>(row.id) >= kIndexedSymbolCodes) continue;
      const auto at = static_cast<std::size_t>(row.id);
      if (at >= rows.size()) rows.resize(at + 1, nullptr);
      if (rows[at] == nullptr) rows[at] = &row;
    }
    return rows;
  }();
  if (symbol < 0 || static_cast<std::size_t>(symbol) >= kIndexedSymbolCodes) return FirstRow(SymbolTable, symbol);
  return static_cast<std::size_t>(symbol) < index.size() ? index[static_cast<std::size_t>(symbol)] : nullptr;
}

const CMlEntityRow* LastRow(std::span<const CMlEntityRow> table, int id) {
  const CMlEntityRow* found = nullptr;
  for (const CMlEntityRow& row : table)
    if (row.id == id) found = &row;
  return found;
}

// The first matching preferred row, or else the last matching row.
template <typename Matches>
int PreferredMatch(Matches matches) {
  int candidate = kNotFound;
  for (const CMlEntityRow& row : SymbolTable) {
    if (!matches(row)) continue;
    candidate = row.id;
    if (row.preferred == 1) break;
  }
  return candidate;
}

bool StartsWithPrefix(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string EntityOf(const CMlEntityRow* row, int entityStyle) {
  if (row == nullptr) return kNoText;
  return SpellEntity(entityStyle, row->entityKind, row->mathml, static_cast<uint32_t>(row->codePoint));
}

}  // namespace

uint32_t CMlEntities::GetSymbolCodePoint(int symbol) {
  const CMlEntityRow* row = FirstSymbolRow(symbol);
  return row == nullptr || row->codePoint <= 0 ? 0 : static_cast<uint32_t>(row->codePoint);
}

std::string CMlEntities::GetSymbolNameForMessage(int symbol) {
  const CMlEntityRow* row = FirstSymbolRow(symbol);
  if (row == nullptr) return "an unknown symbol";
  if (row->codePoint <= 0) return std::string("\\") + row->name;
  return GetCharacterNameForMessage(static_cast<std::uint32_t>(row->codePoint));
}

std::string CMlEntities::GetCharacterNameForMessage(std::uint32_t codePoint) {
  char number[16];
  std::snprintf(number, sizeof number, " U+%04X", static_cast<unsigned>(codePoint));
  // A number that names no character, or a control character, is shown by
  // its code point alone.
  constexpr std::uint32_t kFirstPrintable = 0x20, kDelete = 0x7F, kLastC1Control = 0x9F;
  const bool printable = vorne::IsCharacterCodePoint(codePoint) && codePoint >= kFirstPrintable &&
                         (codePoint < kDelete || codePoint > kLastC1Control);
  if (!printable) return number + 1;
  std::string name;
  vorne::AppendUtf8(name, static_cast<char32_t>(codePoint));
  return name + number;
}

std::string CMlEntities::GetAccentNameForMessage(int accent) {
  // What each accent kind looks like, by kind, in words a user knows it by.
  static constexpr const char* kAccentNames[] = {
      "slash",
      "mid-height bar",
      "bar",
      "right arrow",
      "tilde",
      "prime",
      "double prime",
      "triple prime",
      "dot",
      "two dots",
      "three dots",
      "check",
      "hat",
      "breve",
      "acute",
      "grave",
      "reversed prime",
      "backslash",
      "cross",
      "double acute",
      "ring",
      "degree sign",
      "two bars",
      "vertical bar",
      "two vertical bars",
      "frown",
      "left-right arrow",
      "right arrow",
      "right harpoon",
      "left harpoon",
  };
  if (accent < 0 || static_cast<std::size_t>(accent) >= std::size(kAccentNames)) return "an unknown accent";
  return std::string(kAccentNames[accent]) + " accent";
}

std::string CMlEntities::GetVariableNameForMessage(int shape) {
  // What each stretchy shape looks like, by shape, in words.
  // clang-format off
  static constexpr const char* kShapeNames[] = {
      "radical sign", "integral sign", "contour integral sign", "left parenthesis", "right parenthesis",
      "left bracket", "right bracket", "left brace", "right brace", "left angle bracket",
      "right angle bracket", "left floor", "right floor", "left ceiling", "right ceiling",
      "brace above", "brace below", "bracket above", "bracket below", "parenthesis above",
      "parenthesis below", "slash", "vertical line", "horizontal line", "vertical double line",
      "horizontal double line", "up arrow", "down arrow", "up-down arrow", "left arrow",
      "right arrow", "left-right arrow", "division sign", "left double bracket", "right double bracket",
      "right division sign", "backslash", "cross", "box", "left open bracket",
      "right open bracket", "tilde above", "hat above", "contour integral with a right arrow",
      "contour integral with a left arrow",
      "short right arrow over a long left arrow", "long right arrow over a short left arrow",
      "right arrow over a left arrow", "short right harpoon over a long left harpoon",
      "long right harpoon over a short left harpoon", "right harpoon over a left harpoon",
      "left harpoon up", "left harpoon down", "right harpoon up", "right harpoon down",
      "fixed long division sign", "long division sign", "vertical triple line", "horizontal triple line",
      "invisible horizontal line", "falling diagonal line", "rising diagonal line", "right radical sign",
      "upper left corner", "upper right corner", "lower left corner", "lower right corner",
      "upper left and lower left corners", "upper right and lower right corners", "double bracket below",
      "double bracket above", "open bracket below", "open bracket above", "angle below", "angle above",
      "triangle below", "triangle above", "arc below", "arc above", "oval", "rectangle", "dotted line",
      "square-dotted line", "right arrow up", "right arrow down", "left arrow up", "left arrow down",
      "left-right arrow up", "left-right arrow down", "bracket line below", "bracket line above",
      "bracket line", "centred bracket line", "wavy line", "diamond line",
  };
  // clang-format on
  if (shape < 0 || static_cast<std::size_t>(shape) >= std::size(kShapeNames)) return "an unknown shape";
  return kShapeNames[shape];
}

uint32_t CMlEntities::GetNegatedRelation(uint32_t codePoint) {
  struct Negation {
    uint32_t relation;
    uint32_t negated;
  };
  // The canonical compositions of a character with U+0338 COMBINING LONG
  // SOLIDUS OVERLAY, and the arrows and signs negated alike.
  // clang-format off
  static constexpr Negation kNegations[] = {
      {'=', 0x2260},    {'<', 0x226E},    {'>', 0x226F},    {0x2264, 0x2270}, {0x2265, 0x2271}, {0x2208, 0x2209},
      {0x220B, 0x220C}, {0x2282, 0x2284}, {0x2283, 0x2285}, {0x2286, 0x2288}, {0x2287, 0x2289}, {0x2261, 0x2262},
      {0x223C, 0x2241}, {0x2243, 0x2244}, {0x2245, 0x2247}, {0x2248, 0x2249}, {0x224D, 0x226D}, {0x2223, 0x2224},
      {0x2225, 0x2226}, {0x227A, 0x2280}, {0x227B, 0x2281}, {0x227C, 0x22E0}, {0x227D, 0x22E1}, {0x2291, 0x22E2},
      {0x2292, 0x22E3}, {0x22A2, 0x22AC}, {0x22A8, 0x22AD}, {0x22A9, 0x22AE}, {0x22AB, 0x22AF}, {0x22B2, 0x22EA},
      {0x22B3, 0x22EB}, {0x22B4, 0x22EC}, {0x22B5, 0x22ED}, {0x2192, 0x219B}, {0x2190, 0x219A}, {0x2194, 0x21AE},
      {0x21D2, 0x21CF}, {0x21D0, 0x21CD}, {0x21D4, 0x21CE}, {0x2203, 0x2204}, {0x2272, 0x2274}, {0x2273, 0x2275},
      {0x2276, 0x2278}, {0x2277, 0x2279},
  };
  // clang-format on
  for (const Negation& row : kNegations)
    if (row.relation == codePoint) return row.negated;
  return 0;
}

std::string CMlEntities::GetSymbolEntity(int symbol, int entityStyle) {
  return EntityOf(FirstSymbolRow(symbol), entityStyle);
}

// The later of two rows of a shape carries the current code point (the
// mathematical angle and white square brackets rather than the CJK ones).
std::string CMlEntities::GetVariableEntity(int variable, int entityStyle) {
  return EntityOf(LastRow(StretchyTable, variable), entityStyle);
}

uint32_t CMlEntities::GetVariableCodePoint(int variable) {
  const CMlEntityRow* row = LastRow(StretchyTable, variable);
  return row != nullptr ? static_cast<uint32_t>(row->codePoint) : 0;
}

std::string CMlEntities::GetAccentEntity(int accent, int entityStyle) {
  return EntityOf(FirstRow(AccentTable, accent), entityStyle);
}

uint32_t CMlEntities::GetAccentCodePoint(int accent) {
  const CMlEntityRow* row = FirstRow(AccentTable, accent);
  return row == nullptr ? 0 : static_cast<uint32_t>(row->codePoint);
}

std::string CMlEntities::GetOtherSymbolEntity(uint32_t codePoint, int entityStyle) {
  for (const CMlEntityRow& row : OtherSymbolTable)
    if (static_cast<uint32_t>(row.codePoint) == codePoint)
      return SpellEntity(entityStyle, row.entityKind, row.mathml, codePoint);
  return kNoText;
}

int CMlEntities::GetSymbolId(const std::string& mathmlEntity) {
  return PreferredMatch([&](const CMlEntityRow& row) { return mathmlEntity == row.mathml; });
}

int CMlEntities::GetSymbolId(uint32_t codePoint) {
  return PreferredMatch([&](const CMlEntityRow& row) { return static_cast<uint32_t>(row.codePoint) == codePoint; });
}

int CMlEntities::GetVariableId(uint32_t codePoint) {
  for (const CMlEntityRow& row : StretchyTable)
    if (static_cast<uint32_t>(row.codePoint) == codePoint) return row.id;
  return kNotFound;
}

std::string CMlEntities::GetSymbolLatex(int symbol, uint32_t allowedPackages, uint32_t& rowPackages) {
  const CMlEntityRow* row = FirstSymbolRow(symbol);
  if (row == nullptr) return kNoText;
  return LatexWithinPackages(row->latex, row->packageBits, allowedPackages, rowPackages);
}

namespace {

// The symbol table's LaTeX names; a command counts only where no letter
// follows it, so "\in" does not match the start of "\infty".
const vorne::latex::LatexNameIndex& SymbolLatexIndex() {
  static const vorne::latex::LatexNameIndex index = [] {
    std::vector<const char*> names;
    names.reserve(SymbolTable.size());
    for (const CMlEntityRow& row : SymbolTable) names.push_back(row.latex);
    return vorne::latex::LatexNameIndex(names, vorne::latex::LatexNameBoundary::kAlways);
  }();
  return index;
}

}  // namespace

int CMlEntities::GetSymbolIdByLatex(const std::string& latex) {
  const std::size_t row = SymbolLatexIndex().FirstNamed(latex);
  return row == vorne::latex::LatexNameIndex::kNotFound ? kNotFound : SymbolTable[row].id;
}

// Table order, not length, decides.
std::string CMlEntities::GetSymbolIdByLatexPos(const std::string& text, unsigned& position) {
  const std::string_view name =
      SymbolLatexAt(text, position, vorne::latex::LatexNameIndex::CommandKeyAt(text, position));
  position += static_cast<unsigned>(name.size());
  return std::string(name);
}

const vorne::latex::LatexNameIndex& CMlEntities::SymbolLatexNames() { return SymbolLatexIndex(); }

std::string_view CMlEntities::SymbolLatexOfRow(std::size_t row) { return SymbolTable[row].latex; }

int CMlEntities::SymbolIdOfRow(std::size_t row) { return SymbolTable[row].id; }

std::string_view CMlEntities::SymbolLatexAt(std::string_view text, std::size_t position,
                                            const vorne::latex::LatexCommandKey& key) {
  const std::size_t row = SymbolLatexIndex().FirstAt(text, position, key);
  if (row == vorne::latex::LatexNameIndex::kNotFound) return {};
  return SymbolTable[row].latex;
}

int CMlEntities::GetSymbolIdByMathType(uint8_t typeface, uint8_t fontPosition) {
  if (typeface == kMathTypeSymbolFace && fontPosition == kMathTypeOmegaPosition) typeface = kMathTypeUpperGreekFace;
  if (typeface == kNoMathTypeForm) return kNotFound;  // would otherwise match every row that has no MathType form
  for (const CMlEntityRow& row : SymbolTable)
    if (row.mathTypeFace == typeface && row.mathTypePosition == fontPosition) return row.id;
  return kNotFound;
}

int CMlEntities::GetSymbolIdByMathTypev3(uint8_t typeface, uint8_t codeLow, uint8_t codeHigh) {
  if (typeface == kMathTypeSymbolFace && codeLow == (kMathTypeSummationCode & 0xFF) &&
      codeHigh == (kMathTypeSummationCode >> 8)) {
    typeface = kMathTypeUpperGreekFace;
    codeLow = kMathTypeSigmaLow;
    codeHigh = kMathTypeSigmaHigh;
  }
  if (typeface == kNoMathTypeForm) return kNotFound;
  for (const CMlEntityRow& row : SymbolTable)
    if (row.mathTypeFace2 == typeface && row.mathTypeCodeLow == codeLow && row.mathTypeCodeHigh == codeHigh)
      return row.id;
  // Older files disagree on the high byte; the typeface and low byte still identify the symbol.
  for (const CMlEntityRow& row : SymbolTable)
    if (row.mathTypeFace2 == typeface && row.mathTypeCodeLow == codeLow) return row.id;
  return kNotFound;
}

std::string CMlEntities::GetSymbolAsciiMath(int symbol) {
  const CMlEntityRow* row = FirstSymbolRow(symbol);
  return row != nullptr ? row->asciiMath : kNoText;
}

std::string CMlEntities::GetSymbolWolframAlpha(int symbol) {
  const CMlEntityRow* row = FirstSymbolRow(symbol);
  return row != nullptr ? row->wolframAlpha : kNoText;
}

namespace {

// The symbol table's AsciiMath spellings, made once: the tokenizer asks at
// every token.
const LongestPrefixIndex& SymbolAsciiMathIndex() {
  static const LongestPrefixIndex index = [] {
    std::vector<const char*> names;
    names.reserve(SymbolTable.size());
    // "?" marks a symbol without a spelling: a question mark in the text is
    // a character, not the first such symbol.
    for (const CMlEntityRow& row : SymbolTable)
      names.push_back(std::strcmp(row.asciiMath, kNoText) == 0 ? nullptr : row.asciiMath);
    return LongestPrefixIndex(names);
  }();
  return index;
}

}  // namespace

int CMlEntities::GetSymbolIdByAsciiMath(const std::string& text, std::string& matched) {
  const std::size_t row = SymbolAsciiMathIndex().LongestAtStart(text);
  if (row == LongestPrefixIndex::kNotFound) return kNotFound;
  matched = SymbolTable[row].asciiMath;
  return SymbolTable[row].id;
}

namespace {

const char* const kUnnamedSymbolPrefix = "symbol of ";

// The symbol table's names, for the unnamed symbols' spoken form, and its
// spoken words, "?" (no words) taking no part: made once, as the spoken-text
// reader asks at every word.
const LongestPrefixIndex& SymbolNameIndex() {
  static const LongestPrefixIndex index = [] {
    std::vector<const char*> names;
    names.reserve(SymbolTable.size());
    for (const CMlEntityRow& row : SymbolTable) names.push_back(row.name);
    return LongestPrefixIndex(names);
  }();
  return index;
}

const LongestPrefixIndex& SymbolSpokenIndex() {
  static const LongestPrefixIndex index = [] {
    std::vector<const char*> words;
    words.reserve(SymbolTable.size());
    for (const CMlEntityRow& row : SymbolTable)
      words.push_back(std::strcmp(row.spoken, kNoText) == 0 ? nullptr : row.spoken);
    return LongestPrefixIndex(words);
  }();
  return index;
}

}  // namespace

std::string CMlEntities::GetMathSpeechFromSymbol(int symbol, const std::string& separator) {
  const CMlEntityRow* row = FirstSymbolRow(symbol);
  if (row == nullptr) return kNoText;
  if (std::strcmp(row->spoken, kNoText) != 0) return row->spoken;
  return "symbol" + separator + "of" + separator + row->name;
}

// Symbols without a reading are spoken as "symbol of <name>"; that form is
// recognised again here (in its blank-separated spelling only).
int CMlEntities::GetSymbolIdByMathSpeech(const std::string& text, std::string& matched) {
  if (StartsWithPrefix(text, kUnnamedSymbolPrefix)) {
    const std::string_view rest = std::string_view(text).substr(std::strlen(kUnnamedSymbolPrefix));
    const std::size_t row = SymbolNameIndex().LongestAtStart(rest);
    if (row == LongestPrefixIndex::kNotFound) return kNotFound;
    matched = std::string(kUnnamedSymbolPrefix) + SymbolTable[row].name;
    return SymbolTable[row].id;
  }
  // "?" marks a symbol without spoken words: a question mark in the text is
  // a character, not the first such symbol.
  const std::size_t row = SymbolSpokenIndex().LongestAtStart(text);
  if (row == LongestPrefixIndex::kNotFound) return kNotFound;
  matched = SymbolTable[row].spoken;
  return SymbolTable[row].id;
}

bool CMlEntities::IsUpperGreek(int symbol) { return InGreekSet(kUpperGreekSet, symbol); }

bool CMlEntities::IsLowerGreek(int symbol) { return InGreekSet(kLowerGreekSet, symbol); }
