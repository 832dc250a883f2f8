#pragma once
// The conversion engine's dictionary of symbols, characters and import maps.
// Every operation is a static, read-only search over constant tables (see
// EntityRows.h), linear or through an index made once that keeps the same
// answers; row order decides between several matching rows.
// "Not found" is -1 for ids and "?" for texts unless said otherwise.

#include <cstdint>
#include <string>
#include <string_view>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/tables/EntityRows.h"
#include "MathMLConvert/tables/LatexNameIndex.h"

// The entity style a MathML writer passes: how an entity is spelled.
// clang-format off
enum EntityStyle : int {
    kEntityStyleNumeric = 0,  // numeric references only
    kEntityStyleByKind = 1,   // names where the row's entity kind is 1
    kEntityStyleNames = 2,    // any other value: names always
};
// clang-format on

class CMlEntities {
 public:
  CMlEntities() = delete;

  // --- Symbols and their spellings ---
  static std::string GetSymbolEntity(int symbol, int entityStyle);
  static int GetSymbolId(const std::string& mathmlEntity);
  static int GetSymbolId(uint32_t codePoint);
  // The character the symbol stands for; 0 when it has none.
  static uint32_t GetSymbolCodePoint(int symbol);
  // The symbol as a message names it to the user: its character and code
  // point ("° U+00B0"), else its table name; never its row number.
  static std::string GetSymbolNameForMessage(int symbol);
  // A character as a message names it: the character and its code point.
  static std::string GetCharacterNameForMessage(std::uint32_t codePoint);
  // An accent kind as a message names it: in words ("frown accent"), never
  // by its kind number.
  static std::string GetAccentNameForMessage(int accent);
  // A stretchy shape (an arrow, a fence, a line) as a message names it: in
  // words ("right harpoon up"), never by its kind number.
  static std::string GetVariableNameForMessage(int shape);
  // The relation with a stroke through it (U+2260 for "="), as Unicode
  // composes it with U+0338; 0 for a character without a negated form.
  static uint32_t GetNegatedRelation(uint32_t codePoint);
  static std::string GetSymbolLatex(int symbol, uint32_t allowedPackages, uint32_t& rowPackages);
  static int GetSymbolIdByLatex(const std::string& latex);
  static std::string GetSymbolIdByLatexPos(const std::string& text, unsigned& position);
  // The same name, as a view into the table, with the command at the
  // position read already; empty where no symbol's name stands there.
  static std::string_view SymbolLatexAt(std::string_view text, std::size_t position,
                                        const vorne::latex::LatexCommandKey& key);
  // The index of the symbols' LaTeX names, for a reader that looks a command
  // up in it and in tables of its own at once, and the name of one of its rows.
  static const vorne::latex::LatexNameIndex& SymbolLatexNames();
  static std::string_view SymbolLatexOfRow(std::size_t row);
  static int SymbolIdOfRow(std::size_t row);
  static int GetSymbolIdByMathType(uint8_t typeface, uint8_t fontPosition);
  static int GetSymbolIdByMathTypev3(uint8_t typeface, uint8_t codeLow, uint8_t codeHigh);
  static std::string GetSymbolAsciiMath(int symbol);
  static int GetSymbolIdByAsciiMath(const std::string& text, std::string& matched);
  static std::string GetSymbolWolframAlpha(int symbol);
  static std::string GetMathSpeechFromSymbol(int symbol, const std::string& separator);
  static int GetSymbolIdByMathSpeech(const std::string& text, std::string& matched);
  static std::string GetVariableEntity(int variable, int entityStyle);
  static int GetVariableId(uint32_t codePoint);
  // The character of a stretchy shape (the current one of two); 0 when none.
  static uint32_t GetVariableCodePoint(int variable);
  static std::string GetAccentEntity(int accent, int entityStyle);
  // The character an accent kind is written as; 0 when it has none.
  static uint32_t GetAccentCodePoint(int accent);
  static std::string GetOtherSymbolEntity(uint32_t codePoint, int entityStyle);
  static bool IsUpperGreek(int symbol);
  static bool IsLowerGreek(int symbol);

  // --- Version-gated import maps ---
  static int GetVariableImportUnderId(uint32_t codePoint, int platform, int version);
  static int GetVariableImportOverId(uint32_t codePoint, int platform, int version);
  static int GetSymbolImportWideId(uint32_t codePoint, int platform, int version);
  static int GetVariableImportUnderArrowId(uint32_t codePoint, int platform, int version);
  static int GetVariableImportOverArrowId(uint32_t codePoint, int platform, int version);
  static int GetVariableImportUnderLongArrowId(uint32_t codePoint, int platform, int version);
  static int GetVariableImportOverLongArrowId(uint32_t codePoint, int platform, int version);
  static int GetVariableImportUnderOverLongArrowId(uint32_t codePoint, int platform, int version);
  static int GetAccentImportOverId(uint32_t codePoint, int platform, int version);
  static int GetAccentImportRightSupId(uint32_t codePoint, int platform, int version);
  static int GetAccentImportLeftSupId(uint32_t codePoint, int platform, int version);
  static bool GetImportSpaceData(uint32_t codePoint, int platform, int version, int& spaceKind);
  static bool GetImportIntegralData(uint32_t codePoint, int platform, int version, st_convertintegraldata& data);
  static bool GetImportIntegralDataByLatex(const std::string& latex, int platform, int version,
                                           st_convertintegraldata& data);
  static bool GetImportIntegralDataByAsciiMath(const std::string& text, int platform, int version,
                                               st_convertintegraldata& data);
  static bool GetImportSumData(uint32_t codePoint, int platform, int version, st_convertsumdata& data);
  static bool GetImportSumDataByLatex(const std::string& latex, int platform, int version, st_convertsumdata& data);
  static bool GetImportSumDataByAsciiMath(const std::string& text, int platform, int version, st_convertsumdata& data);
  static bool CanImportIntegralData(int kind, int count, int platform, int version);
  static bool CanImportVariableOverData(int variable, int platform, int version);
  static bool CanImportVariableUnderArrow(int variable, int platform, int version);
  static bool CanImportVariableOverArrow(int variable, int platform, int version);
  static bool CanImportVariableOverLongArrow(int variable, int platform, int version);
  static bool CanImportVariableUnderOverLongArrow(int variable, int platform, int version);
  static bool CanImportVariableUpperLowerHorizontalOverData(int variable, int platform, int version);
  static bool CanImportVariableUpperLowerHorizontalUnderData(int variable, int platform, int version);

  // --- Character maps and word lists ---
  // Whether the Unicode map has a row for the character at all.
  static bool HasUnicodeRow(uint32_t codePoint);
  static std::string GetMathMLEntityFromUnicode(uint32_t codePoint, int entityStyle);
  static std::string GetLatexSymbolFromUnicode(uint32_t codePoint, uint32_t allowedPackages, uint32_t& rowPackages);
  static std::string GetAsciiMathSymbolFromUnicode(uint32_t codePoint);
  static uint8_t GetAsciiFromUnicode(uint32_t codePoint, int platform, int version);
  static uint16_t GetUnicodeFromLatex(const std::string& latex, int platform, int version);
  static std::string GetBBEntity(char letter, int entityStyle);
  static std::string GetCalEntity(char letter, int entityStyle);
  static std::string GetFrakEntity(char letter, int entityStyle);
  static char GetBBCharacter(uint16_t code, int platform, int version);
  static char GetCalCharacter(uint16_t code, int platform, int version);
  static char GetFrakCharacter(uint16_t code, int platform, int version);
  static std::string GetReplaceableText(uint32_t codePoint);
  static std::string GetLatexReplaceableText(int symbol);
  static int GetImportSymbolByLatex(const std::string& text);
  static bool IsFaceNoneString(std::string_view text);
  static bool IsWikiUnavailable(const std::string& latex);
};
