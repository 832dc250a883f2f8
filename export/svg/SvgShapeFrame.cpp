// What every stretchy-shape writer shares: the frame in points, path data
// and the stroked outline with the node's rule thickness and colour.
#include "export/svg/SvgShapes.h"

#include "model/CEqn.h"

#include <algorithm>

namespace svg {

ShapeFrame FrameOf(const SvgItem& item) {
  const HRect& f = item.frame;
  return ShapeFrame{f.left * kPointsPerUnit, f.top * kPointsPerUnit, f.right * kPointsPerUnit,
                    f.bottom * kPointsPerUnit, LineThickness(*item.node)};
}

PathData& PathData::Command(const char* name, double x, double y) {
  if (!text_.empty()) text_ += ' ';
  text_ += name;
  text_ += ' ';
  text_ += svg_generator::PathNumber(x);
  text_ += ' ';
  text_ += svg_generator::PathNumber(y);
  return *this;
}

PathData& PathData::Arc(double rx, double ry, bool largeArc, bool sweep, double x, double y) {
  if (!text_.empty()) text_ += ' ';
  // Radii are lengths: a negative one would make the data unreadable.
  text_ += "A " + svg_generator::PathNumber(rx < 0 ? -rx : rx) + ' ' + svg_generator::PathNumber(ry < 0 ? -ry : ry) +
           " 0 " + (largeArc ? "1 " : "0 ") + (sweep ? "1 " : "0 ") + svg_generator::PathNumber(x) + ' ' +
           svg_generator::PathNumber(y);
  return *this;
}

PathData& PathData::Cubic(double x1, double y1, double x2, double y2, double x, double y) {
  if (!text_.empty()) text_ += ' ';
  text_ += "C " + svg_generator::PathNumber(x1) + ' ' + svg_generator::PathNumber(y1) + ' ' +
           svg_generator::PathNumber(x2) + ' ' + svg_generator::PathNumber(y2) + ' ' + svg_generator::PathNumber(x) +
           ' ' + svg_generator::PathNumber(y);
  return *this;
}

std::int32_t LineThickness(const CEq& node) { return std::max<std::int32_t>(node.m_RuleThickness, 0); }

void StrokePath(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, const SvgItem& item,
                const std::string& d) {
  gen.AppendPath(doc, parent, d, static_cast<float>(LineThickness(*item.node)) * kPointsPerUnit,
                 static_cast<unsigned>(item.node->m_Color), false);
}

}  // namespace svg
