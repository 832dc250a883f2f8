// Shapes over and under an expression: double and slanted brackets, angles,
// triangles and arcs, each one stroked outline.
#include "export/svg/SvgShapes.h"

#include "model/CEqn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace svg {

namespace {

enum class Shape { kDoubleBracket, kSlantedBracket, kAngle, kTriangle, kArc };

// A value in points rounded down to a whole internal unit.
double WholeUnits(double points) { return std::floor(points / kPointsPerUnit) * kPointsPerUnit; }

void DrawOverUnder(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item,
                   Shape shape, bool over) {
  const double V = (eqn ? eqn->eq_get_view_size(1) : 1 / kPointsPerUnit) * kPointsPerUnit;
  for (; item && item->node; item = item->next) {
    const ShapeFrame f = FrameOf(*item);
    const double L = f.L, T = f.T, R = f.R, B = f.B;
    const std::int32_t t = f.t;
    const double W = std::abs(item->frame.right - item->frame.left) * kPointsPerUnit;
    const double H = std::abs(item->frame.bottom - item->frame.top) * kPointsPerUnit;
    const double tp = t * kPointsPerUnit, i = (t / 2) * kPointsPerUnit;
    // The open side and the closed side of the shape.
    const double open = over ? B : T, closed = over ? T : B;
    const double closedIn = over ? T + i : B - i;
    PathData d;
    switch (shape) {
      case Shape::kDoubleBracket: {
        const double g = V > H / 2 ? V : H / 2;
        d.Move(L + i, open).Line(L + i, closedIn).Line(R - i, closedIn).Line(R - i, open);
        d.Move(L + i, B - g).Line(R - i, B - g);
        break;
      }
      case Shape::kSlantedBracket: {
        const double span = WholeUnits(H * 0.75) + i;
        d.Move(L + i, open).Line(L + span, closedIn).Line(R - span, closedIn).Line(R - i, open);
        break;
      }
      case Shape::kAngle:
      case Shape::kTriangle: {
        const double m = WholeUnits(W / 2);
        d.Move(L, open).Line(L + m, closed).Line(R, open);
        if (shape == Shape::kTriangle) d.Close();
        break;
      }
      case Shape::kArc: {
        const std::int32_t wu = std::abs(item->frame.right - item->frame.left);
        const std::int32_t hu = std::abs(item->frame.bottom - item->frame.top);
        // An arc without height has no shape.
        if (hu == 0) continue;
        double extra = 0;
        // A long flat arc dips a little deeper than half its frame.
        if (wu / hu >= 4)
          extra = WholeUnits(std::trunc(std::min(H, W * 0.25 * 0.2) / kPointsPerUnit) * kPointsPerUnit / 2);
        const double rx = std::max(0.0, W / 2 - i), ry = std::max(0.0, H / 2 - tp / 2 + extra);
        d.Move(L + tp / 2, open).Arc(rx, ry, over, over, R - tp / 2, open);
        break;
      }
    }
    StrokePath(gen, doc, parent, *item, d.Text());
  }
}

}  // namespace

#define VORNE_SVG_OVER_UNDER(name, shape, over)                                                               \
  void name(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item) { \
    DrawOverUnder(gen, doc, parent, eqn, item, shape, over);                                                  \
  }
VORNE_SVG_OVER_UNDER(svg_variable_underbbracket, Shape::kDoubleBracket, false)
VORNE_SVG_OVER_UNDER(svg_variable_overbbracket, Shape::kDoubleBracket, true)
VORNE_SVG_OVER_UNDER(svg_variable_underopenbracket, Shape::kSlantedBracket, false)
VORNE_SVG_OVER_UNDER(svg_variable_overopenbracket, Shape::kSlantedBracket, true)
VORNE_SVG_OVER_UNDER(svg_variable_underangle, Shape::kAngle, false)
VORNE_SVG_OVER_UNDER(svg_variable_overangle, Shape::kAngle, true)
VORNE_SVG_OVER_UNDER(svg_variable_undertriangle, Shape::kTriangle, false)
VORNE_SVG_OVER_UNDER(svg_variable_overtriangle, Shape::kTriangle, true)
VORNE_SVG_OVER_UNDER(svg_variable_underarc, Shape::kArc, false)
VORNE_SVG_OVER_UNDER(svg_variable_overarc, Shape::kArc, true)
#undef VORNE_SVG_OVER_UNDER

}  // namespace svg
