// Tall and wide delimiters from glyph pieces: two ends, an optional middle
// piece and as many extenders as fill the room between them, each piece one
// "text" element; the graded single glyphs; contour integrals and the
// clip-path identifiers.
#include "export/svg/SvgGenerator.h"
#include "export/svg/SvgShapes.h"
#include "export/svg/SvgTextFonts.h"

#include "foundation/HCharInfo.h"
#include "model/CEqn.h"
#include "platform/text/MacRoman.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace svg {

namespace {

// Runs of extenders longer than any frame can be are cut short.
constexpr int kMaxExtenders = 4096;
// Neighbouring pieces overlap by one point (32 internal units) so that no seam shows.
constexpr long kOverlap = 32;

struct Piece {
  std::string font;
  HCharInfo m;
  std::uint16_t glyph = 0;
  bool ok = false;
  long inkTop() const { return m.m_GlyphBox.bottom; }
  long inkBottom() const { return m.m_GlyphBox.top; }
  long inkHeight() const { return std::abs(m.m_GlyphBox.bottom - m.m_GlyphBox.top); }
  long inkWidth() const { return std::abs(m.m_GlyphBox.right - m.m_GlyphBox.left); }
  long lsb() const { return m.m_LeftBearing; }
  long advance() const { return m.m_Width; }
};

struct PieceContext {
  svg_generator& gen;
  CMlXMLDocument& doc;
  CMlXMLElement& parent;
  CEqn& eqn;
  CEq* node;
  float size;
  unsigned face;

  Piece Measure(long rowNumber) const {
    Piece p;
    const EQ_SYMBOL* row = CEqn::eq_get_symbol(rowNumber);
    if (!row) return p;
    p.font = FontSlotName(eqn, FontSlotAtSize(row->m_FontSlot, node->m_Size));
    if (p.font.empty()) return p;
    p.glyph = static_cast<std::uint16_t>(row->m_Glyph & 0xFF);
    p.m.m_FontName = vorne::Utf8ToMacRoman(p.font).c_str();
    p.m.m_Face = static_cast<std::int16_t>(face);
    const float view = eqn.eq_get_font_view_size(node);
    if (view > 0) p.m.m_PointSize = view;
    p.m.m_CharCode = p.glyph;
    p.m.get_char_info();
    p.ok = true;
    return p;
  }
  // The glyph with its origin at (x, baseline), internal units.
  void Write(const Piece& p, double x, double baseline) const {
    if (!p.ok) return;
    gen.svg_char(doc, parent, static_cast<float>(x * kPointsPerUnit), static_cast<float>(baseline * kPointsPerUnit),
                 p.glyph, p.font, size, face, static_cast<unsigned>(node->m_Color));
  }
};

PieceContext ContextOf(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn& eqn, CEq* node) {
  return PieceContext{gen,
                      doc,
                      parent,
                      eqn,
                      node,
                      eqn.eq_get_font_size(node),
                      static_cast<unsigned>(eqn.eq_get_font_face(node)) & kFaceBoldBit};
}

// Extenders with ink tops from `start` while the room to `limit` holds one;
// `strict` stops only when the extender is larger than the room.
void VerticalRun(const PieceContext& c, const Piece& ext, double x, long start, long limit, bool strict) {
  const long h = ext.inkHeight();
  // An extender without height would never advance.
  if (!ext.ok || h <= kOverlap) return;
  long top = start;
  for (int i = 0; i < kMaxExtenders; ++i) {
    const long room = limit - top;
    if (strict ? room < h : room <= h) break;
    c.Write(ext, x, top + ext.inkTop());
    top += h - kOverlap;
  }
}

void HorizontalRun(const PieceContext& c, const Piece& ext, double baseline, long start, long limit) {
  const long w = ext.inkWidth();
  if (!ext.ok || w <= kOverlap) return;
  long left = start;
  for (int i = 0; i < kMaxExtenders; ++i) {
    if (limit - left < w) break;
    c.Write(ext, left - ext.lsb(), baseline);
    left += w - kOverlap;
  }
}

}  // namespace

void svg_generator::svg_variable_vertical2(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                           const SvgItem* item, long top, long extender, long bottom) {
  if (!equation || !item || !item->node) return;
  const PieceContext c = ContextOf(*this, doc, parent, *equation, item->node);
  const Piece P = c.Measure(top), E = c.Measure(extender), Q = c.Measure(bottom);
  const HRect& f = item->frame;
  const double x = f.left - std::min(P.lsb(), Q.lsb());
  // The top piece's ink starts at the frame's top, the bottom piece's ends at its bottom.
  c.Write(P, x, f.top + P.inkTop());
  c.Write(Q, x, f.bottom + Q.inkBottom());
  const long limit = f.bottom - Q.inkHeight() + kOverlap;
  VerticalRun(c, E, x, f.top + P.inkHeight() - kOverlap, limit, true);
  // The closing extender ends where the bottom piece's ink begins.
  if (E.ok && limit - (f.top + P.inkHeight()) > -kOverlap) c.Write(E, x, limit + E.inkBottom());
}

void svg_generator::svg_variable_vertical3(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                           const SvgItem* item, long top, long middle, long bottom, long extender) {
  if (!equation || !item || !item->node) return;
  const PieceContext c = ContextOf(*this, doc, parent, *equation, item->node);
  const Piece P = c.Measure(top), M = c.Measure(middle), Q = c.Measure(bottom), E = c.Measure(extender);
  const HRect& f = item->frame;
  const double x = f.left - std::min(M.lsb(), Q.lsb());
  const long H = std::abs(f.bottom - f.top);
  const long middleTop = f.top + (H - M.inkHeight()) / 2;
  c.Write(P, x, f.top + P.inkTop());
  c.Write(M, x, middleTop + M.inkTop());
  c.Write(Q, x, f.bottom + Q.inkBottom());
  const long upperLimit = middleTop + kOverlap;
  VerticalRun(c, E, x, f.top + P.inkHeight() - kOverlap, upperLimit, false);
  if (E.ok && upperLimit - E.inkHeight() > f.top) c.Write(E, x, upperLimit + E.inkBottom());
  const long lowerLimit = f.bottom - Q.inkHeight() + kOverlap;
  VerticalRun(c, E, x, middleTop + M.inkHeight() - kOverlap, lowerLimit, true);
  if (E.ok && lowerLimit - E.inkHeight() > middleTop) c.Write(E, x, lowerLimit + E.inkBottom());
}

void svg_generator::svg_variable_horizental2(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                             const SvgItem* item, long left, long extender, long right) {
  if (!equation || !item || !item->node) return;
  const PieceContext c = ContextOf(*this, doc, parent, *equation, item->node);
  const Piece A = c.Measure(left), E = c.Measure(extender), C = c.Measure(right);
  const HRect& f = item->frame;
  // The left piece's ink bottom sits on the frame's bottom; all pieces share its baseline.
  const double baseline = f.bottom + A.inkBottom();
  c.Write(A, f.left - A.lsb(), baseline);
  c.Write(C, f.right - C.inkWidth() - C.lsb(), baseline);
  const long limit = f.right - C.inkWidth() + kOverlap;
  HorizontalRun(c, E, baseline, f.left + A.inkWidth() - kOverlap, limit);
  if (E.ok && limit - E.inkWidth() > f.left) c.Write(E, limit - E.lsb() - E.inkWidth(), baseline);
}

void svg_generator::svg_variable_horizental3(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                             const SvgItem* item, long left, long middle, long right, long extender) {
  if (!equation || !item || !item->node) return;
  const PieceContext c = ContextOf(*this, doc, parent, *equation, item->node);
  const Piece A = c.Measure(left), M = c.Measure(middle), C = c.Measure(right), E = c.Measure(extender);
  const HRect& f = item->frame;
  const Piece& reference = A.inkTop() <= M.inkTop() ? A : M;
  const double baseline = f.bottom + reference.inkBottom();
  const long centre = f.left + std::abs(f.right - f.left) / 2;
  const long middleLeft = centre - M.inkWidth() / 2;
  c.Write(A, f.left - A.lsb(), baseline);
  c.Write(M, middleLeft - M.lsb(), baseline);
  c.Write(C, f.right - C.inkWidth() - C.lsb(), baseline);
  const long leftLimit = middleLeft + kOverlap;
  HorizontalRun(c, E, baseline, f.left + A.inkWidth() - kOverlap, leftLimit);
  if (E.ok && leftLimit - E.inkWidth() > f.left) c.Write(E, leftLimit - E.lsb() - E.inkWidth(), baseline);
  const long rightLimit = f.right - C.inkWidth() + kOverlap;
  HorizontalRun(c, E, baseline, middleLeft + M.inkWidth() - kOverlap, rightLimit);
  if (E.ok && rightLimit - E.inkWidth() > middleLeft) c.Write(E, rightLimit - E.lsb() - E.inkWidth(), baseline);
}

namespace {

// The graded glyph the layout chose instead of pieces.
bool WriteGradedGlyph(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn& eqn, const SvgItem& item,
                      long single) {
  CEq* node = item.node;
  if (node->GetVariableInfo()->m_SingleGlyph == 0) return false;
  const EQ_SYMBOL* row = CEqn::eq_get_symbol(single);
  if (!row) return true;
  const std::string font = FontSlotName(eqn, FontSlotAtSize(row->m_FontSlot, node->m_Size));
  const std::uint8_t code = static_cast<std::uint8_t>((row->m_Glyph + node->GetVariableInfo()->m_VariantIdx) & 0xFF);
  gen.svg_std_char(doc, parent, &eqn, item.frame, font, static_cast<short>(eqn.eq_get_font_face(node) & kFaceBoldBit),
                   eqn.eq_get_font_size(node), code, static_cast<unsigned>(node->m_Color));
  return true;
}

// Every item of a fence's list: the font's graded glyph of `single` where it
// has one for the item's size, else the shape assembled from pieces.
template <typename Assemble>
void EachGradedOrAssembled(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                           const SvgItem* item, long single, Assemble assemble) {
  if (!equation) return;
  for (; item && item->node; item = item->next) {
    SvgItem one{item->frame, item->node, nullptr};
    if (!WriteGradedGlyph(gen, doc, parent, *equation, one, single)) assemble(one);
  }
}

}  // namespace

void svg_generator::svg_variable_fence_vertical2(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                                 const SvgItem* item, long single, long top, long extender,
                                                 long bottom) {
  EachGradedOrAssembled(*this, doc, parent, equation, item, single, [&](const SvgItem& one) {
    svg_variable_vertical2(doc, parent, equation, &one, top, extender, bottom);
  });
}

void svg_generator::svg_variable_fence_vertical3(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                                 const SvgItem* item, long single, long top, long middle, long bottom,
                                                 long extender) {
  EachGradedOrAssembled(*this, doc, parent, equation, item, single, [&](const SvgItem& one) {
    svg_variable_vertical3(doc, parent, equation, &one, top, middle, bottom, extender);
  });
}

void svg_generator::svg_variable_fence_horizontal2(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                                   const SvgItem* item, long single, long left, long extender,
                                                   long right) {
  EachGradedOrAssembled(*this, doc, parent, equation, item, single, [&](const SvgItem& one) {
    svg_variable_horizental2(doc, parent, equation, &one, left, extender, right);
  });
}

void svg_generator::svg_variable_fence_horizontal3(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                                   const SvgItem* item, long single, long left, long middle, long right,
                                                   long extender) {
  EachGradedOrAssembled(*this, doc, parent, equation, item, single, [&](const SvgItem& one) {
    svg_variable_horizental3(doc, parent, equation, &one, left, middle, right, extender);
  });
}

void svg_generator::svg_oint(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation) return;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    const HRect& f = item->frame;
    const float sw = std::max(1.0f, SpacingAtNodeSize(*equation, node, SpacingEntry::kIntegralRingPen));
    const std::int32_t F = equation->eq_get_integral_circle_width(node);
    const std::int32_t n = std::max<std::int32_t>(node->m_Data.m_SignCount, 1);
    const std::int32_t w = (n - 1) * node->m_CharInfo.m_Width + F;
    const float u = kPointsPerUnit;
    CMlXMLElement ring = AppendElement(doc, parent, "ellipse");
    ring.SetAttribute("cx", convertToString((f.left + f.right) / 2 * u));
    ring.SetAttribute("cy", convertToString((f.top + f.bottom) / 2 * u));
    ring.SetAttribute("rx", convertToString(std::abs(w) / 2 * u));
    ring.SetAttribute("ry", convertToString(std::abs(F) / 2 * u));
    ring.SetAttribute("stroke-width", convertToString(sw * u));
    ring.SetAttribute("stroke", getColorString(static_cast<unsigned>(node->m_Color)));
    ring.SetAttribute("fill", "none");
    SvgItem one{f, node, nullptr};
    svg_int_signs(doc, parent, equation, &one);
  }
}

std::string svg_generator::getClipID() { return "clip" + std::to_string(clip_count++); }

}  // namespace svg
