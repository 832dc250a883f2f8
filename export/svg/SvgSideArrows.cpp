// Bent arrows along one side of an expression: an upright arrow at one or
// both ends joined by a bar as thick as the arrow's stem.
#include "export/svg/SvgArrowHeads.h"
#include "export/svg/SvgShapes.h"

#include <cmath>

namespace svg {

namespace {

enum class Ends { kRight, kLeft, kBoth };

void DrawSideArrow(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
                   bool up, Ends ends) {
  if (!eqn) return;
  for (; item && item->node; item = item->next) {
    const ArrowHead g = up ? LeftHead(*eqn, item->node) : RightHead(*eqn, item->node);
    const ArrowHead left = LeftHead(*eqn, item->node);
    const ShapeFrame f = FrameOf(*item);
    const double sigma = g.r * kPointsPerUnit;
    float stem = 0;
    if (ends != Ends::kLeft)
      stem = up ? gen.__svg_variable_uparrow(doc, parent, eqn, item, false)
                : gen.__svg_variable_downarrow(doc, parent, eqn, item, false);
    if (ends != Ends::kRight)
      stem = up ? gen.__svg_variable_uparrow(doc, parent, eqn, item, true)
                : gen.__svg_variable_downarrow(doc, parent, eqn, item, true);
    // The arrow at the right stands where the arrow writer put it: a whole unit from the right side.
    const double rightColumn = std::trunc(item->frame.right - (up ? g.y(1) : left.height) * g.r) * kPointsPerUnit;
    const int near = up ? 0 : 4, far = up ? 4 : 0;
    double x1 = 0, x2 = 0;
    // clang-format off
    switch (ends) {
      case Ends::kRight: x1 = rightColumn + g.y(near) * sigma - stem / 2.0; x2 = f.L; break;
      case Ends::kLeft: x1 = f.L + g.y(near) * sigma - stem / 2.0; x2 = f.R; break;
      case Ends::kBoth:
        x1 = f.L + g.y(near) * sigma - stem / 2.0;
        x2 = f.R - g.y(far) * sigma - stem / 2.0;
        break;
    }
    // clang-format on
    const double y = up ? f.B - stem / 2.0 : f.T + stem / 2.0;
    PathData d;
    d.Move(x1, y).Line(x2, y);
    gen.AppendPath(doc, parent, d.Text(), stem, static_cast<unsigned>(item->node->m_Color), false);
  }
}

}  // namespace

#define VORNE_SVG_SIDE_ARROW(name, up, ends)                                                                  \
  void name(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item) { \
    DrawSideArrow(gen, doc, parent, eqn, item, up, ends);                                                     \
  }
VORNE_SVG_SIDE_ARROW(svg_variable_rup_arrow, true, Ends::kRight)
VORNE_SVG_SIDE_ARROW(svg_variable_rdown_arrow, false, Ends::kRight)
VORNE_SVG_SIDE_ARROW(svg_variable_lup_arrow, true, Ends::kLeft)
VORNE_SVG_SIDE_ARROW(svg_variable_ldown_arrow, false, Ends::kLeft)
VORNE_SVG_SIDE_ARROW(svg_variable_lrup_arrow, true, Ends::kBoth)
VORNE_SVG_SIDE_ARROW(svg_variable_lrdown_arrow, false, Ends::kBoth)
#undef VORNE_SVG_SIDE_ARROW

}  // namespace svg
