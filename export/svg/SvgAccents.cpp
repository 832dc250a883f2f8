// Accent marks: a glyph of the symbol table, one or two filled bars, or a
// stretched arrow where the equation draws its vector accents as shapes.
#include "export/svg/SvgGenerator.h"
#include "export/svg/SvgShapes.h"
#include "export/svg/SvgTextFonts.h"

#include "model/CEqn.h"

#include <algorithm>
#include <cstdlib>

namespace svg {

namespace {

// clang-format off
enum AccentKind : std::int32_t {
  kAccentFrame = 1,
  kAccentVector = 3,
  kAccentHorizontalBars = 22,
  kAccentBox = 23,
  kAccentVerticalBars = 24,
  kAccentLeftRightVector = 26,
  kAccentRightVector = 27,
  kAccentRightHarpoon = 28,
  kAccentLeftHarpoon = 29,
};
// clang-format on

// A bar's thickness: what layout keeps on the node, at least one unit.
std::int32_t BarThickness(const CEq* accent) { return std::max<std::int32_t>(accent->m_Fixed, 1); }

}  // namespace

void svg_generator::svg_accent(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation) return;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    if (node->m_Type != EQ_ACCENT) return;
    const HRect& f = item->frame;
    const unsigned colour = static_cast<unsigned>(node->m_Color);
    const double u = kPointsPerUnit;
    const double width = std::abs(f.right - f.left) * u, height = std::abs(f.bottom - f.top) * u;
    const bool shapeArrows = equation->m_UseGlyphVectorAccent == 0;
    const SvgItem one{f, node, nullptr};
    // clang-format off
    switch (node->m_Data.m_AccentKind) {
      case kAccentFrame:
      case kAccentBox: AppendFilledRect(doc, parent, f.left * u, f.top * u, width, height, colour); continue;
      case kAccentHorizontalBars: {
        const std::int32_t t = BarThickness(node);
        AppendFilledRect(doc, parent, f.left * u, f.top * u, width, t * u, colour);
        AppendFilledRect(doc, parent, f.left * u, (f.bottom - t) * u, width, t * u, colour);
        continue;
      }
      case kAccentVerticalBars: {
        const std::int32_t t = BarThickness(node);
        AppendFilledRect(doc, parent, f.left * u, f.top * u, t * u, height, colour);
        AppendFilledRect(doc, parent, (f.right - t) * u, f.top * u, t * u, height, colour);
        continue;
      }
      case kAccentVector:
        if (shapeArrows) { __svg_variable_rightarrow(doc, parent, equation, &one); continue; }
        break;
      case kAccentLeftRightVector:
        if (shapeArrows) { svg_variable_leftrightarrow(*this, doc, parent, equation, &one); continue; }
        break;
      case kAccentRightVector:
        if (shapeArrows) { __svg_variable_leftarrow(doc, parent, equation, &one); continue; }
        break;
      case kAccentRightHarpoon:
        if (shapeArrows) { __svg_variable_right_harpoon_up(doc, parent, equation, &one); continue; }
        break;
      case kAccentLeftHarpoon:
        if (shapeArrows) { __svg_variable_left_harpoon_up(doc, parent, equation, &one); continue; }
        break;
      default: break;
    }
    // clang-format on
    const EQ_SYMBOL* row = CEqn::eq_get_symbol(node->m_Code);
    if (!row) continue;
    svg_char(doc, parent, static_cast<float>((f.left - node->m_CharInfo.m_LeftBearing) * u),
             static_cast<float>((f.bottom + node->m_CharInfo.m_GlyphBox.top) * u),
             static_cast<std::uint16_t>(row->m_Glyph & 0xFF), FontNameOf(*equation, node),
             equation->eq_get_font_size(node), static_cast<unsigned>(equation->eq_get_font_face(node)), colour);
  }
}

}  // namespace svg
