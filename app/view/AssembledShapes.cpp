// Tall and wide stretchy shapes built from font pieces: two ends with a
// repeated extender between them, or two ends and a centred middle piece
// with an extender run on each side. Neighbouring pieces overlap by one
// point so that no seam shows at any view rate.
#include "app/view/CEqView.h"
#include "app/view/ViewDrawing.h"
#include "platform/fonts/TextPort.h"

#include <cmath>

using namespace view;

namespace {

// Runs of extenders longer than any frame can be are cut short.
constexpr int kMaxExtenders = 4096;

struct Piece {
  HFontInfo font;
  HCharInfo m;
  std::uint8_t glyph = 0;
  bool ok = false;

  long inkTop() const { return m.m_GlyphBox.bottom; }
  long inkBottom() const { return m.m_GlyphBox.top; }
  long inkHeight() const { return std::abs(m.m_GlyphBox.bottom - m.m_GlyphBox.top); }
  long inkWidth() const { return std::abs(m.m_GlyphBox.right - m.m_GlyphBox.left); }
  long lsb() const { return m.m_LeftBearing; }
  long advance() const { return m.m_Width; }
  long ascent() const { return m.m_Ascent; }

  // Pen at (x, baseline).
  void Draw(double x, double baseline) {
    if (!ok) return;
    font.set_font();
    vorne::Canvas& port = Port();
    port.TextMode(vorne::srcOr);
    port.MoveTo(S16d(x), S16d(baseline));
    char c = static_cast<char>(glyph);
    port.DrawText(&c, 0, 1);
  }
};

Piece MeasurePiece(CEqn& e, CEq* node, int row) {
  Piece p;
  EQ_SYMBOL* symbol = CEqn::eq_get_symbol(row);
  if (!symbol) return p;
  const int slot = symbol->m_FontSlot + SizeGroupOffset(node->m_Size);
  if (slot < 0 || slot >= kFontSlotCount) return p;
  node->m_Flags &= ~EQF_FULLNAME;
  p.font.m_FontName = HString(e.m_EqFontTbl[slot]);
  p.font.m_Face = static_cast<std::int16_t>(e.eq_get_font_face(node) & 0x81);
  const float size = e.eq_get_font_view_size(node);
  if (size > 0) p.font.m_PointSize = size;
  p.glyph = static_cast<std::uint8_t>(symbol->m_Glyph & 0xFF);
  p.m.m_FontName = p.font.m_FontName;
  p.m.m_Face = p.font.m_Face;
  p.m.m_PointSize = p.font.m_PointSize;
  p.m.m_CharCode = p.glyph;
  p.m.get_char_info();
  p.ok = true;
  return p;
}

// Extenders from s down to e (ink tops at n), stepping by `step(n)`; `strict`
// leaves only when the extender is larger than what remains.
template <typename Step>
long VerticalRun(Piece& ext, double x, long s, long e, bool strict, Step step) {
  const long h = ext.inkHeight();
  long n = s;
  for (int i = 0; i < kMaxExtenders; ++i) {
    long remaining = std::labs(e - n);
    if (strict ? h > remaining : h >= remaining) break;
    // A frame shorter than its end pieces starts past the end: the distance
    // would only grow, so the run stops instead of running away.
    if (n >= e) break;
    ext.Draw(x, n + ext.inkTop());
    long next = step(n);
    if (next <= n) break;  // a piece without height would never advance
    n = next;
  }
  return n;
}

// Extenders from s to e with their ink's left at q, then one with its ink right at e.
void HorizontalRun(Piece& ext, double y, long s, long e, long p) {
  const long w = ext.inkWidth();
  long q = s;
  for (int i = 0; i < kMaxExtenders; ++i) {
    if (w >= std::labs(e - q) || q >= e) break;  // past the end the distance only grows
    ext.Draw(q - ext.lsb(), y);
    long next = q + ext.advance() - ext.lsb() - p;
    if (next <= q) break;  // a piece without width would never advance
    q = next;
  }
  ext.Draw(e - ext.lsb() - w, y);
}

}  // namespace

int CEqView::eq_draw_vertical_overlap2(CEq* node, int top, int extender, int bottom) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  vorne::SavedTextState keep;
  Piece t = MeasurePiece(*m_Eqn, node, top), x = MeasurePiece(*m_Eqn, node, extender),
        b = MeasurePiece(*m_Eqn, node, bottom);
  const HRect& F = node->m_Frame;
  const long p = static_cast<long>(m_Eqn->eq_get_view_size(1));
  const long px = F.left - std::min(t.lsb(), b.lsb());
  const long topBaseline = F.top + t.inkTop();
  t.Draw(px, topBaseline);
  b.Draw(px, F.bottom + b.inkBottom());
  const long h = x.inkHeight();
  const long e = F.bottom - b.inkHeight() + p;
  long n = VerticalRun(x, px, topBaseline - p, e, false, [&](long at) { return at + h - p; });
  x.Draw(px, n + x.inkTop() + std::labs(e - n) - h);
  return 1;
}

int CEqView::eq_draw_vertical_overlap3(CEq* node, int top, int middle, int bottom, int extender) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  vorne::SavedTextState keep;
  Piece t = MeasurePiece(*m_Eqn, node, top), m = MeasurePiece(*m_Eqn, node, middle),
        b = MeasurePiece(*m_Eqn, node, bottom), x = MeasurePiece(*m_Eqn, node, extender);
  const HRect& F = node->m_Frame;
  const long H = AbsHeight(F);
  const long p = static_cast<long>(m_Eqn->eq_get_view_size(1));
  const long px = F.left - std::min(b.lsb(), m.lsb());
  const long topBaseline = F.top + t.inkTop();
  t.Draw(px, topBaseline);
  m.Draw(px, static_cast<long>(F.top + (H + m.inkHeight()) * 0.5 + m.inkBottom()));
  b.Draw(px, F.bottom + b.inkBottom());
  auto step = [&](long at) { return at + x.inkTop() - p; };
  const long d = m.inkTop() - m.ascent() >= 2 ? m.inkTop() - m.ascent() : 1;
  const long e1 = static_cast<long>(F.top + (H - m.inkHeight()) * 0.5 + d + p);
  long n = VerticalRun(x, px, topBaseline - p, e1, true, step);
  x.Draw(px, n + x.inkTop() + std::labs(e1 - n) - x.inkHeight());
  const long s2 = static_cast<long>(F.top + (H - m.inkHeight()) * 0.5 + m.inkHeight() - p);
  const long e2 = static_cast<long>(F.bottom + b.inkTop() - b.ascent() - b.inkHeight() + p);
  VerticalRun(x, px, s2, e2, true, step);
  x.Draw(px, F.bottom + b.inkBottom() - b.inkTop());
  return 1;
}

int CEqView::eq_draw_horizental_overlap2(CEq* node, int left, int extender, int right) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  vorne::SavedTextState keep;
  Piece l = MeasurePiece(*m_Eqn, node, left), x = MeasurePiece(*m_Eqn, node, extender),
        r = MeasurePiece(*m_Eqn, node, right);
  const HRect& F = node->m_Frame;
  const long p = static_cast<long>(m_Eqn->eq_get_view_size(1));
  const long y = F.bottom + l.inkBottom();
  l.Draw(F.left - l.lsb(), y);
  r.Draw(F.right - r.lsb() - r.inkWidth(), y);
  const long s = F.left - l.lsb() + l.advance() - p;
  const long e = F.right - r.lsb() - r.inkWidth() + p;
  HorizontalRun(x, y, s, e, p);
  return 1;
}

int CEqView::eq_draw_horizental_overlap3(CEq* node, int left, int middle, int right, int extender) {
  if (!node || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  vorne::SavedTextState keep;
  Piece l = MeasurePiece(*m_Eqn, node, left), m = MeasurePiece(*m_Eqn, node, middle),
        r = MeasurePiece(*m_Eqn, node, right), x = MeasurePiece(*m_Eqn, node, extender);
  const HRect& F = node->m_Frame;
  const long W = AbsWidth(F);
  const long p = static_cast<long>(m_Eqn->eq_get_view_size(1));
  const Piece& reference = l.inkTop() > m.inkTop() ? m : l;
  const long y = F.bottom + reference.inkBottom();
  const long leftPen = F.left - l.lsb();
  const long middlePen = F.left + W / 2 - m.inkWidth() / 2 - m.lsb();
  l.Draw(leftPen, y);
  m.Draw(middlePen, y);
  r.Draw(F.right - r.lsb() - r.inkWidth(), y);
  HorizontalRun(x, y, leftPen + l.advance() - p, middlePen + p, p);
  HorizontalRun(x, y, middlePen + m.advance() - p, F.right - r.lsb() - r.inkWidth() + p, p);
  return 1;
}
