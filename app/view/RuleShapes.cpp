// Rules and strokes: vertical and horizontal lines (single, double, triple),
// slash, backslash and cross, and the three division signs.
#include "app/view/CEqView.h"
#include "app/view/ShapeFrame.h"
#include "platform/fonts/TextPort.h"

#include <algorithm>

using namespace view;

namespace {

struct Frame {
  Frame(CEqView* view, CEq* node) : guard(view, static_cast<unsigned>(node->m_Color)) {
    BoldMarker(*view->m_Eqn, node);
  }
  GuardedDrawing guard;
};

// The curve of the division signs: the right parenthesis of the node's size group.
HCharInfo DivisionCurve(CEqn& e, CEq* node, short& family) {
  HCharInfo m;
  EQ_SYMBOL* row = CEqn::eq_get_symbol(RowNamed("\\rparen"));
  family = 0;
  if (!row) return m;
  const int slot = row->m_FontSlot + SizeGroupOffset(node->m_Size);
  if (slot < 0 || slot >= kFontSlotCount) return m;
  HFontInfo font;
  font.m_FontName = HString(e.m_EqFontTbl[slot]);
  family = font.get_font_num();
  node->m_Flags &= ~EQF_FULLNAME;
  m.get_char_info(family, e.eq_get_font_face(node), static_cast<short>(e.eq_get_font_view_size(node)),
                  static_cast<char>(row->m_Glyph & 0xFF));
  return m;
}

// Two or three rules of the stored thickness along the frame's edges, the
// third one a point inside the first.
int ParallelRules(CEqView* view, CEq* node, std::int32_t kind, bool vertical, bool triple) {
  if (!IsShape(node, kind) || !view->m_Eqn) return 0;
  Frame frame(view, node);
  const ShapeBox b = BoxOf(node);
  const long d = AtLeastOne(b.t);
  if (vertical) {
    PenSize(d, 1);
    Stroke(b.L, b.T, b.L, b.B);
    if (triple) {
      const long X = static_cast<long>(b.L + d + view->m_Eqn->eq_get_view_size(1));
      Stroke(X, b.T, X, b.B);
    }
    Stroke(b.R - d, b.T, b.R - d, b.B);
  } else {
    PenSize(1, d);
    Stroke(b.L, b.T, b.R, b.T);
    if (triple) {
      const long Y = static_cast<long>(b.T + d + view->m_Eqn->eq_get_view_size(1));
      Stroke(b.L, Y, b.R, Y);
    }
    Stroke(b.L, b.B - d, b.R, b.B - d);
  }
  return 1;
}

// The slash (rising) or backslash; the cross kind draws either.
int Diagonal(CEqView* view, CEq* node, std::int32_t kind, bool rising) {
  if (!node || node->m_Type != EQ_VARIABLE || (node->m_SubType != kind && node->m_SubType != EQVAR_cross) ||
      !view->m_Eqn)
    return 0;
  Frame frame(view, node);
  const ShapeBox b = BoxOf(node);
  PenSize(b.t, b.t);
  Stroke(rising ? b.R : b.L, b.T, rising ? b.L : b.R, b.B - b.t);
  return 1;
}

// The long division sign: the rule over the content and the curve down its
// left side; reversed, the rule under it and the curve up to it.
int DivisionSign(CEqView* view, CEq* node, bool reversed) {
  CEqn& e = *view->m_Eqn;
  Frame frame(view, node);
  vorne::SavedTextState keep;
  short family = 0;
  HCharInfo curve = DivisionCurve(e, node, family);
  const ShapeBox b = BoxOf(node);
  PenSize(1, b.t);
  const long ruleY = reversed ? b.B - b.t : b.T;
  Stroke(b.L, ruleY, b.R, ruleY);
  const long gw = std::abs(curve.m_GlyphBox.right - curve.m_GlyphBox.left);
  EQ_SYMBOL* row = CEqn::eq_get_symbol(RowNamed("\\rparen"));
  if (!row) return 0;
  const HRect place = reversed ? MakeHRect(b.L, b.T, b.L + gw - 1, (2 * b.B - b.t) / 2)
                               : MakeHRect(b.L, (2 * b.T + b.t) / 2, b.L + gw - 1, b.B);
  view->eq_draw_std_char(place, family, curve.m_Face, static_cast<short>(e.eq_get_font_view_size(node)),
                         static_cast<char>(row->m_Glyph & 0xFF));
  return 1;
}

}  // namespace

int CEqView::eq_draw_variable_line(CEq* node) {
  if (!node || node->m_Type != EQ_VARIABLE || !m_Eqn) return 0;
  if (node->m_SubType != 22 && node->m_SubType != 23) return 0;  // the transparent line draws nothing
  Frame frame(this, node);
  const ShapeBox b = BoxOf(node);
  const long R = std::max(b.R, b.L + 1), B = std::max(b.B, b.T + 1);
  if (node->m_SubType == 22) {
    PenSize(std::max(1L, R - b.L), 1);
    Stroke(b.L, b.T, b.L, B);
  } else {
    PenSize(1, std::max(1L, B - b.T));
    Stroke(b.L, b.T, R, b.T);
  }
  return 1;
}

int CEqView::eq_draw_variable_vertical_double_line(CEq* node) { return ParallelRules(this, node, 24, true, false); }
int CEqView::eq_draw_variable_vertical_triple_line(CEq* node) { return ParallelRules(this, node, 57, true, true); }
// Kinds 60 and 61 have no screen shape.
int CEqView::eq_draw_variable_horizontal_double_line(CEq* node) { return ParallelRules(this, node, 25, false, false); }
int CEqView::eq_draw_variable_horizontal_triple_line(CEq* node) { return ParallelRules(this, node, 58, false, true); }

int CEqView::eq_draw_variable_slash(CEq* node) { return Diagonal(this, node, 21, true); }
int CEqView::eq_draw_variable_backslash(CEq* node) { return Diagonal(this, node, 36, false); }

int CEqView::eq_draw_variable_cross(CEq* node) {
  if (!IsShape(node, 37) || !m_Eqn) return 0;
  Frame frame(this, node);
  const ShapeBox b = BoxOf(node);
  PenSize(b.t, b.t);
  Stroke(b.R - b.t, b.T, b.L, b.B - b.t);
  Stroke(b.L, b.T, b.R - b.t, b.B - b.t);
  return 1;
}

int CEqView::eq_draw_variable_division(CEq* node) {
  if (!node || !m_Eqn) return 0;
  return DivisionSign(this, node, false);
}

int CEqView::eq_draw_variable_rdivision(CEq* node) {
  if (!IsShape(node, 35) || !m_Eqn) return 0;
  return DivisionSign(this, node, true);
}

int CEqView::eq_draw_variable_angle_division(CEq* node) {
  if (!node || node->m_Type != EQ_VARIABLE || !m_Eqn) return 0;
  Frame frame(this, node);
  std::int32_t size = std::clamp<std::int32_t>(node->m_Size, 0, kSizeCount - 1);
  const float points = m_Eqn->eq_get_value(m_Eqn->eq_get_size_unit(size), m_Eqn->eq_get_size_full());
  const long a = RoundF(m_Eqn->eq_get_view_value(SpacingEntry::kAngleDivisionWidth, points));
  const ShapeBox b = BoxOf(node);
  PenSize(b.t, b.t);
  MoveTo(b.L + a, b.T);
  LineTo(b.L, b.B - b.t);
  LineTo(b.R, b.B - b.t);
  return 1;
}
