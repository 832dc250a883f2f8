#include "MathMLConvert/tree/CMlThrough.h"

#include "MathMLConvert/tree/LoneCharacter.h"

int CMlThrough::StrikeShapeOfAccent(int accentCode) {
  switch (accentCode) {
    case 0: return 21;
    case 1: return 23;
    case 17: return 36;
    case 18: return 37;
    case 22: return 25;
    case 23: return 22;
    case 24: return 24;
    default: break;
  }
  if (accentCode >= 2 && accentCode <= 16) return accentCode;
  if (accentCode >= 19) return accentCode - 17;  // 19-21 and everything above 24
  return accentCode;                             // negative codes have no stroke of their own
}

CMlThrough::CMlThrough(int strikeShape, int accentCode)
    : m_iAccentCode(accentCode), m_iStrikeShape(strikeShape == -1 ? StrikeShapeOfAccent(accentCode) : strikeShape) {
  m_pContentBox = AddNewBox();
}

const CMlBase* CMlThrough::LoneStruckLeaf() const { return LoneCharacterLeaf(m_pContentBox); }
