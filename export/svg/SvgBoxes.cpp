// What a box shows itself: its background and the underline of a line.
#include "export/svg/SvgGenerator.h"

#include "model/CEqn.h"

#include <cstdlib>

namespace svg {

namespace {

// Colour numbers below this draw no background.
constexpr std::int32_t kFirstBackgroundColour = 2;

// Decides between the script and the normal rule thickness in svg_box.
bool IsSmallSize(std::int32_t size) {
  return size == EQSIZE_SUB || size == EQSIZE_SUBSUB || size == EQSIZE_SUBSYMBOL || size == EQSIZE_SUBINTEGRAL ||
         size == EQSIZE_SUBSUB2;
}

}  // namespace

// Looks up a spacing entry at the point size of the node. Integrals with a symbol size are first
// mapped to the integral sizes, and an index out of range falls back to full size.
float SpacingAtNodeSize(CEqn& eqn, const CEq* node, SpacingEntry entry) {
  std::int32_t size = node->m_Size;
  if (node->m_Type == EQ_INTEGRAL && size == EQSIZE_SYMBOL) size = EQSIZE_INTEGRAL;
  if (node->m_Type == EQ_INTEGRAL && size == EQSIZE_SUBSYMBOL) size = EQSIZE_SUBINTEGRAL;
  if (size < 0 || size >= kSizeCount) size = EQSIZE_FULL;
  const float points = eqn.eq_get_value(eqn.eq_get_size_unit(size), eqn.eq_get_size_full());
  return eqn.eq_get_view_value(entry, points);
}

// The first item must be a box. It also sets the overhang and line thickness for the whole list,
// so later lines of another size get the same underline.
void svg_generator::svg_box(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation, const SvgItem* item) {
  if (!equation || !item || !item->node || item->node->m_Type != EQ_BOX) return;
  CEq* first = item->node;
  const float overhang = SpacingAtNodeSize(*equation, first, SpacingEntry::kUnderlineOverhang);
  float thickness = SpacingAtNodeSize(
      *equation, first, IsSmallSize(first->m_Size) ? SpacingEntry::kScriptRuleThickness : SpacingEntry::kRuleThickness);
  // A thinner rule would hardly show, so one unit is the minimum.
  if (thickness <= 1) thickness = 1;
  const double u = kPointsPerUnit;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    const HRect& f = item->frame;
    const bool underlined = (node->m_Flags & (EQF_UNDERLINE4 | EQF_UNDERLINE8)) != 0;
    // A line with either underline flag gets the underline and no background.
    if (!underlined) {
      if (node->m_BackColor >= kFirstBackgroundColour)
        AppendFilledRect(doc, parent, f.left * u, f.top * u, std::abs(f.right - f.left) * u,
                         std::abs(f.bottom - f.top) * u, static_cast<unsigned>(node->m_BackColor));
      continue;
    }
    // The line lies halfway into the gap before the next line.
    std::int32_t gap = 0;
    // Without a next line the gap stays 0. If this line ends at 20 and the next one starts at 26,
    // the gap is 3.
    if (CEq* next = node->m_Next)
      gap = (next->m_Frame.top + next->m_Bounds.top - node->m_Bounds.bottom - node->m_Frame.top) / 2;
    // Leading alignment marks push the line's start to the first real child.
    std::int32_t indent = 0;
    if (node->m_Child && node->m_Child->m_Type == EQ_ALIGN) {
      CEq* real = node->m_Child;
      while (real && real->m_Type == EQ_ALIGN) real = real->m_Next;
      // If there is nothing but alignment marks, the indent is the full width.
      indent = real ? real->m_Frame.left - node->m_Frame.left : std::abs(f.right - f.left);
      if (indent < 0) indent = 0;
    }
    std::int32_t span = f.right - f.left;
    // Without EQF_UNDERLINE4 the line is as long as the parent is wide, so that all lines end
    // alike.
    if (!(node->m_Flags & EQF_UNDERLINE4) && node->m_Parent)
      span = node->m_Parent->m_Frame.right - node->m_Parent->m_Frame.left;
    const double centre = static_cast<double>(node->m_Bounds.bottom) + f.top + gap;
    const float x1 = static_cast<float>((f.left + indent - overhang) * u);
    const float y1 = static_cast<float>((centre - thickness * 0.5) * u);
    // The indent is left out here: it moves the start and not the end. With left = 10, span = 50
    // and an overhang of 1, the line ends at 61 units.
    const float x2 = static_cast<float>((f.left + std::abs(span) + overhang) * u);
    const float y2 = static_cast<float>((centre + thickness * 0.5) * u);
    AppendFilledRect(doc, parent, x1, y1, x2 - x1, y2 - y1, static_cast<unsigned>(node->m_Color));
  }
}

}  // namespace svg
