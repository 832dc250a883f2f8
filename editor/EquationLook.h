#pragma once
// Everything that decides how an equation is typeset apart from its tree:
// the size, spacing, style and relation tables, the font table, the two
// arrowheads and the four symbol and word switches. The preference window
// edits a copy of it and gives it back as one undoable change.
#include "model/CEqn.h"
#include "model/EqTables.h"

struct EquationLook {
  HUnit sizes[kSizeCount];
  HUnit spacings[kSpaceEntryCount];
  STYLE_TABLE styles[kStyleCount] = {};
  int8_t relations[kRelationRows][kRelationCols] = {};
  EqFontName fonts[kFontSlotCount] = {};
  // The glyphs' point pointers are not kept: the points travel beside them.
  GLYPH leftArrow = {};
  GLYPH_POINT leftArrowPoints[kArrowPointCount] = {};
  GLYPH rightArrow = {};
  GLYPH_POINT rightArrowPoints[kArrowPointCount] = {};
  int16_t sumSymbol = 0;
  int16_t integralSymbol = 0;
  int16_t glyphVectorAccents = 0;
  int16_t noUprightVariableForWord = 0;

  static EquationLook Of(const CEqn& eqn);
  // Writes every part into `eqn`; the glyphs point at the equation's own tables.
  void Into(CEqn& eqn) const;
  // The four tables alone, and the rest alone (fonts, arrows, switches).
  bool SameTables(const EquationLook& other) const;
  bool SameRest(const EquationLook& other) const;
  bool operator==(const EquationLook& other) const { return SameTables(other) && SameRest(other); }
};
