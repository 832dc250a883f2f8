// The frame lines of an enclosing box: sides as filled rectangles, or one
// stroked outline in the shape of the frame style, inset by half the line.
#include "export/svg/SvgPolygons.h"
#include "export/svg/SvgShapes.h"

#include "model/CEqn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace svg {

namespace {

// Colour of the mark of a frame style the program does not know.
constexpr char kUnknownStyleColour[] = "#FF0000";

// Single bits, so that one table entry can name several sides and the drawing code can test them
// one by one.
enum Side : unsigned { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
// Indexed by the style number, 0 to 6. Style 2, for example, has the top and the right side. The
// range test in svg_variable_box must match the length of this table.
constexpr unsigned kSidesOfStyle[] = {kLeft | kTop | kRight | kBottom,
                                      kLeft | kTop,
                                      kTop | kRight,
                                      kLeft | kBottom,
                                      kRight | kBottom,
                                      kTop | kBottom,
                                      kLeft | kRight};

using P = PolygonPoint;

}  // namespace

// Draws one frame per item, reading style, colour and size from the item's own node. Styles 0 to 6
// become filled strips, numbers outside the known range a warning mark, and the rest a single
// stroked shape.
void svg_variable_box(svg_generator& gen, CMlXMLDocument& doc, CMlXMLElement& parent, CEqn* eqn, const SvgItem* item) {
  if (!eqn) return;
  for (; item && item->node; item = item->next) {
    CEq* node = item->node;
    if (LineThickness(*node) == 0) continue;  // a frame without a line shows nothing
    const ShapeFrame f = FrameOf(*item);
    const float L = f.L, T = f.T, R = f.R, B = f.B;
    // The thickness and the corner sizes below are scaled to points, so that they can be added to
    // the edges of f. h is the inset that keeps a stroke inside the frame.
    const double t = LineThickness(*node) * kPointsPerUnit, h = t / 2;
    const double W = std::abs(R - L), H = std::abs(B - T);
    std::int32_t sizeIndex = node->m_Size;
    // An unknown size counts as full size; the index must be in range before it selects a unit.
    if (sizeIndex < 0 || sizeIndex >= kSizeCount) sizeIndex = EQSIZE_FULL;
    const double F = eqn->eq_get_value(eqn->eq_get_size_unit(sizeIndex), eqn->eq_get_size_full());
    // Lower limit for both corner sizes, so that a corner stays visible at very small type sizes.
    const double onePoint = eqn->eq_get_view_size(1);
    const double cornerX =
        std::max<double>(SpacingAtNodeSize(*eqn, node, SpacingEntry::kFrameCornerWidth), onePoint) * kPointsPerUnit;
    const double cornerY =
        std::max<double>(SpacingAtNodeSize(*eqn, node, SpacingEntry::kFrameCornerHeight), onePoint) * kPointsPerUnit;
    const std::int32_t style = node->GetVariableInfo()->m_BoxStyle;
    const unsigned colourId = static_cast<unsigned>(node->m_Color);
    const std::string colour = gen.getColorString(colourId);
    // The inside is left unpainted, otherwise the frame would cover the background and the
    // contents of the box.
    auto stroked = [&](CMlXMLElement& e) {
      e.SetAttribute("stroke-width", svg_generator::convertToString(static_cast<float>(t)));
      e.SetAttribute("stroke", colour);
      e.SetAttribute("fill", "none");
    };
    auto number = [](double v) { return svg_generator::convertToString(static_cast<float>(v)); };
    auto path = [&](const std::string& d) {
      CMlXMLElement e = svg_generator::AppendElement(doc, parent, "path");
      e.SetAttribute("d", d);
      stroked(e);
    };
    // Sides are drawn as separate rectangles, so a style can leave some of them out. Where two
    // sides meet, the strips overlap and fill the corner completely.
    if (style >= 0 && style <= 6) {
      const unsigned sides = kSidesOfStyle[style];
      if (sides & kLeft) gen.AppendFilledRect(doc, parent, L, T, std::abs(t), H, colourId);
      if (sides & kTop) gen.AppendFilledRect(doc, parent, L, T, W, std::abs(t), colourId);
      // The right and bottom strips start one thickness before the edge, which keeps them inside
      // the frame. With R = 50 and t = 2, the strip covers 48 to 50.
      if (sides & kRight) gen.AppendFilledRect(doc, parent, R - t, T, std::abs(t), H, colourId);
      if (sides & kBottom) gen.AppendFilledRect(doc, parent, L, B - t, W, std::abs(t), colourId);
      continue;
    }
    // Tested after the side styles and before the outlines, so the switch below sees known styles
    // alone.
    if (style < 0 || style > kLastBoxStyle) {
      const double x1 = L + h, y1 = T + h, x2 = R - h, y2 = B - h;
      PathData d;
      // A rectangle with one diagonal from the bottom left to the top right. The second Move lifts
      // the pen, since the rectangle ends at the top left.
      d.Move(x1, y1).Line(x1, y2).Line(x2, y2).Line(x2, y1).Line(x1, y1).Move(x1, y2).Line(x2, y1);
      // Does not use the path helper, because the mark has its own colour and half the usual line
      // width.
      CMlXMLElement e = svg_generator::AppendElement(doc, parent, "path");
      e.SetAttribute("d", d.Text());
      e.SetAttribute("stroke-width", number(h));
      e.SetAttribute("stroke", kUnknownStyleColour);
      e.SetAttribute("fill", "none");
      continue;
    }
    // Corners are limited to half of each side, so that opposite corners can meet but not overlap.
    // This also keeps the straight pieces between them from getting a negative length.
    const double u = std::min(cornerX, W / 2), v = std::min(cornerY, H / 2);
    // Centre and half height, measured from the edges. The regular polygons take their size from
    // the height alone.
    const double mx = (L + R) / 2.0, my = (T + B) / 2.0, hv = (B - T) / 2.0;
    // Run of a slanted side, proportional to the height: u = 6, H = 40 and F = 12 give 20. If F is
    // 0 or less the sides stay upright instead of dividing by zero.
    const double d0 = F > 0 ? u * H / F : 0;
    // Cap for slants that lean towards each other. With W = 36 and t = 2, a d0 of 20 becomes 16,
    // and the short edge keeps a length of 2, one line thickness.
    const double d = std::min(d0, W / 2 - t);
    // Corner steps of whole internal units.
    const double a = std::round(u / 2 / kPointsPerUnit) * kPointsPerUnit,
                 b = std::round(v / 2 / kPointsPerUnit) * kPointsPerUnit;
    // SVG centres a stroke on its path, so the path lies half a line inside the frame. With L = 10
    // and t = 2 the path runs at 11 and the stroke covers 10 to 12, flush with the edge.
    const double l = L + h, r = R - h, top = T + h, bottom = B - h;
    const double c2 = kPentagonRatio * kPentagonRatio;
    // clang-format off
    switch (style) {
      // The radius comes from the width, less half the line: a width of 40 and a line of 2 give
      // 19. It stops at 0 when the line is thicker than the frame.
      case 7: {
        CMlXMLElement e = svg_generator::AppendElement(doc, parent, "circle");
        e.SetAttribute("cx", number(L + (R - L) / 2));
        e.SetAttribute("cy", number(T + (B - T) / 2));
        e.SetAttribute("r", number(std::max(0.0, W / 2 - h)));
        stroked(e);
        break;
      }
      // Wide frames get a bar with round ends. If the width equals the height or is smaller,
      // control falls through to the ellipse, so the order of these two cases must stay as it is.
      case 9:
        if (W > H) {
          CMlXMLElement e = svg_generator::AppendElement(doc, parent, "rect");
          e.SetAttribute("x", number(L));
          e.SetAttribute("y", number(T));
          e.SetAttribute("width", number(std::max(0.0, W - h)));
          e.SetAttribute("height", number(std::max(0.0, H - h)));
          e.SetAttribute("rx", number(std::max(0.0, H / 2 - t / 4)));
          e.SetAttribute("ry", number(std::max(0.0, H / 2 - t / 4)));
          stroked(e);
          break;
        }
        [[fallthrough]];
      // Also reached from style 9. The half-line inset sits in the radii, while the centre is that
      // of the whole frame.
      case 8: {
        CMlXMLElement e = svg_generator::AppendElement(doc, parent, "ellipse");
        e.SetAttribute("cx", number(L + W / 2));
        e.SetAttribute("cy", number(T + H / 2));
        e.SetAttribute("rx", number(std::max(0.0, W / 2 - h)));
        e.SetAttribute("ry", number(std::max(0.0, H / 2 - h)));
        stroked(e);
        break;
      }
      case 10: {
        CMlXMLElement e = svg_generator::AppendElement(doc, parent, "rect");
        e.SetAttribute("x", number(L));
        e.SetAttribute("y", number(T));
        e.SetAttribute("width", number(std::max(0.0, W - h)));
        e.SetAttribute("height", number(std::max(0.0, H - h)));
        e.SetAttribute("rx", number(u));
        e.SetAttribute("ry", number(v));
        stroked(e);
        break;
      }
      case 11: {
        // Quarter arcs bowing into the frame; a line thicker than its corners gives square corners.
        const double r1 = std::max(0.0, u - h), r2 = std::max(0.0, v - h);
        PathData p;
        p.Move(L + u + h, top).Line(R - u + h, top);
        // H - 2 * v is the straight part of the side between two corners. It cannot be negative
        // because v is at most H / 2, and at that limit the two arcs follow each other directly.
        p.Arc(r1, r2, false, false, R - u + h + r1, top + r2).Line(R - u + h + r1, top + r2 + (H - 2 * v));
        p.Arc(r1, r2, false, false, R - u + h, top + 2 * r2 + (H - 2 * v)).Line(L + u + h, bottom);
        p.Arc(r1, r2, false, false, L + u + h - r1, bottom - r2).Line(L + u + h - r1, bottom - r2 - (H - 2 * v));
        p.Arc(r1, r2, false, false, L + u + h, bottom - 2 * r2 - (H - 2 * v)).Close();
        path(p.Text());
        break;
      }
      // Corners cut off diagonally, u along the horizontal sides and v along the vertical ones.
      case 12:
        path(ClosedOutline({{l + u, top}, {r - u, top}, {r, top + v}, {r, bottom - v}, {r - u, bottom}, {l + u, bottom},
                            {l, bottom - v}, {l, top + v}}));
        break;
      // A rectangular notch of u by v is taken out of each corner, so the outline turns inwards
      // there and has twelve points.
      case 13:
        path(ClosedOutline({{l + u, top}, {r - u, top}, {r - u, top + v}, {r, top + v}, {r, bottom - v}, {r - u, bottom - v},
                            {r - u, bottom}, {l + u, bottom}, {l + u, bottom - v}, {l, bottom - v}, {l, top + v},
                            {l + u, top + v}}));
        break;
      // Two steps per corner, each a wide and b high. The outline goes clockwise from the top
      // edge, and the points of a corner must stay in walking order.
      case 14:
        path(ClosedOutline({{l + 2 * a, top}, {r - 2 * a, top}, {r - 2 * a, top + b}, {r - a, top + b}, {r - a, top + 2 * b},
                            {r, top + 2 * b}, {r, bottom - 2 * b}, {r - a, bottom - 2 * b}, {r - a, bottom - b},
                            {r - 2 * a, bottom - b}, {r - 2 * a, bottom}, {l + 2 * a, bottom}, {l + 2 * a, bottom - b},
                            {l + a, bottom - b}, {l + a, bottom - 2 * b}, {l, bottom - 2 * b}, {l, top + 2 * b},
                            {l + a, top + 2 * b}, {l + a, top + b}, {l + 2 * a, top + b}}));
        break;
      // Like the stairs of style 14, but at each corner the line runs on to the outer edge and
      // back, which draws a small a by b square there. The crossing at the top right lies at (r -
      // a, top + b).
      case 15:
        path(ClosedOutline({{l + 2 * a, top}, {r - 2 * a, top}, {r - 2 * a, top + b}, {r, top + b}, {r, top}, {r - a, top},
                            {r - a, top + 2 * b}, {r, top + 2 * b}, {r, bottom - 2 * b}, {r - a, bottom - 2 * b},
                            {r - a, bottom}, {r, bottom}, {r, bottom - b}, {r - 2 * a, bottom - b}, {r - 2 * a, bottom},
                            {l + 2 * a, bottom}, {l + 2 * a, bottom - b}, {l, bottom - b}, {l, bottom}, {l + a, bottom},
                            {l + a, bottom - 2 * b}, {l, bottom - 2 * b}, {l, top + 2 * b}, {l + a, top + 2 * b},
                            {l + a, top}, {l, top}, {l, top + b}, {l + 2 * a, top + b}}));
        break;
      case 16:
      case 18: path(ClosedOutline({{mx, top}, {r, bottom}, {l, bottom}})); break;
      case 17: path(ClosedOutline({{l, top}, {r, my}, {l, bottom}})); break;
      case 19: path(ClosedOutline({{l, top}, {r, bottom}, {l, bottom}})); break;
      case 20:
      case 22: path(ClosedOutline({{r, top}, {mx, bottom}, {l, top}})); break;
      case 21: path(ClosedOutline({{r, top}, {l, my}, {r, bottom}})); break;
      case 23: path(ClosedOutline({{r, top}, {l, bottom}, {r, bottom}})); break;
      case 24: path(ClosedOutline({{mx, top}, {l, my}, {mx, bottom}, {r, my}})); break;
      // Parallel slants use the uncapped d0, as they keep their distance from each other over the
      // whole height.
      case 25: path(ClosedOutline({{l + d0, top}, {r, top}, {r - d0, bottom}, {l, bottom}})); break;
      // The slants close in towards the top, so the capped d keeps the top edge from shrinking to
      // nothing or turning round.
      case 26: path(ClosedOutline({{l + d, top}, {r - d, top}, {r, bottom}, {l, bottom}})); break;
      case 27: path(ClosedOutline({{l, top}, {r - d0, top}, {r, bottom}, {l + d0, bottom}})); break;
      case 28: path(ClosedOutline({{l, top}, {r, top}, {r - d, bottom}, {l + d, bottom}})); break;
      // Centre shift and extra radius cancel out at the upper vertex. With my = 50, hv = 20 and h
      // = 1 it lies at 31, half a line below the frame's top of 30.
      case 29: path(ClosedOutline(PlotPolygon(mx, my + hv * c2, hv * (1 + c2) - h, kPolygonApexUp, 5))); break;
      // The radius is half the height less half the line, so the upper and lower vertices touch
      // the inset edges. The width follows from that and is not fitted to the frame.
      case 30: path(ClosedOutline(PlotPolygon(mx, my, hv - h, kPolygonApexUp, 6))); break;
      // Styles 31 to 34 differ in how the two sides bend at mid height: both outwards, both to the
      // right, both inwards, both to the left.
      case 31: path(ClosedOutline({{l + d, top}, {r - d, top}, {r, my}, {r - d, bottom}, {l + d, bottom}, {l, my}})); break;
      case 32: path(ClosedOutline({{l, top}, {r - d, top}, {r, my}, {r - d, bottom}, {l, bottom}, {l + d, my}})); break;
      case 33: path(ClosedOutline({{l, top}, {r, top}, {r - d, my}, {r, bottom}, {l, bottom}, {l + d, my}})); break;
      case 34: path(ClosedOutline({{l + d, top}, {r, top}, {r - d, my}, {r, bottom}, {l + d, bottom}, {l, my}})); break;
      case 35: {
        const double s2 = kOctagonRatio * kOctagonRatio;
        // The radius is larger than half the height, because an octagon standing on a flat side
        // reaches less far up and down than its vertices do.
        std::vector<P> o = PlotPolygon(mx, my, hv * (1 + 2 * s2) - h, kPolygonOctagonStart, 8);
        // Stretched sideways by whole points until its sides reach the frame's.
        const double right = std::max(0.0, std::trunc(R - o[6].x)), left = std::max(0.0, std::trunc(o[2].x - L));
        // Vertices 1 to 4 move left, the others right. Moving whole halves keeps the slanted
        // corners unchanged and lengthens the top and bottom edges.
        const double shift[8] = {right, -left, -left, -left, -left, right, right, right};
        for (int k = 0; k < 8; ++k) o[k].x += shift[k];
        // Must come after the shift, so that the repeated first point has its final position.
        o.push_back(o.front());
        path(ClosedOutline(o));
        break;
      }
      // Star made of two pentagons round one centre, with outer and inner points taken in turn.
      // The inner indices are offset because that pentagon starts at another angle.
      case 36: {
        const std::vector<P> O = PlotPolygon(mx, my + hv * c2, hv * (1 + c2) - h, kPolygonApexUp, 5);
        // Half the height difference between two neighbouring outer points. The inner radius is
        // derived from it, so the star keeps its proportions at any size.
        const double D = (O[1].y - O[0].y) / 2;
        const std::vector<P> I = PlotPolygon(mx, my + hv * c2, 2 * D * c2 + D / 2, kPolygonStarInnerStart, 5);
        // Two of the inner points take the height of O[0], which makes the edges beside it exactly
        // horizontal instead of leaving them to rounding.
        path(ClosedOutline({O[0], I[3], O[1], I[4], O[2], I[0], O[3], {I[1].x, O[0].y}, O[4], {I[2].x, O[0].y}, O[0]}));
        break;
      }
      default: break;
    }
    // clang-format on
  }
}

}  // namespace svg
