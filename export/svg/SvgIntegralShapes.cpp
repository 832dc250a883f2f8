// Stretchy integrals: one sign per integral of a multiple integral, as a
// graded glyph or built from pieces, and the ring of the contour integrals.
#include "export/svg/SvgShapes.h"
#include "export/svg/SvgTextFonts.h"

#include "model/CEqn.h"
#include "model/EquationSymbolRow.h"
#include "model/layout/StretchyRows.h"
#include "platform/core/Limits.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>

namespace svg {

namespace {

constexpr std::int32_t kMaxIntegralSigns = vorne::limits::kMaxIntegralSigns;

enum class Ring { kNone, kOval, kArrowRight, kArrowLeft };

long IntegralRow(const char* name) { return vorne::layout::SymbolRowNamed(name); }

void DrawSigns(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn& eqn, const SvgItem& item,
               bool wholeSize) {
  CEq* node = item.node;
  const std::int32_t count = std::clamp<std::int32_t>(node->m_Code, 1, kMaxIntegralSigns);
  const std::int32_t advance = node->m_CharInfo.m_Width;
  const HRect& f = item.frame;
  if (node->GetVariableInfo()->m_SingleGlyph) {
    const std::optional<EQ_SYMBOL> row = EquationSymbolRow(eqn, IntegralRow("\\xint"));
    if (!row) return;
    const std::int32_t inkWidth = std::abs(node->m_CharInfo.m_GlyphBox.right - node->m_CharInfo.m_GlyphBox.left);
    const std::uint8_t code = static_cast<std::uint8_t>((row->m_Glyph + node->GetVariableInfo()->m_VariantIdx) & 0xFF);
    const float size = wholeSize ? std::trunc(eqn.eq_get_font_size(node)) : eqn.eq_get_font_size(node);
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t x = f.left + i * advance;
      gen.svg_std_char(doc, parent, &eqn, HRect{x, f.top, x + inkWidth - 1, f.bottom},
                       FontSlotName(eqn, FontSlotAtSize(row->m_FontSlot, node->m_Size)),
                       static_cast<short>(eqn.eq_get_font_face(node) & kFaceBoldBit), size, code,
                       static_cast<unsigned>(node->m_Color));
    }
    return;
  }
  const long top = IntegralRow("\\integraltp"), extender = IntegralRow("\\integralex"),
             bottom = IntegralRow("\\integralbt");
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t x = f.left + i * advance;
    const SvgItem sign{HRect{x, f.top, x + advance - 1, f.bottom}, node, nullptr};
    gen.svg_variable_vertical2(doc, parent, &eqn, &sign, top, extender, bottom);
  }
}

void DrawIntegral(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
                  Ring ring) {
  if (!eqn || !item || !item->node) return;
  const float ringWidth = SpacingAtNodeSize(*eqn, item->node, SpacingEntry::kIntegralRingPen);
  const float stroke = (ringWidth > 1 ? ringWidth : 1.0f) * kPointsPerUnit;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    const HRect& f = item->frame;
    const std::int32_t count = std::clamp<std::int32_t>(node->m_Code, 1, kMaxIntegralSigns);
    const std::int32_t advance = node->m_CharInfo.m_Width;
    const std::int32_t cw = eqn->eq_get_integral_circle_width(node);
    if (ring == Ring::kOval) {
      const std::int32_t D = cw + (count - 1) * advance;
      CMlXMLElement oval = svg_generator::AppendElement(doc, parent, "ellipse");
      oval.SetAttribute("cx",
                        svg_generator::convertToString((2 * ((f.left + f.right) / 2) + D % 2) / 2 * kPointsPerUnit));
      oval.SetAttribute("cy",
                        svg_generator::convertToString((2 * ((f.top + f.bottom) / 2) + cw % 2) / 2 * kPointsPerUnit));
      oval.SetAttribute("rx", svg_generator::convertToString(std::abs(D) / 2 * kPointsPerUnit));
      oval.SetAttribute("ry", svg_generator::convertToString(std::abs(cw) / 2 * kPointsPerUnit));
      oval.SetAttribute("stroke-width", svg_generator::convertToString(stroke));
      oval.SetAttribute("stroke", gen.getColorString(static_cast<unsigned>(node->m_Color)));
      oval.SetAttribute("fill", "none");
    } else if (ring != Ring::kNone) {
      const EQ_SYMBOL* row = CEqn::eq_get_symbol(
          IntegralRow(ring == Ring::kArrowRight ? "\\circlearrowrightcenter" : "\\circlearrowleftcenter"));
      const std::int32_t circle = static_cast<std::int16_t>(cw);
      const std::int32_t g = (count - 1) * advance + circle;
      // The ring's arrow leans the way it turns.
      const double lean = ring == Ring::kArrowRight ? -0.03 : 0.03;
      const std::int32_t x0 = static_cast<std::int32_t>(static_cast<float>((f.left + f.right) / 2 - g / 2) +
                                                        static_cast<float>(std::abs(g) * lean));
      const std::int32_t y0 = (f.top + f.bottom) / 2 - circle / 2;
      if (row)
        gen.svg_std_char(doc, parent, eqn, HRect{x0, y0, x0 + g, y0 + circle}, FontSlotName(*eqn, row->m_FontSlot),
                         static_cast<short>(eqn->eq_get_font_face(node) & kFaceBoldBit), eqn->eq_get_font_size(node),
                         static_cast<std::uint8_t>(row->m_Glyph & 0xFF), static_cast<unsigned>(node->m_Color));
    }
    DrawSigns(gen, doc, parent, *eqn, *item, ring == Ring::kNone);
  }
}

}  // namespace

void svg_variable_integral(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                           const SvgItem* item) {
  DrawIntegral(gen, doc, parent, eqn, item, Ring::kNone);
}
void svg_variable_ointegral(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                            const SvgItem* item) {
  DrawIntegral(gen, doc, parent, eqn, item, Ring::kOval);
}
void svg_variable_oint_arrow_r(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                               const SvgItem* item) {
  DrawIntegral(gen, doc, parent, eqn, item, Ring::kArrowRight);
}
void svg_variable_oint_arrow_l(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                               const SvgItem* item) {
  DrawIntegral(gen, doc, parent, eqn, item, Ring::kArrowLeft);
}

}  // namespace svg
