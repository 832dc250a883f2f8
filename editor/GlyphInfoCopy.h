#pragma once
// Copies a node's glyph information field by field, exactly as it stands.
// The font record's own assignment puts the name of the installed family in
// place of the name it is given and keeps its old size for a size of 0: right
// when a font is chosen, wrong when a node is kept and put back for undo.
#include "foundation/HCharInfo.h"

inline void CopyGlyphInfoExactly(const HCharInfo& from, HCharInfo& to) {
  to.m_FontName = from.m_FontName;
  to.m_Face = from.m_Face;
  to.m_PointSize = from.m_PointSize;
  to.m_Ascent = from.m_Ascent;
  to.m_Descent = from.m_Descent;
  to.m_WidMax = from.m_WidMax;
  to.m_Leading = from.m_Leading;
  to.m_CharCode = from.m_CharCode;
  to.m_Width = from.m_Width;
  to.m_LeftBearing = from.m_LeftBearing;
  to.m_GlyphBox = from.m_GlyphBox;
}

inline void SwapGlyphInfo(HCharInfo& a, HCharInfo& b) {
  HCharInfo kept;
  CopyGlyphInfoExactly(a, kept);
  CopyGlyphInfoExactly(b, a);
  CopyGlyphInfoExactly(kept, b);
}
