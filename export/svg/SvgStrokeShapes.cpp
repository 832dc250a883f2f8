// Angle brackets, slashes, the cross and the angled division as stroked
// paths; the wide tilde and hat as glyphs fitted to the item; the long
// divisions as a bar and a stretched bracket glyph.
#include "export/svg/SvgShapes.h"
#include "export/svg/SvgTextFonts.h"

#include "foundation/HCharInfo.h"
#include "model/CEqn.h"
#include "model/layout/StretchyRows.h"
#include "platform/text/MacRoman.h"

#include <cmath>
#include <cstdlib>

namespace svg {

namespace {

enum class Stroke { kLangle, kRangle, kSlash, kBackslash };

void DrawStroke(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, const SvgItem* item, Stroke kind) {
  for (; item && item->node; item = item->next) {
    const ShapeFrame f = FrameOf(*item);
    const float M = static_cast<float>((item->frame.top + item->frame.bottom) * kPointsPerUnit * 0.5);
    PathData d;
    // clang-format off
    switch (kind) {
      case Stroke::kLangle: d.Move(f.R, f.T).Line(f.L, M).Line(f.R, f.B); break;
      case Stroke::kRangle: d.Move(f.L, f.T).Line(f.R, M).Line(f.L, f.B); break;
      case Stroke::kSlash: d.Move(f.R, f.T).Line(f.L, f.B); break;
      case Stroke::kBackslash: d.Move(f.L, f.T).Line(f.R, f.B); break;
    }
    // clang-format on
    StrokePath(gen, doc, parent, *item, d.Text());
  }
}

// The size-variant glyph of a row, fitted to a rectangle.
void WideGlyph(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn& eqn, CEq* node,
               const HRect& target, const char* rowName) {
  const EQ_SYMBOL* row = CEqn::eq_get_symbol(vorne::layout::SymbolRowNamed(rowName));
  if (!row) return;
  const std::uint8_t code = static_cast<std::uint8_t>((row->m_Glyph + node->GetVariableInfo()->m_VariantIdx) & 0xFF);
  gen.svg_std_char(doc, parent, &eqn, target, FontSlotName(eqn, FontSlotAtSize(row->m_FontSlot, node->m_Size)),
                   static_cast<short>(eqn.eq_get_font_face(node) & kFaceBoldBit), eqn.eq_get_font_size(node), code,
                   static_cast<unsigned>(node->m_Color));
}

void DrawDivision(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
                  bool reversed) {
  if (!eqn) return;
  const EQ_SYMBOL* row = CEqn::eq_get_symbol(vorne::layout::SymbolRowNamed("\\rparen"));
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    const HRect& f = item->frame;
    const std::int32_t t = LineThickness(*node);
    const double u = kPointsPerUnit;
    // The reversed division has its bar at the bottom.
    const double barY = reversed ? (f.bottom - static_cast<double>(t)) * u : f.top * u;
    gen.AppendFilledRect(doc, parent, f.left * u, barY, std::abs(f.right - f.left) * u, t * u,
                         static_cast<unsigned>(node->m_Color));
    if (!row) continue;
    const std::uint8_t code = static_cast<std::uint8_t>((row->m_Glyph + node->GetVariableInfo()->m_VariantIdx) & 0xFF);
    const std::string font = FontSlotName(*eqn, row->m_FontSlot);
    HCharInfo glyph;
    glyph.m_FontName = vorne::Utf8ToMacRoman(font).c_str();
    glyph.m_PointSize = eqn->eq_get_font_view_size(node);
    glyph.m_CharCode = code;
    glyph.get_char_info();
    const std::int32_t inkWidth = std::abs(glyph.m_GlyphBox.right - glyph.m_GlyphBox.left);
    const std::int32_t halfRule = static_cast<std::int32_t>(t) / 2;
    // The curve runs down the left side from the rule's middle, or up to it when reversed.
    const HRect place = reversed ? HRect{f.left, f.top, f.left + inkWidth - 1, f.bottom - halfRule}
                                 : HRect{f.left, f.top + halfRule, f.left + inkWidth - 1, f.bottom};
    gen.svg_std_char(doc, parent, eqn, place, font, 0, eqn->eq_get_font_size(node), code,
                     static_cast<unsigned>(node->m_Color));
  }
}

}  // namespace

void svg_variable_langle(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  DrawStroke(gen, doc, parent, item, Stroke::kLangle);
}
void svg_variable_rangle(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  DrawStroke(gen, doc, parent, item, Stroke::kRangle);
}
void svg_variable_slash(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  DrawStroke(gen, doc, parent, item, Stroke::kSlash);
}
void svg_variable_backslash(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                            const SvgItem* item) {
  DrawStroke(gen, doc, parent, item, Stroke::kBackslash);
}
void svg_variable_cross(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  DrawStroke(gen, doc, parent, item, Stroke::kSlash);
  DrawStroke(gen, doc, parent, item, Stroke::kBackslash);
}

void svg_variable_angle_division(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                 const SvgItem* item) {
  if (!eqn || !item || !item->node) return;
  const long slant = std::lround(SpacingAtNodeSize(*eqn, item->node, SpacingEntry::kAngleDivisionWidth));
  for (; item && item->node; item = item->next) {
    const ShapeFrame f = FrameOf(*item);
    PathData d;
    d.Move((item->frame.left + slant) * kPointsPerUnit, f.T).Line(f.L, f.B).Line(f.R, f.B);
    StrokePath(gen, doc, parent, *item, d.Text());
  }
}

void svg_variable_overtilde(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                            const SvgItem* item) {
  if (!eqn) return;
  for (; item && item->node; item = item->next) {
    const HCharInfo& m = item->node->m_CharInfo;
    HRect target = item->frame;
    // The tilde's glyph rises two thirds of its ink height above the item.
    target.top = static_cast<std::int32_t>(target.top + std::abs(m.m_GlyphBox.top - m.m_GlyphBox.bottom) / -1.5);
    WideGlyph(gen, doc, parent, *eqn, item->node, target, "\\widetilde");
  }
}

void svg_variable_overhat(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                          const SvgItem* item) {
  if (!eqn) return;
  for (; item && item->node; item = item->next)
    WideGlyph(gen, doc, parent, *eqn, item->node, item->frame, "\\widevarhat");
}

void svg_variable_division(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                           const SvgItem* item) {
  DrawDivision(gen, doc, parent, eqn, item, false);
}
void svg_variable_rdivision(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                            const SvgItem* item) {
  DrawDivision(gen, doc, parent, eqn, item, true);
}

}  // namespace svg
