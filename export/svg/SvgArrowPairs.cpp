// Arrows that point both ways: the double-headed arrow as one outline, and
// the stacked pairs of a right-pointing shape over a left-pointing one.
#include "export/svg/SvgArrowHeads.h"
#include "export/svg/SvgShapes.h"

#include <cmath>

namespace svg {

namespace {

// Outlines are drawn with a hairline stroke so that thin stems still show.
constexpr float kPairOutlineStroke = 0.1f;
// A short member keeps clear of the other member's head: its sides move in
// by these shares of a head width (one head width is 1.25 table widths).
constexpr double kHeadWidths = 1.25;
constexpr double kClearOfHead = 1.2;
constexpr double kClearOfEnd = 0.8;

enum class Member { kArrows, kHarpoons };
enum class Short { kNone, kRight, kLeft };

void DrawPair(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
              Member member, Short shortMember) {
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    SvgItem upper{item->frame, node, nullptr};
    SvgItem lower{item->frame, node, nullptr};
    if (shortMember == Short::kRight && eqn) {
      const ArrowHead r = RightHead(*eqn, node);
      upper.frame.left = static_cast<std::int32_t>(upper.frame.left + r.width * kHeadWidths * r.r * kClearOfHead);
      upper.frame.right = static_cast<std::int32_t>(upper.frame.right - r.width * kHeadWidths * r.r * kClearOfEnd);
    }
    if (shortMember == Short::kLeft && eqn) {
      const ArrowHead l = LeftHead(*eqn, node);
      lower.frame.left = static_cast<std::int32_t>(lower.frame.left + l.width * kHeadWidths * l.r * kClearOfEnd);
      lower.frame.right = static_cast<std::int32_t>(lower.frame.right - l.width * kHeadWidths * l.r * kClearOfHead);
    }
    lower.frame.top =
        item->frame.top +
        static_cast<std::int32_t>(static_cast<std::uint32_t>(std::abs(item->frame.bottom - item->frame.top)) >> 1);
    if (member == Member::kArrows) {
      gen.__svg_variable_rightarrow(doc, parent, eqn, &upper);
      gen.__svg_variable_leftarrow(doc, parent, eqn, &lower);
    } else {
      gen.__svg_variable_right_harpoon_up(doc, parent, gen.Equation(), &upper);
      gen.__svg_variable_left_harpoon_down(doc, parent, gen.Equation(), &lower);
    }
  }
}

}  // namespace

void svg_variable_leftrightarrow(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                 const SvgItem* item) {
  if (!eqn) return;
  constexpr float u = kPointsPerUnit;
  for (; item && item->node; item = item->next) {
    const ArrowHead left = LeftHead(*eqn, item->node), right = RightHead(*eqn, item->node);
    // One scale for both heads: the right one's.
    const float r = static_cast<float>(right.r);
    const HRect& f = item->frame;
    PathData d;
    d.Move((f.left + left.x(0) * r) * u, (f.top + left.y(0) * r) * u);
    for (int i = 1; i < kArrowPointCount; ++i) d.Line((f.left + left.x(i) * r) * u, (f.top + left.y(i) * r) * u);
    for (int i = 0; i < kArrowPointCount; ++i)
      d.Line((f.right + static_cast<float>(right.x(i) - right.width) * r) * u, (f.top + right.y(i) * r) * u);
    d.Line((f.left + left.x(0) * r) * u, (f.top + left.y(0) * r) * u);
    gen.AppendPath(doc, parent, d.Text(), kPairOutlineStroke, static_cast<unsigned>(item->node->m_Color), true);
  }
}

void svg_variable_sright_lleft_arrows(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                      const SvgItem* item) {
  DrawPair(gen, doc, parent, eqn, item, Member::kArrows, Short::kRight);
}
void svg_variable_lright_sleft_arrows(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                      const SvgItem* item) {
  DrawPair(gen, doc, parent, eqn, item, Member::kArrows, Short::kLeft);
}
void svg_variable_lright_lleft_arrows(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                      const SvgItem* item) {
  DrawPair(gen, doc, parent, eqn, item, Member::kArrows, Short::kNone);
}
void svg_variable_sright_lleft_harpoons(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                        const SvgItem* item) {
  DrawPair(gen, doc, parent, eqn, item, Member::kHarpoons, Short::kRight);
}
void svg_variable_lright_sleft_harpoons(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                        const SvgItem* item) {
  DrawPair(gen, doc, parent, eqn, item, Member::kHarpoons, Short::kLeft);
}
void svg_variable_lright_lleft_harpoons(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn,
                                        const SvgItem* item) {
  DrawPair(gen, doc, parent, eqn, item, Member::kHarpoons, Short::kNone);
}

}  // namespace svg
