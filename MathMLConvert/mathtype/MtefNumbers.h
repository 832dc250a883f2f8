#pragma once
// Numbers of MathType's equation format (MTEF) as the importer reads them:
// record tags, option bits, typefaces, and the symbols the importer names.
#include <cstddef>
#include <cstdint>

#include "MathMLConvert/tables/SymbolIds.h"

// Record tags; in version 3 the low four bits of the tag byte.
// clang-format off
enum MtefRecordTag : int {
  kMtefEnd = 0,
  kMtefLine = 1,
  kMtefChar = 2,
  kMtefTemplate = 3,
  kMtefPile = 4,
  kMtefMatrix = 5,
  kMtefEmbell = 6,
  kMtefRuler = 7,
  kMtefFontStyleDef = 8,  // version 3: FONT
  kMtefSize = 9,
  kMtefFull = 10,
  kMtefSub = 11,
  kMtefSub2 = 12,
  kMtefSym = 13,
  kMtefSubSym = 14,
  kMtefColor = 15,  // version 3: no record of that type
  kMtefColorDef = 16,
  kMtefFontDef = 17,
  kMtefEqnPrefs = 18,
  kMtefEncodingDef = 19,
  kMtefFirstFutureTag = 100,  // version 5: 100 and up carry their own length
};
// clang-format on

// Option bits of version 5 records (a byte after the tag) and of version 3
// records (the high half of the tag, shifted down).
inline constexpr int kMtefOptionNudge = 0x08;
inline constexpr int kMtefOptionRuler = 0x02;           // LINE, PILE
inline constexpr int kMtefOptionLineSpacing = 0x04;     // LINE
inline constexpr int kMtefOptionNullLine = 0x01;        // LINE, when the options are exactly this
inline constexpr int kMtefOptionCharEmbell = 0x01;      // version 5 CHAR
inline constexpr int kMtefOptionCharPosition8 = 0x04;   // version 5 CHAR: an 8-bit font position follows
inline constexpr int kMtefOptionCharPosition16 = 0x10;  // version 5 CHAR: a 16-bit font position follows
inline constexpr int kMtefOptionCharNoCode = 0x20;      // version 5 CHAR: no character code
inline constexpr int kMtefOptionV3CharEmbell = 0x02;    // version 3 CHAR
inline constexpr int kMtefOptionV3CharAuto = 0x01;      // version 3 CHAR: automatic style

// Typefaces, as the typeface byte holds them less 128.
// clang-format off
enum MtefTypeface : int {
  kMtefFaceText = 1,
  kMtefFaceFunction = 2,
  kMtefFaceVariable = 3,
  kMtefFaceLowerGreek = 4,
  kMtefFaceUpperGreek = 5,
  kMtefFaceSymbol = 6,
  kMtefFaceVector = 7,
  kMtefFaceNumber = 8,
  kMtefFaceUser1 = 9,
  kMtefFaceUser2 = 10,
  kMtefFaceExtra = 11,
  kMtefFaceNone = 12,       // version 3: nothing is made
  kMtefFaceUnicode = 22,    // version 3: a Unicode character in the code byte
  kMtefFaceMarker = 23,
  kMtefFaceSpace = 24,
};
// clang-format on
inline constexpr int kMtefTypefaceBias = 128;

// Embellishment types with a construct of their own, and the range.
inline constexpr int kMtefFirstEmbell = 2;
inline constexpr int kMtefLastEmbell = 37;

// Largest application key of a version 5 header, its zero byte included,
// and largest font or encoding name.
inline constexpr int kMtefMaxKeyBytes = 2048;
inline constexpr int kMtefMaxNameBytes = 2047;
// Version 3 font names are kept to this many characters.
inline constexpr std::size_t kMtefV3FontNameChars = 250;
// Rows and columns of a matrix stay below this.
inline constexpr int kMtefMatrixLimit = 32;
// Kinds of a matrix's partition line (two bits each).
inline constexpr int kMtefPartitionNone = 0;
inline constexpr int kMtefPartitionSolid = 1;  // 2 is dashed, 3 dotted
// Version 5 and version 3 template selectors stay below these.
inline constexpr int kMtefV5SelectorCount = 38;
inline constexpr int kMtefV3SelectorCount = 49;
// Version 3 variations 11 to 127 are refused.
inline constexpr int kMtefV3VariationLimit = 11;
// EQN_PREFS: the style array always has this many entries, and a dimension
// has at most this many value nibbles.
inline constexpr int kMtefPrefsStyleCount = 12;
inline constexpr int kMtefMaxDimensionNibbles = 64;

// Symbol ids of the engine's symbol table the importer names (beside the
// large operators the symbol ids shared with the writers name).
// clang-format off
enum MtefImportSymbol : int {
  kSymbolBigCap = 84,
  kSymbolBigCup = 86,
  kSymbolDagger = 154,
  kSymbolSubset = 437,
};
// clang-format on

// QXF integral sign kinds.
// A character without a style of its own.
constexpr int kQxfStyleUnset = -1;
