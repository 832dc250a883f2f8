// Stretchy integral signs: one ready-made glyph size or pieces per sign,
// with a ring or a circle arrow for the contour integrals.
#include "platform/core/Limits.h"
#include "app/view/CEqView.h"
#include "app/view/ShapeFrame.h"
#include "platform/fonts/TextPort.h"

#include <algorithm>

using namespace view;

namespace {

// Draws one or more integral signs side by side and, for the contour kinds, adds an oval or an
// arrow glyph around their middle. The contour operations hand their node to the plain integral
// operation first and then draw the addition over the result. Repeated signs are made by moving
// the node's own frame for each one, so the frame must be put back before returning.
constexpr std::int32_t kMaxSigns = vorne::limits::kMaxIntegralSigns;

// The code field serves as the number of signs, so 0 still gives one and large values stop at the
// limit.
std::int32_t Signs(const CEq* node) {
  return std::clamp<std::int32_t>(static_cast<std::int32_t>(node->m_Code), 1, kMaxSigns);
}

void DrawCircleArrow(CEqView* view, CEq* node, const char* rowName, bool right) {
  CEqn& e = *view->m_Eqn;
  vorne::SavedTextState keep;
  view->eq_draw_variable_integral(node);
  GuardedDrawing guard(view, static_cast<unsigned>(node->m_Color));
  EQ_SYMBOL* row = CEqn::eq_get_symbol(RowNamed(rowName));
  const std::int32_t cw = e.eq_get_integral_circle_width(node);
  if (!row || row->m_FontSlot >= kFontSlotCount || cw <= 0) return;
  HCharInfo m;
  m.m_FontName = HString(e.m_EqFontTbl[row->m_FontSlot]);
  m.m_Face = e.eq_get_font_face(node);
  m.m_CharCode = static_cast<std::uint16_t>(row->m_Glyph & 0xFF);
  // Grows the font a point at a time from the circle width until the glyph's ink is taller than
  // that width. For a width of 10 it tries 10 to 29 and keeps 29 if none is tall enough.
  for (std::int32_t size = cw; size < 3 * cw; ++size) {
    if (size >= 1) m.m_PointSize = static_cast<float>(size);
    m.get_char_info();
    if (std::abs(m.m_GlyphBox.top - m.m_GlyphBox.bottom) > cw) break;
  }
  const long gw = std::abs(m.m_GlyphBox.right - m.m_GlyphBox.left),
             gh = std::abs(m.m_GlyphBox.bottom - m.m_GlyphBox.top);
  // Ink 31 wide and 10 high gives a shift of 10, to the left for the right arrow and to the right
  // for the left one.
  const long shift = Round((gw - gh) / 2.1);
  const ShapeBox b = BoxOf(node);
  const long x = (b.L + b.R) / 2 - m.m_Width / 2 + (right ? -shift : shift);
  const long y = (b.T + b.B) / 2 + gh / 2;
  HFontInfo font;
  font.m_FontName = m.m_FontName;
  font.m_Face = m.m_Face;
  font.m_PointSize = m.m_PointSize;
  font.set_font();
  MoveTo(x, y);
  Port().DrawChar(static_cast<char>(row->m_Glyph & 0xFF));
}

}  // namespace

int CEqView::eq_draw_variable_integral(CEq* node) {
  if (!node || node->m_Type != EQ_VARIABLE || !m_Eqn) return 0;
  const std::int32_t kind = node->m_SubType;
  // The contour kinds pass too, because their operations call this one with their own node.
  if (kind != 1 && kind != 2 && kind != 43 && kind != 44) return 0;
  CEqn& e = *m_Eqn;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  BoldMarker(e, node);
  const std::int32_t n = Signs(node);
  const long adv = node->m_CharInfo.m_Width;
  HRect& f = node->m_Frame;
  if (node->GetVariableInfo()->m_SingleGlyph) {
    const long w = std::abs(node->m_CharInfo.m_GlyphBox.right - node->m_CharInfo.m_GlyphBox.left);
    const HRect full = f;
    for (std::int32_t i = 0; i < n; ++i) {
      f = MakeHRect(full.left + i * adv, full.top, full.left + w + i * adv, full.bottom);
      DrawVariantGlyph(this, node, "\\xint", false);
    }
    f = full;
    return 0;
  }
  const int top = static_cast<int>(RowNamed("\\integraltp")), ext = static_cast<int>(RowNamed("\\integralex")),
            bottom = static_cast<int>(RowNamed("\\integralbt"));
  const HRect full = f;
  for (std::int32_t i = 0; i < n; ++i) {
    f = MakeHRect(full.left + i * adv, full.top, full.left + (i + 1) * adv, full.bottom);
    eq_draw_vertical_overlap2(node, top, ext, bottom);
  }
  f = full;
  return 1;
}

int CEqView::eq_draw_variable_ointegral(CEq* node) {
  if (!IsShape(node, 2) || !m_Eqn) return 0;
  vorne::SavedTextState keep;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  std::int32_t size = std::clamp<std::int32_t>(node->m_Size, 0, kSizeCount - 1);
  const float points = m_Eqn->eq_get_value(m_Eqn->eq_get_size_unit(size), m_Eqn->eq_get_size_full());
  long pen = static_cast<long>(m_Eqn->eq_get_view_value(SpacingEntry::kIntegralRingPen, points));
  if (pen < 2) pen = 1;
  const std::int32_t cw = m_Eqn->eq_get_integral_circle_width(node);
  // Each sign after the first widens the ring by one advance: a circle of 20, three signs and an
  // advance of 12 give 44.
  const long F = cw + (Signs(node) - 1) * node->m_CharInfo.m_Width;
  const ShapeBox b = BoxOf(node);
  const long left = (b.L + b.R) / 2 - F / 2, top = (b.T + b.B) / 2 - cw / 2;
  // Sizing the pen after the signs keeps their drawing from deciding the ring's thickness.
  eq_draw_variable_integral(node);
  PenSize(pen, pen);
  Port().FrameOval(QdRect(left, top, left + F, top + cw));
  return 1;
}

int CEqView::eq_draw_variable_oint_arrowR(CEq* node) {
  if (IsShape(node, 43) && m_Eqn) DrawCircleArrow(this, node, "\\circlearrowrightcenter", true);
  return 1;
}

int CEqView::eq_draw_variable_oint_arrowL(CEq* node) {
  if (IsShape(node, 44) && m_Eqn) DrawCircleArrow(this, node, "\\circlearrowleftcenter", false);
  return 1;
}
