// Non-ASCII text characters, styled capital alphabets, replacement tables
// and the two word lists.

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/EntitySpelling.h"
#include "foundation/QxfFormatNumbers.h"
#include "model/FunctionNameStarts.h"

using namespace vorne::convert_tables;

namespace {

// Plain 8-bit codes, private-use letters and LaTeX text characters are only
// written for targets whose equation text can hold them.

bool IsNewerTarget(int platform, int version) {
  return (platform == kPlatformWindows && version >= qxf::kWindowsLetterStylesFrom) ||
         (platform == kPlatformMac && version >= qxf::kMacLetterStylesFrom);
}

const CharacterMapRow* CharacterRow(uint32_t codePoint) {
  for (const CharacterMapRow& row : CharacterTable)
    if (row.codePoint == codePoint) return &row;
  return nullptr;
}

std::string StyledEntity(std::span<const StyledLetterRow> alphabet, char letter, int entityStyle) {
  if (letter < 'A' || letter > 'Z') return kNoText;
  const StyledLetterRow& row = alphabet[static_cast<size_t>(letter - 'A')];
  // Every styled letter has a MathML name, so any style but 0 writes it.
  if (entityStyle == kEntityStyleNumeric) return NumericEntity(static_cast<uint32_t>(row.codePoint));
  return row.mathml;
}

char StyledCharacter(std::span<const StyledLetterRow> alphabet, uint16_t code, int platform, int version) {
  if (!IsNewerTarget(platform, version)) return 0;
  for (size_t index = 0; index < alphabet.size(); ++index)
    if (alphabet[index].basicPlaneCode == code) return static_cast<char>('A' + index);
  return 0;
}

bool ListHolds(std::span<const char* const> list, const std::string& text) {
  for (const char* entry : list)
    if (text == entry) return true;
  return false;
}

}  // namespace

bool CMlEntities::HasUnicodeRow(uint32_t codePoint) { return CharacterRow(codePoint) != nullptr; }

std::string CMlEntities::GetMathMLEntityFromUnicode(uint32_t codePoint, int entityStyle) {
  const CharacterMapRow* row = CharacterRow(codePoint);
  if (row == nullptr) return kNoText;
  return SpellEntity(entityStyle, row->entityKind, row->mathml, codePoint);
}

std::string CMlEntities::GetLatexSymbolFromUnicode(uint32_t codePoint, uint32_t allowedPackages,
                                                   uint32_t& rowPackages) {
  const CharacterMapRow* row = CharacterRow(codePoint);
  if (row == nullptr) return kNoText;
  return LatexWithinPackages(row->latex, row->packageBits, allowedPackages, rowPackages);
}

std::string CMlEntities::GetAsciiMathSymbolFromUnicode(uint32_t codePoint) {
  const CharacterMapRow* row = CharacterRow(codePoint);
  return row != nullptr ? row->asciiMath : kNoText;
}

uint8_t CMlEntities::GetAsciiFromUnicode(uint32_t codePoint, int platform, int version) {
  if (!IsNewerTarget(platform, version)) return 0;
  const CharacterMapRow* row = CharacterRow(codePoint);
  if (row == nullptr) return 0;
  return platform == kPlatformMac ? row->macCode : row->windowsCode;
}

uint16_t CMlEntities::GetUnicodeFromLatex(const std::string& latex, int platform, int version) {
  if (!IsNewerTarget(platform, version)) return 0;
  // Asked of every text command the LaTeX reader meets: looked up by hash,
  // the first row of a name answering as it did along the list.
  static const std::unordered_map<std::string_view, uint16_t> codes = [] {
    std::unordered_map<std::string_view, uint16_t> byName;
    for (const CharacterMapRow& row : CharacterTable)
      if (row.latex != nullptr) byName.emplace(row.latex, row.codePoint);
    return byName;
  }();
  const auto found = codes.find(latex);
  return found == codes.end() ? 0 : found->second;
}

std::string CMlEntities::GetBBEntity(char letter, int entityStyle) {
  return StyledEntity(DoubleStruckTable, letter, entityStyle);
}

std::string CMlEntities::GetCalEntity(char letter, int entityStyle) {
  return StyledEntity(ScriptTable, letter, entityStyle);
}

std::string CMlEntities::GetFrakEntity(char letter, int entityStyle) {
  return StyledEntity(FrakturTable, letter, entityStyle);
}

char CMlEntities::GetBBCharacter(uint16_t code, int platform, int version) {
  return StyledCharacter(DoubleStruckTable, code, platform, version);
}

char CMlEntities::GetCalCharacter(uint16_t code, int platform, int version) {
  return StyledCharacter(ScriptTable, code, platform, version);
}

char CMlEntities::GetFrakCharacter(uint16_t code, int platform, int version) {
  return StyledCharacter(FrakturTable, code, platform, version);
}

std::string CMlEntities::GetReplaceableText(uint32_t codePoint) {
  for (const ReplaceableCharacterRow& row : ReplaceableCharacterTable)
    if (static_cast<uint32_t>(row.codePoint) == codePoint) return row.text;
  return kNoText;
}

std::string CMlEntities::GetLatexReplaceableText(int symbol) {
  for (const ReplaceableSymbolRow& row : ReplaceableSymbolTable)
    if (row.symbol == symbol) return row.text;
  return kNoText;
}

int CMlEntities::GetImportSymbolByLatex(const std::string& text) {
  for (const ReplaceableSymbolRow& row : ReplaceableSymbolTable)
    if (text == row.text) return row.symbol;
  return kNotFound;
}

// The list is constant data, so no one-time construction is needed to make
// the first call safe from several threads.
bool CMlEntities::IsFaceNoneString(std::string_view text) {
  // Asked of every run of letters a LaTeX row ends with: looked up by hash,
  // not along the list, and only for a run as long as some name (most runs
  // are one letter, shorter than every name). A longer run is mostly
  // variables ("xy", "ab"): told apart by its first two bytes, which begin
  // no name, before its hash is made.
  struct FunctionNames {
    std::unordered_set<std::string_view> names{FunctionNameTable.begin(), FunctionNameTable.end()};
    std::size_t shortest = std::min_element(names.begin(), names.end(), ByLength)->size();
    std::size_t longest = std::max_element(names.begin(), names.end(), ByLength)->size();
    // The first two letters of the names, so that a run no name begins
    // with is told without its hash (every name is ASCII and two letters
    // long at least).
    FunctionNameStarts starts = StartsOf(names);
    static bool ByLength(std::string_view a, std::string_view b) { return a.size() < b.size(); }
    static FunctionNameStarts StartsOf(const std::unordered_set<std::string_view>& names) {
      FunctionNameStarts made;
      for (const std::string_view name : names) made.Add(name.data(), name.size());
      return made;
    }
  };
  static const FunctionNames functions;
  if (text.size() < functions.shortest || text.size() > functions.longest) return false;
  return functions.starts.MayBegin(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(text[1])) &&
         functions.names.count(text) != 0;
}

bool CMlEntities::IsWikiUnavailable(const std::string& latex) {
  if (latex.find("\\mbox") != std::string::npos) return true;
  return ListHolds(WikiUnavailableTable, latex);
}
