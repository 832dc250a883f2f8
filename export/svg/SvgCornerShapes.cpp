// Corners: two equal legs, each as long as the frame is wide, meeting at a
// corner of the frame; the double corners put an upper and a lower one together.
#include "export/svg/SvgShapes.h"

namespace svg {

namespace {

enum class Corner { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight };

std::string CornerPath(const ShapeFrame& f, Corner corner) {
  const float w = static_cast<float>(static_cast<double>(f.R) - static_cast<double>(f.L));
  PathData d;
  // clang-format off
  switch (corner) {
    case Corner::kUpperLeft: d.Move(f.R, f.T).Line(f.L, f.T).Line(f.L, f.T + w); break;
    case Corner::kUpperRight: d.Move(f.L, f.T).Line(f.R, f.T).Line(f.R, f.T + w); break;
    case Corner::kLowerLeft: d.Move(f.L, f.B - w).Line(f.L, f.B).Line(f.R, f.B); break;
    case Corner::kLowerRight: d.Move(f.R, f.B - w).Line(f.R, f.B).Line(f.L, f.B); break;
  }
  // clang-format on
  return d.Text();
}

void DrawCorners(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, const SvgItem* item, Corner first,
                 const Corner* second) {
  for (; item && item->node; item = item->next) {
    const ShapeFrame f = FrameOf(*item);
    StrokePath(gen, doc, parent, *item, CornerPath(f, first));
    if (second) StrokePath(gen, doc, parent, *item, CornerPath(f, *second));
  }
}

constexpr Corner kLowerLeftCorner = Corner::kLowerLeft;
constexpr Corner kLowerRightCorner = Corner::kLowerRight;

}  // namespace

void svg_variable_ulcorner(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  DrawCorners(gen, doc, parent, item, Corner::kUpperLeft, nullptr);
}
void svg_variable_urcorner(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  DrawCorners(gen, doc, parent, item, Corner::kUpperRight, nullptr);
}
void svg_variable_llcorner(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  DrawCorners(gen, doc, parent, item, Corner::kLowerLeft, nullptr);
}
void svg_variable_lrcorner(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*, const SvgItem* item) {
  DrawCorners(gen, doc, parent, item, Corner::kLowerRight, nullptr);
}
void svg_variable_ullcorner(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                            const SvgItem* item) {
  DrawCorners(gen, doc, parent, item, Corner::kUpperLeft, &kLowerLeftCorner);
}
void svg_variable_ulrcorner(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn*,
                            const SvgItem* item) {
  DrawCorners(gen, doc, parent, item, Corner::kUpperRight, &kLowerRightCorner);
}

}  // namespace svg
