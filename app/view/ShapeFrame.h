#pragma once
// The frame every stretchy-shape drawer shares: the guard with the node's
// colour, the grey marker under bold shapes, and the node's rectangle and
// rule thickness.
#include "app/view/ViewDrawing.h"

namespace view {

constexpr std::uint16_t kBoldMarkerGrey = 0xAA00;

struct ShapeBox {
  long L, T, R, B;
  long t;  // rule thickness as layout stored it
};

inline ShapeBox BoxOf(const CEq* node) {
  return ShapeBox{node->m_Frame.left, node->m_Frame.top, node->m_Frame.right, node->m_Frame.bottom,
                  static_cast<long>(static_cast<std::uint32_t>(node->m_RuleThickness))};
}

// Thickness of at least one pixel: 0 and 1 both give 1.
inline long AtLeastOne(long t) { return t <= 1 ? 1 : t; }

// The grey rounded patch under a bold shape while the equation shows it; the
// pen stays in exclusive-or mode for the shape drawn over it.
inline void BoldMarker(CEqn& e, CEq* node) {
  node->m_Flags &= ~EQF_FULLNAME;
  if (!(e.eq_get_font_face(node) & kFaceBold) || !e.m_ShowBoldLargeSymbol) return;
  vorne::Canvas& port = Port();
  vorne::RGBColor fore = port.ForeColor();
  port.RGBForeColor(Grey(kBoldMarkerGrey));
  port.PenMode(vorne::patXor);
  const HRect& f = node->m_Frame;
  port.FillRoundRect(QdRect(f.left - 1, f.top - 1, f.right + 1, f.bottom + 1), 5, 5, kSystemPattern1);
  port.RGBForeColor(fore);
}

inline bool IsShape(const CEq* node, std::int32_t kind) {
  return node && node->m_Type == EQ_VARIABLE && node->m_SubType == kind;
}

inline void MoveTo(long x, long y) { Port().MoveTo(S16(x), S16(y)); }
inline void LineTo(long x, long y) { Port().LineTo(S16(x), S16(y)); }
inline void PenSize(long w, long h) { Port().PenSize(S16(w), S16(h)); }

// Symbol-table row by name; -1 when the table has none.
long RowNamed(const char* name);

// The ready-made glyph size layout chose, stretched to the node's rectangle;
// the face keeps only its bold bits when `keepBoldOnly`.
bool DrawVariantGlyph(CEqView* view, CEq* node, const char* rowName, bool keepBoldOnly);

}  // namespace view
