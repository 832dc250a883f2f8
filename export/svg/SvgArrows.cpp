// Stretchy arrows and harpoons: one filled outline each, built from the
// equation's arrowhead tables stretched to the frame the layout gave.
#include "export/svg/SvgGenerator.h"
#include "export/svg/SvgArrowHeads.h"
#include "export/svg/SvgShapes.h"

#include "model/CEqn.h"

#include <algorithm>
#include <cmath>

namespace svg {

namespace {

// Outlines are drawn with a hairline stroke so that thin stems still show.
constexpr float kOutlineStroke = 0.1f;
// The harpoons' stems are this share of the arrow's stem.
constexpr double kHarpoonStem = 0.7;
constexpr double kLowHarpoonStem = 0.8;

void WriteOutline(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, const PathData& d, CEq* node) {
  gen.AppendPath(doc, parent, d.Text(), kOutlineStroke, static_cast<unsigned>(node->m_Color), true);
}

constexpr double u = kPointsPerUnit;

}  // namespace

void svg_generator::__svg_variable_rightarrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                              const SvgItem* item) {
  if (!equation || !item || !item->node) return;
  const ArrowHead g = RightHead(*equation, item->node);
  const HRect& f = item->frame;
  auto X = [&](int i) { return (f.right + (g.x(i) - g.width) * g.r) * u; };
  auto Y = [&](int i) { return (f.top + g.y(i) * g.r) * u; };
  PathData d;
  d.Move(X(0), Y(0));
  for (int i = 1; i < kArrowPointCount; ++i) d.Line(X(i), Y(i));
  d.Line(f.left * u, Y(kArrowPointCount - 1)).Line(f.left * u, Y(0)).Line(X(0), Y(0));
  WriteOutline(*this, doc, parent, d, item->node);
}

void svg_generator::__svg_variable_leftarrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                             const SvgItem* item) {
  if (!equation || !item || !item->node) return;
  const ArrowHead g = LeftHead(*equation, item->node);
  const HRect& f = item->frame;
  auto X = [&](int i) { return (f.left + g.x(i) * g.r) * u; };
  auto Y = [&](int i) { return (f.top + g.y(i) * g.r) * u; };
  PathData d;
  d.Move(X(0), Y(0));
  for (int i = 1; i < kArrowPointCount; ++i) d.Line(X(i), Y(i));
  d.Line(f.right * u, Y(kArrowPointCount - 1)).Line(f.right * u, Y(0)).Line(X(0), Y(0));
  WriteOutline(*this, doc, parent, d, item->node);
}

float svg_generator::__svg_variable_uparrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                            const SvgItem* item, bool atLeft) {
  if (!equation || !item || !item->node) return 0;
  const ArrowHead g = LeftHead(*equation, item->node);
  const HRect& f = item->frame;
  const double column = atLeft ? f.left : std::trunc(f.right - g.y(1) * g.r);
  auto X = [&](int i) { return (column + g.y(i) * g.r) * u; };
  auto Y = [&](int i) { return (f.top + g.x(i) * g.r) * u; };
  PathData d;
  d.Move(X(0), Y(0));
  for (int i = 1; i < kArrowPointCount; ++i) d.Line(X(i), Y(i));
  d.Line(X(kArrowPointCount - 1), f.bottom * u).Line(X(0), f.bottom * u).Close();
  WriteOutline(*this, doc, parent, d, item->node);
  return static_cast<float>(std::abs(X(0) - X(kArrowPointCount - 1)));
}

float svg_generator::__svg_variable_downarrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                              const SvgItem* item, bool atLeft) {
  if (!equation || !item || !item->node) return 0;
  const ArrowHead g = RightHead(*equation, item->node);
  const ArrowHead l = LeftHead(*equation, item->node);
  const HRect& f = item->frame;
  const double column = atLeft ? f.left : std::trunc(f.right - l.height * g.r);
  auto X = [&](int i) { return (column + g.y(i) * g.r) * u; };
  auto Y = [&](int i) { return (f.bottom - l.width * g.r + g.x(i) * g.r) * u; };
  PathData d;
  d.Move(X(0), Y(0));
  for (int i = 1; i < kArrowPointCount; ++i) d.Line(X(i), Y(i));
  d.Line(X(kArrowPointCount - 1), f.top * u).Line(X(0), f.top * u).Close();
  WriteOutline(*this, doc, parent, d, item->node);
  return static_cast<float>(std::abs(X(kArrowPointCount - 1) - X(0)));
}

void svg_generator::__svg_variable_updownarrow(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                               const SvgItem* item) {
  if (!equation || !item || !item->node) return;
  const ArrowHead up = LeftHead(*equation, item->node);
  const ArrowHead down = RightHead(*equation, item->node);
  const HRect& f = item->frame;
  PathData d;
  for (int i = 0; i < kArrowPointCount; ++i) {
    const double x = (f.left + up.y(i) * up.r) * u, y = (f.top + up.x(i) * up.r) * u;
    i == 0 ? d.Move(x, y) : d.Line(x, y);
  }
  for (int i = 0; i < kArrowPointCount; ++i)
    d.Line((f.left + down.y(i) * up.r) * u, (f.bottom - up.width * up.r + down.x(i) * up.r) * u);
  WriteOutline(*this, doc, parent, d, item->node);
}

void svg_generator::__svg_variable_right_harpoon_up(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                                    const SvgItem* item) {
  if (!equation || !item || !item->node) return;
  const ArrowHead g = RightHead(*equation, item->node);
  const HRect& f = item->frame;
  // The tip touches the frame's right edge, as the right arrow's does.
  auto X = [&](int i) { return f.right + (g.x(i) - g.width) * g.r; };
  auto Y = [&](int i) { return f.top + g.y(i) * g.r; };
  const double stem = (g.y(4) - g.y(0)) * g.r;
  PathData d;
  d.Move(X(2) * u, Y(2) * u).Line(f.left * u, Y(2) * u).Line(f.left * u, (Y(2) - kHarpoonStem * stem) * u);
  d.Line(X(0) * u, (Y(2) - kHarpoonStem * stem) * u).Line(X(1) * u, Y(1) * u);
  WriteOutline(*this, doc, parent, d, item->node);
}

void svg_generator::__svg_variable_right_harpoon_down(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                                      const SvgItem* item) {
  if (!equation || !item || !item->node) return;
  const ArrowHead g = RightHead(*equation, item->node);
  const HRect& f = item->frame;
  auto X = [&](int i) { return f.right + (g.x(i) - g.width) * g.r; };
  // The head's middle lies on the frame's top, where the layout put the stem.
  auto Y = [&](int i) { return f.top - std::round(g.height * g.r * 0.5) + g.y(i) * g.r; };
  const double stem = (g.y(4) - g.y(0)) * g.r;
  const double low = Y(2) + kHarpoonStem * stem;
  PathData d;
  d.Move(X(2) * u, Y(2) * u).Line(X(3) * u, Y(3) * u).Line(X(4) * u, low * u).Line(f.left * u, low * u);
  d.Line(f.left * u, (low - kLowHarpoonStem * stem) * u);
  WriteOutline(*this, doc, parent, d, item->node);
}

void svg_generator::__svg_variable_left_harpoon_up(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                                   const SvgItem* item) {
  if (!equation || !item || !item->node) return;
  const ArrowHead g = LeftHead(*equation, item->node);
  const HRect& f = item->frame;
  auto X = [&](int i) { return f.left + g.x(i) * g.r; };
  auto Y = [&](int i) { return f.top + g.y(i) * g.r; };
  const double stem = (g.y(0) - g.y(4)) * g.r;
  const double top = Y(2) - kHarpoonStem * stem;
  PathData d;
  d.Move(X(4) * u, top * u).Line(f.right * u, top * u).Line(f.right * u, Y(2) * u).Line(X(2) * u, Y(2) * u);
  d.Line(X(3) * u, Y(3) * u);
  WriteOutline(*this, doc, parent, d, item->node);
}

void svg_generator::__svg_variable_left_harpoon_down(CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* equation,
                                                     const SvgItem* item) {
  if (!equation || !item || !item->node) return;
  const ArrowHead g = LeftHead(*equation, item->node);
  const HRect& f = item->frame;
  auto X = [&](int i) { return f.left + g.x(i) * g.r; };
  // The head's middle lies on the frame's top, where the layout put the stem.
  auto Y = [&](int i) { return f.top - std::round(g.height * g.r * 0.5) + g.y(i) * g.r; };
  const double stem = (g.y(0) - g.y(4)) * g.r;
  const double low = Y(2) + kHarpoonStem * stem;
  PathData d;
  d.Move(X(0) * u, low * u).Line(X(1) * u, Y(1) * u).Line(X(2) * u, Y(2) * u).Line(f.right * u, Y(2) * u);
  d.Line(f.right * u, (Y(2) + kHarpoonStem * stem) * u);
  WriteOutline(*this, doc, parent, d, item->node);
}

}  // namespace svg
