// Bracket lines, wave and diamond lines, and the mark of a shape kind that
// has no drawing of its own.
#include "export/svg/SvgShapes.h"

#include "model/CEqn.h"

#include <algorithm>
#include <cstdlib>

namespace svg {

namespace {

// Colour of the mark of a shape kind the program does not know.
constexpr char kUndefinedShapeColour[] = "#FF0000";
// Zigzags longer than any frame can hold are cut short.
constexpr int kMaxZigzagSteps = 65536;

// The open or closed shape that DrawBracketLine gives a frame: a bar along the bottom, a bar along
// the top, or a bar at half height between two full sides, the last with an optional upright
// through the centre.
enum class Bracket { kUnder, kOver, kCentre, kCentreWithMiddle };

// Walks the chain from the given item and strokes one path per item. The walk stops at a null item
// or at the first item without a node.
void DrawBracketLine(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, const SvgItem* item,
                     Bracket kind) {
  for (; item && item->node; item = item->next) {
    const ShapeFrame f = FrameOf(*item);
    // f.t is still in internal units while f.L, f.T, f.R and f.B are used as points, so only the
    // inset is scaled here. SVG centres a stroke on its path; moving the path in by half of f.t
    // keeps a stroke of that width inside the frame.
    const float i = (f.t / 2) * kPointsPerUnit;
    const float m = ((item->frame.top + item->frame.bottom) / 2) * kPointsPerUnit;
    const float c = ((item->frame.left + item->frame.right) / 2) * kPointsPerUnit;
    PathData d;
    // clang-format off
    switch (kind) {
      case Bracket::kUnder: d.Move(f.L + i, f.T).Line(f.L + i, f.B - i).Line(f.R - i, f.B - i).Line(f.R - i, f.T); break;
      case Bracket::kOver: d.Move(f.L + i, f.B).Line(f.L + i, f.T + i).Line(f.R - i, f.T + i).Line(f.R - i, f.B); break;
      case Bracket::kCentre:
      case Bracket::kCentreWithMiddle:
        // Three separate subpaths, left side, right side and crossbar, so no stroke joins the foot
        // of one side to the head of the other.
        d.Move(f.L + i, f.T).Line(f.L + i, f.B).Move(f.R - i, f.T).Line(f.R - i, f.B).Move(f.L + i, m).Line(f.R - i, m);
        if (kind == Bracket::kCentreWithMiddle) d.Move(c, f.T).Line(c, f.B);
        break;
    }
    // clang-format on
    StrokePath(gen, doc, parent, *item, d.Text());
  }
}

// Reads the parent template, not the node itself; a node without a parent is neither over nor
// under.
bool OverTemplate(const CEq* node) {
  const CEq* p = node->m_Parent;
  return p && p->m_Type == EQ_TEMPLATE && (p->m_SubType == EQTEMP_upper_horizontal || p->m_SubType == EQTEMP_over);
}
bool UnderTemplate(const CEq* node) {
  const CEq* p = node->m_Parent;
  return p && p->m_Type == EQ_TEMPLATE && (p->m_SubType == EQTEMP_lower_horizontal || p->m_SubType == EQTEMP_under);
}

// Where a run stopped, in internal units, and the direction its next step would have taken.
struct Zigzag {
  std::int64_t x, y;
  int direction;
};

// 45-degree steps from the start while a whole step still fits before the right side.
Zigzag RunZigzag(PathData& d, std::int64_t x, std::int64_t y, int direction, std::int64_t step, std::int64_t right) {
  // Positions stay whole units and are scaled only on output, so rounding does not build up along
  // the run.
  d.Move(x * kPointsPerUnit, y * kPointsPerUnit);
  // The test is strict: a step that would land exactly on the right side is not taken.
  for (int i = 0; i < kMaxZigzagSteps && x < right - step; ++i) {
    x += step;
    y += step * direction;
    d.Line(x * kPointsPerUnit, y * kPointsPerUnit);
    direction = -direction;
  }
  return Zigzag{x, y, direction};
}

void DrawZigzags(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, const SvgItem* item, bool diamonds) {
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    const HRect& f = item->frame;
    const std::int64_t t = LineThickness(*node);
    // A step of at least one unit: a frame without height or line still ends.
    const std::int64_t step = std::max<std::int64_t>({t, (static_cast<std::int64_t>(f.bottom) - f.top) / 2, 1});
    // What whole steps leave over once the line thickness is set aside; half of it goes before the
    // start to centre the run. With left 0, right 36, t 2 and height 20, step is 10, rest is 4 and
    // x0 is 2; the corners fall at 2, 12, 22 and 32.
    const std::int64_t rest = (static_cast<std::int64_t>(f.right) - t - f.left) % step;
    const std::int64_t x0 = f.left + rest / 2;
    const bool over = OverTemplate(node);
    PathData d;
    const Zigzag end = RunZigzag(d, x0, over ? f.bottom - t : f.top, over ? -1 : 1, step, f.right);
    // Over and under templates get a second run from the same x0, starting at the other height
    // with the opposite direction, so the two cross between corners and enclose diamonds. Both
    // runs go into one path.
    if (diamonds) {
      if (over)
        RunZigzag(d, x0, f.bottom - (t + step), 1, step, f.right);
      else if (UnderTemplate(node))
        RunZigzag(d, x0, f.top + step, -1, step, f.right);
      else
        RunZigzag(d, x0, end.y, end.direction, step, f.right);
    }
    StrokePath(gen, doc, parent, *item, d.Text());
  }
}

}  // namespace

void svg_variable_under_bracketline(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                                    const SvgItem* item) {
  DrawBracketLine(gen, doc, parent, item, Bracket::kUnder);
}
void svg_variable_over_bracketline(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                                   const SvgItem* item) {
  DrawBracketLine(gen, doc, parent, item, Bracket::kOver);
}
void svg_variable_center_bracketline(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                                     const SvgItem* item) {
  DrawBracketLine(gen, doc, parent, item, Bracket::kCentre);
}
void svg_variable_center_bracketline_center(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                                            const SvgItem* item) {
  DrawBracketLine(gen, doc, parent, item, Bracket::kCentreWithMiddle);
}
void svg_variable_wave_line(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                            const SvgItem* item) {
  DrawZigzags(gen, doc, parent, item, false);
}
void svg_variable_diamond_line(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                               const SvgItem* item) {
  DrawZigzags(gen, doc, parent, item, true);
}

// Draws a rising diagonal at half the line thickness, in a fixed colour instead of one taken from
// the node.
void svg_variable_undefined(svg_generator&, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  for (; item && item->node; item = item->next) {
    const ShapeFrame f = FrameOf(*item);
    const float i = (f.t / 2) * kPointsPerUnit;
    PathData d;
    d.Move(f.L + i, f.B - i).Line(f.R - i, f.T + i);
    CMlXMLElement path = svg_generator::AppendElement(doc, parent, "path");
    path.SetAttribute("d", d.Text());
    path.SetAttribute("stroke-width", svg_generator::convertToString(f.t * kPointsPerUnit / 2));
    path.SetAttribute("stroke", kUndefinedShapeColour);
    path.SetAttribute("fill", "none");
  }
}

}  // namespace svg
