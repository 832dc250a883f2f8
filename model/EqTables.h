// Records of the equation's typesetting tables: style rows, arrowheads and
// symbol-table rows, with the table sizes.
#pragma once

#include <cstdint>

#include "foundation/HUnit.h"
#include "model/SpacingEntry.h"

constexpr int kFontNameSlotBytes = 64;  // a length-prefixed name and its slot
constexpr int kFontSlotCount = 48;      // three size groups of sixteen
constexpr int kFontGroupSize = 16;
constexpr int kRelationRows = 12;
constexpr int kRelationCols = 11;
constexpr int kRelationSwitchRow = 11;  // the last row holds switches, not gaps
constexpr int kArrowPointCount = 5;
constexpr int kSymbolCount = 716;
constexpr int kSumVariantCount = 6;
constexpr int kIntVariantCount = 9;
constexpr int kAlternateFontCount = 8;
constexpr int kLargeOpChoiceCount = 15;
constexpr int kGreekLowerCount = 31;
constexpr int kGreekUpperCount = 25;

using EqFontName = unsigned char[kFontNameSlotBytes];

// Faces of a style row.
constexpr int16_t kRowFacePlain = 0;
constexpr int16_t kRowFaceBold = 1;
constexpr int16_t kRowFaceItalic = 2;
constexpr int16_t kRowFaceBoldItalic = 3;
constexpr int16_t kRowFaceExtraBold = 0x81;
constexpr int16_t kRowFaceExtraBoldItalic = 0x83;

// One row of the style table: font, face, size change and baseline shift.
struct STYLE_TABLE {
  EqFontName m_FontName;
  int16_t m_Face;
  HUnit m_SizeChange;  // percent of the default size
  HUnit m_BaseShift;
  uint8_t m_Spare[2];
};

// A point of an arrowhead polygon, in design units.
struct GLYPH_POINT {
  int32_t x;
  int32_t y;
};

// An arrowhead drawn as a polygon.
struct GLYPH {
  int16_t m_Count;   // number of points (5)
  uint16_t m_Units;  // design units per full size
  int32_t m_Length;  // extent along the shaft
  int32_t m_Height;  // extent across it
  GLYPH_POINT* m_Points;
};

// One row of the symbol table.
struct EQ_SYMBOL {
  uint32_t m_Number;    // the symbol's own number
  const char* m_Name;   // "\alpha", "\sum" ...
  uint16_t m_FontSlot;  // entry of the equation's font table
  uint16_t m_Class;     // spacing class
  uint32_t m_Glyph;     // character code in that font
};

// Spacing classes of symbols.
constexpr uint16_t kClassOrdinary = 0;
constexpr uint16_t kClassBinary = 3;
constexpr uint16_t kClassRelation = 4;
constexpr uint16_t kClassGreek = 9;

// Symbol rows the model names.
constexpr int kRowEqual = 233;
constexpr int kRowMinus = 373;
constexpr int kRowPlus = 502;
constexpr int kRowSum = 609;
constexpr int kRowProd = 515;
