// Rules: single, double and triple lines, each rule a filled rectangle that
// covers exactly what the layout gave it.
#include "export/svg/SvgShapes.h"

#include "model/CEqn.h"

#include <cmath>
#include <cstdlib>

namespace svg {

namespace {

enum class Rules { kVerticalDouble, kHorizontalDouble, kVerticalTriple, kHorizontalTriple };

void DrawRules(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
               Rules rules) {
  // The gap between rules: one point at the export rate.
  const float gap = eqn ? eqn->eq_get_view_size(1.0f) : 1.0f / kPointsPerUnit;
  for (; item && item->node; item = item->next) {
    const HRect& f = item->frame;
    const std::int32_t t = LineThickness(*item->node);
    const unsigned colour = static_cast<unsigned>(item->node->m_Color);
    const double u = kPointsPerUnit;
    const double width = std::abs(f.right - f.left) * u, height = std::abs(f.bottom - f.top) * u;
    const double tp = std::abs(t) * u;
    const bool vertical = rules == Rules::kVerticalDouble || rules == Rules::kVerticalTriple;
    if (vertical) {
      gen.AppendFilledRect(doc, parent, f.left * u, f.top * u, tp, height, colour);
      if (rules == Rules::kVerticalTriple)
        gen.AppendFilledRect(doc, parent, std::trunc(static_cast<float>(f.left + t) + gap) * u, f.top * u, tp, height,
                             colour);
      gen.AppendFilledRect(doc, parent, (f.right - t) * u, f.top * u, tp, height, colour);
    } else {
      gen.AppendFilledRect(doc, parent, f.left * u, f.top * u, width, tp, colour);
      if (rules == Rules::kHorizontalTriple)
        gen.AppendFilledRect(doc, parent, f.left * u, std::trunc(static_cast<float>(f.top + t) + gap) * u, width, tp,
                             colour);
      gen.AppendFilledRect(doc, parent, f.left * u, (f.bottom - t) * u, width, tp, colour);
    }
  }
}

}  // namespace

void svg_variable_line(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  for (; item && item->node; item = item->next) {
    // The transparent rule keeps its room and shows nothing.
    if (item->node->m_SubType == EQVAR_transparent_hline) continue;
    const HRect& f = item->frame;
    gen.AppendFilledRect(doc, parent, f.left * kPointsPerUnit, f.top * kPointsPerUnit,
                         std::abs(f.right - f.left) * kPointsPerUnit, std::abs(f.bottom - f.top) * kPointsPerUnit,
                         static_cast<unsigned>(item->node->m_Color));
  }
}

void svg_variable_vertical_double_line(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                       const SvgItem* item) {
  DrawRules(gen, doc, parent, eqn, item, Rules::kVerticalDouble);
}
void svg_variable_horizontal_double_line(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                         const SvgItem* item) {
  DrawRules(gen, doc, parent, eqn, item, Rules::kHorizontalDouble);
}
void svg_variable_vertical_triple_line(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                       const SvgItem* item) {
  DrawRules(gen, doc, parent, eqn, item, Rules::kVerticalTriple);
}
void svg_variable_horizontal_triple_line(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                         const SvgItem* item) {
  DrawRules(gen, doc, parent, eqn, item, Rules::kHorizontalTriple);
}

}  // namespace svg
