#pragma once
// Everything that decides how an equation is typeset apart from its tree:
// the size, spacing, style and relation tables, the font table, the two
// arrowheads and the four symbol and word switches. The preference window
// edits a copy of it; the four tables go back through the table
// redefinitions (undoable), the rest is written straight into the equation.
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
  // Writes the fonts, arrowheads and switches into `eqn` (the tables are
  // left alone); the glyphs point at the equation's own tables.
  void RestInto(CEqn& eqn) const;
  // The tables as each redefinition replaces them: sizes, styles, spacing
  // with the relation switches.
  bool SameSizes(const EquationLook& other) const;
  bool SameStyles(const EquationLook& other) const;
  bool SameSpacing(const EquationLook& other) const;
  // The four tables alone, and the rest alone (fonts, arrows, switches).
  bool SameTables(const EquationLook& other) const;
  bool SameRest(const EquationLook& other) const;
  bool operator==(const EquationLook& other) const { return SameTables(other) && SameRest(other); }
};
