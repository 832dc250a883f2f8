#pragma once
// Row layouts of the conversion engine's constant dictionaries. The rows
// themselves are generated at build time from MathMLConvert/tables/data/*.tsv;
// every lookup scans them in row order, so the order of the data is meaningful.

#include <cstdint>
#include <span>

// One row of the symbol table and of the accent, stretchy-shape and
// other-symbol entity tables (the three small tables fill only id, code
// point, preferred flag, entity kind and MathML entity).
struct CMlEntityRow {
  int32_t id;                // symbol code, ACCENT kind or EQVARIABLE number
  const char* name;          // the symbol's own name (symbol table only)
  int32_t codePoint;         // 0 = none
  int32_t preferred;         // 1 = wins the reverse lookups by name and code point
  int32_t entityKind;        // 1 = named under entity style 1, 2 = numeric there
  const char* mathml;        // entity name, "#x..." or "?"
  const char* latex;         // "?" = none
  uint32_t packageBits;      // LaTeX packages providing the command; 0 = plain LaTeX
  uint8_t mathTypeFace;      // 255 = no first MathType form
  uint8_t mathTypePosition;  // 8-bit position in that typeface's font
  uint8_t mathTypeFace2;     // 255 = no second MathType form
  uint8_t mathTypeCodeLow;
  uint8_t mathTypeCodeHigh;
  const char* asciiMath;     // "?" = none
  const char* spoken;        // "?" = none
  const char* wolframAlpha;  // "?" = none
};

// What an integral character or command stands for on import.
struct st_convertintegraldata {
  int32_t kind;      // sign kind (0 integral, 1 contour) or EQVARIABLE number, by signFlag
  int32_t count;     // number of integral signs, 1-3
  uint8_t signFlag;  // 1 = kind is a sign kind
  int32_t codePoint;
  int32_t windowsMinimum;
  int32_t macMinimum;
  const char* latex;
  const char* latex2;  // "?" = none
  const char* asciiMath;
};

// What a big-operator character or command stands for on import.
struct st_convertsumdata {
  int32_t symbol;
  int32_t codePoint;
  int32_t windowsMinimum;
  int32_t macMinimum;
  const char* latex;
  const char* asciiMath;
};

namespace vorne::convert_tables {

// clang-format off
enum class ImportMapKind {
    kUnderLine,
    kOverLine,
    kWideAccent,
    kUnderArrow,
    kOverArrow,
    kLongArrow,
    kOverAccent,
    kRightSuperscriptAccent,
    kLeftSuperscriptAccent,
    kBracesAbove,
    kBracesBelow,
};
// clang-format on

// One row of a version-gated import map: the result holds only from the
// row's minimum version of the target platform on.
struct ImportMapRow {
  int32_t result;  // EQVARIABLE, ACCENT kind or symbol code, by map
  int32_t key;     // code point; 0 in rows that serve only the availability tests
  int32_t windowsMinimum;
  int32_t macMinimum;
};

struct ImportMapEntry {
  ImportMapKind map;
  ImportMapRow row;
};

struct ImportSpaceRow {
  int32_t codePoint;
  int32_t windowsMinimum;
  int32_t macMinimum;
  int32_t spaceKind;
};

struct CharacterMapRow {
  uint16_t codePoint;
  int32_t entityKind;
  const char* mathml;
  const char* latex;
  uint32_t packageBits;
  uint8_t windowsCode;  // code page 1252; 0 = none
  uint8_t macCode;      // Mac OS Roman; 0 = none
  const char* asciiMath;
};

struct StyledLetterRow {
  int32_t codePoint;
  int32_t basicPlaneCode;  // letterlike symbol or private-use code the equation text carries
  const char* mathml;
  int32_t entityKind;
};

struct ReplaceableCharacterRow {
  int32_t codePoint;
  const char* text;
};

struct ReplaceableSymbolRow {
  int32_t symbol;
  const char* text;
};

extern const std::span<const CMlEntityRow> SymbolTable;
extern const std::span<const CMlEntityRow> AccentTable;
extern const std::span<const CMlEntityRow> StretchyTable;
extern const std::span<const CMlEntityRow> OtherSymbolTable;
extern const std::span<const ImportMapEntry> ImportMapTable;
extern const std::span<const ImportSpaceRow> ImportSpaceTable;
extern const std::span<const st_convertintegraldata> ImportIntegralTable;
extern const std::span<const st_convertsumdata> ImportSumTable;
extern const std::span<const CharacterMapRow> CharacterTable;
extern const std::span<const StyledLetterRow> DoubleStruckTable;
extern const std::span<const StyledLetterRow> ScriptTable;
extern const std::span<const StyledLetterRow> FrakturTable;
extern const std::span<const ReplaceableCharacterRow> ReplaceableCharacterTable;
extern const std::span<const ReplaceableSymbolRow> ReplaceableSymbolTable;
extern const std::span<const char* const> FunctionNameTable;
extern const std::span<const char* const> WikiUnavailableTable;

}  // namespace vorne::convert_tables
