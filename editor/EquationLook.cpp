#include "editor/EquationLook.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

GLYPH WithoutPoints(GLYPH glyph) {
  glyph.m_Points = nullptr;
  return glyph;
}

bool SameGlyph(const GLYPH& a, const GLYPH& b) {
  return a.m_Count == b.m_Count && a.m_Units == b.m_Units && a.m_Length == b.m_Length && a.m_Height == b.m_Height;
}

bool SamePoints(const GLYPH_POINT* a, const GLYPH_POINT* b) {
  return std::equal(a, a + kArrowPointCount, b,
                    [](const GLYPH_POINT& p, const GLYPH_POINT& q) { return p.x == q.x && p.y == q.y; });
}

bool SameUnits(const HUnit* a, const HUnit* b, int count) {
  return std::equal(a, a + count, b,
                    [](const HUnit& p, const HUnit& q) { return p.m_Unit == q.m_Unit && p.m_Value == q.m_Value; });
}

}  // namespace

EquationLook EquationLook::Of(const CEqn& eqn) {
  EquationLook look;
  std::copy(std::begin(eqn.m_EqDefineSizeTbl), std::end(eqn.m_EqDefineSizeTbl), look.sizes);
  std::copy(std::begin(eqn.m_EqDefineSpaceTbl), std::end(eqn.m_EqDefineSpaceTbl), look.spacings);
  std::memcpy(look.styles, eqn.m_EqDefineStyleTbl, sizeof look.styles);
  std::memcpy(look.relations, eqn.m_EqRelationTbl, sizeof look.relations);
  std::memcpy(look.fonts, eqn.m_EqFontTbl, sizeof look.fonts);
  look.leftArrow = WithoutPoints(eqn.m_LeftArrowGlyph);
  std::copy(std::begin(eqn.m_LeftArrowGlyphTbl), std::end(eqn.m_LeftArrowGlyphTbl), look.leftArrowPoints);
  look.rightArrow = WithoutPoints(eqn.m_RightArrowGlyph);
  std::copy(std::begin(eqn.m_RightArrowGlyphTbl), std::end(eqn.m_RightArrowGlyphTbl), look.rightArrowPoints);
  look.sumSymbol = eqn.m_SumSymbolIdx;
  look.integralSymbol = eqn.m_IntSymbolIdx;
  look.glyphVectorAccents = eqn.m_UseGlyphVectorAccent;
  look.noUprightVariableForWord = eqn.m_noUCVariableForWord;
  return look;
}

void EquationLook::RestInto(CEqn& eqn) const {
  std::memcpy(eqn.m_EqFontTbl, fonts, sizeof fonts);
  eqn.m_LeftArrowGlyph = leftArrow;
  std::copy(std::begin(leftArrowPoints), std::end(leftArrowPoints), eqn.m_LeftArrowGlyphTbl);
  eqn.m_LeftArrowGlyph.m_Points = eqn.m_LeftArrowGlyphTbl;
  eqn.m_RightArrowGlyph = rightArrow;
  std::copy(std::begin(rightArrowPoints), std::end(rightArrowPoints), eqn.m_RightArrowGlyphTbl);
  eqn.m_RightArrowGlyph.m_Points = eqn.m_RightArrowGlyphTbl;
  eqn.m_SumSymbolIdx = sumSymbol;
  eqn.m_IntSymbolIdx = integralSymbol;
  eqn.m_UseGlyphVectorAccent = glyphVectorAccents;
  eqn.m_noUCVariableForWord = noUprightVariableForWord;
  // The up and down heads are made from the left and right ones.
  eqn.eq_prepareUpDownArrows();
}

bool EquationLook::SameSizes(const EquationLook& other) const { return SameUnits(sizes, other.sizes, kSizeCount); }

bool EquationLook::SameStyles(const EquationLook& other) const {
  return std::memcmp(styles, other.styles, sizeof styles) == 0;
}

bool EquationLook::SameSpacing(const EquationLook& other) const {
  return SameUnits(spacings, other.spacings, kSpaceEntryCount) &&
         std::memcmp(relations, other.relations, sizeof relations) == 0;
}

bool EquationLook::SameTables(const EquationLook& other) const {
  return SameSizes(other) && SameStyles(other) && SameSpacing(other);
}

bool EquationLook::SameRest(const EquationLook& other) const {
  return std::memcmp(fonts, other.fonts, sizeof fonts) == 0 && SameGlyph(leftArrow, other.leftArrow) &&
         SamePoints(leftArrowPoints, other.leftArrowPoints) && SameGlyph(rightArrow, other.rightArrow) &&
         SamePoints(rightArrowPoints, other.rightArrowPoints) && sumSymbol == other.sumSymbol &&
         integralSymbol == other.integralSymbol && glyphVectorAccents == other.glyphVectorAccents &&
         noUprightVariableForWord == other.noUprightVariableForWord;
}
