// The background of an enclosing box: one filled element in the outline of
// the box's frame style, under everything drawn later.
#include "export/svg/SvgGenerator.h"
#include "export/svg/SvgPolygons.h"
#include "export/svg/SvgShapes.h"

#include "model/CEqn.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace svg {

namespace {

using P = PolygonPoint;

// Closed outline through points given in internal units.
std::string Polygon(const std::vector<P>& units) {
  // Scales to points before the outline is built. Callers pass internal units, so a point that is
  // already scaled must go through PolygonPoints instead, or it would be scaled twice.
  std::vector<P> points;
  for (const P& p : units) points.push_back({p.x * kPointsPerUnit, p.y * kPointsPerUnit});
  return ClosedOutline(points);
}

// For the results of PlotPolygon, which is called with centre and radius already in points.
std::string PolygonPoints(const std::vector<P>& points) { return ClosedOutline(points); }

}  // namespace

// The box node supplies the position, and its second child supplies style, colour, size and line
// thickness. A box that fails one of the checks is skipped and the walk goes on; an item without a
// node ends it.
void svg_generator::svg_enclosing_box_background(CMlXMLDocument& doc, CMlXMLElement& root, const SvgItem* item) {
  for (; item && item->node; item = item->next) {
    CEq* box = item->node;
    // Without a second child there is no frame node to read, and without an equation the corner
    // sizes cannot be worked out.
    if (!box->m_Child || !box->m_Child->m_Next || !eqn) continue;
    CEq* frame = box->m_Child->m_Next;
    // Colour number 0 means the box has no background.
    if (frame->m_BackColor == 0) continue;
    const std::int32_t style = frame->GetVariableInfo()->m_BoxStyle;
    // An unknown style gets no background, while svg_variable_box draws a visible mark for it.
    if (style < 0 || style > kLastBoxStyle) continue;
    const HRect& i = item->frame;
    const double il = i.left, it = i.top, ir = i.right, ib = i.bottom;
    // The frame node's rectangle is relative to the item's top left corner. With the item at 100
    // and the frame's left at 5, xl is 105.
    const double xl = i.left + frame->m_Frame.left, yt = i.top + frame->m_Frame.top;
    const double xr = i.left + frame->m_Frame.right, yb = i.top + frame->m_Frame.bottom;
    const double W = std::abs(frame->m_Frame.right - frame->m_Frame.left);
    const double H = std::abs(frame->m_Frame.bottom - frame->m_Frame.top);
    // m is half the line. Insetting an outline by m lets the fill end under the middle of a frame
    // line that lies just inside the edge, so no gap shows between the two.
    const double t = LineThickness(*frame), m = t / 2;
    std::int32_t sizeIndex = frame->m_Size;
    // The index selects a size unit, so it is brought into range before the lookup.
    if (sizeIndex < 0 || sizeIndex >= kSizeCount) sizeIndex = EQSIZE_FULL;
    // Kept at 1 or more because d1 below divides by it.
    const double vsize = std::max(
        1.0f, eqn->eq_get_view_size(eqn->eq_get_value(eqn->eq_get_size_unit(sizeIndex), eqn->eq_get_size_full())));
    const double c1 = std::max(1.0f, SpacingAtNodeSize(*eqn, frame, SpacingEntry::kFrameCornerWidth));
    const double c2 = std::max(1.0f, SpacingAtNodeSize(*eqn, frame, SpacingEntry::kFrameCornerHeight));
    // A corner may take up at most half of a side, otherwise two neighbouring corners would
    // overlap. With W = 10 and c1 = 8, rx becomes 5.
    const double rx = std::min(c1, W / 2), ry = std::min(c2, H / 2);
    const double yc = yt + H / 2, xc = xl + W / 2;
    // Sideways run of a slanted edge. It grows with the height, so the slope stays the same for
    // tall boxes: rx = 4, H = 30 and vsize = 12 give 10.
    const double d1 = rx * H / vsize;
    // Used where two slants lean towards each other. The cap leaves an edge as long as the line is
    // thick: with xl = 0, W = 40 and t = 2, a d1 of 25 becomes 18, and the short edge runs from 19
    // to 21.
    const double d2 = std::min(d1, W / 2 - t);
    // Step sizes of the stair corners, rounded to whole units. Two steps make up roughly one
    // corner: rx = 8 gives steps of 4.
    const double a = std::round(rx * 0.5), b = std::round(ry * 0.5);
    // Half the height, already in points unlike W and H, for the regular polygons that are plotted
    // in points. This is why m is multiplied by u wherever it is subtracted from h.
    const double h = (H * kPointsPerUnit) * 0.5;
    const double u = kPointsPerUnit;
    const unsigned colour = static_cast<unsigned>(frame->m_BackColor);
    const std::string fill = getColorString(colour);
    auto path = [&](const std::string& d) {
      CMlXMLElement e = AppendElement(doc, root, "path");
      e.SetAttribute("d", d);
      e.SetAttribute("fill", fill);
    };
    // Takes internal units and scales them itself. Negative lengths become 0, since SVG does not
    // accept a negative width, height or radius.
    auto rect = [&](double x, double y, double w, double hh, double r1, double r2, bool rounded) {
      CMlXMLElement e = AppendElement(doc, root, "rect");
      e.SetAttribute("x", convertToString(static_cast<float>(x * u)));
      e.SetAttribute("y", convertToString(static_cast<float>(y * u)));
      e.SetAttribute("width", convertToString(static_cast<float>(std::max(0.0, w) * u)));
      e.SetAttribute("height", convertToString(static_cast<float>(std::max(0.0, hh) * u)));
      // The plain rectangle gets no radius attributes at all.
      if (rounded) {
        e.SetAttribute("rx", convertToString(static_cast<float>(std::max(0.0, r1) * u)));
        e.SetAttribute("ry", convertToString(static_cast<float>(std::max(0.0, r2) * u)));
      }
      e.SetAttribute("fill", fill);
    };
    // A line thicker than the frame would turn the radii negative, so they stop at 0 and the
    // ellipse vanishes.
    auto ellipse = [&]() {
      CMlXMLElement e = AppendElement(doc, root, "ellipse");
      e.SetAttribute("cx", convertToString(static_cast<float>(xc * u)));
      e.SetAttribute("cy", convertToString(static_cast<float>(yc * u)));
      e.SetAttribute("rx", convertToString(static_cast<float>(std::max(0.0, W / 2 - m) * u)));
      e.SetAttribute("ry", convertToString(static_cast<float>(std::max(0.0, H / 2 - m) * u)));
      e.SetAttribute("fill", fill);
    };
    // Edges of the frame moved inwards by half the line. Most of the outlines below are built from
    // these four values.
    const double L = xl + m, R = xr - m, T = yt + m, B = yb - m;
    const double mid = il + std::abs(ir - il) / 2;
    // clang-format off
    switch (style) {
      case 7: {
        CMlXMLElement e = AppendElement(doc, root, "circle");
        e.SetAttribute("cx", convertToString(static_cast<float>(xc * u)));
        e.SetAttribute("cy", convertToString(static_cast<float>(yc * u)));
        e.SetAttribute("r", convertToString(static_cast<float>(std::max(0.0, H / 2 - t / 4) * u)));
        e.SetAttribute("fill", fill);
        break;
      }
      case 8: ellipse(); break;
      // A wide item gets a bar whose ends are rounded by about half its height. A square or tall
      // one gets the plain ellipse.
      case 9:
        if (std::abs(ir - il) > std::abs(ib - it))
          rect(xl, yt, W - m, H - m, H / 2 - t / 4, H / 2 - t / 4, true);
        else
          ellipse();
        break;
      case 10: rect(xl, yt, W - m, H - m, rx, ry, true); break;
      case 11: {
        // Quarter arcs at the corners; degenerate radii draw square corners.
        const double qx = std::max(0.0, rx - m), qy = std::max(0.0, ry - m);
        // The path runs from the top edge over the right and bottom edges to the left one. The
        // coordinates are scaled here one by one, because this path does not go through Polygon.
        PathData d;
        d.Move((xl + rx + m) * u, T * u).Line((xr - rx + m) * u, T * u);
        d.Arc(qx * u, qy * u, false, true, R * u, (T + qy) * u).Line(R * u, (B - qy) * u);
        d.Arc(qx * u, qy * u, false, true, (R - qx) * u, B * u).Line((L + qx) * u, B * u);
        d.Arc(qx * u, qy * u, false, true, L * u, (B - qy) * u).Line(L * u, (T + qy) * u);
        d.Arc(qx * u, qy * u, false, true, (L + qx) * u, T * u).Close();
        path(d.Text());
        break;
      }
      case 12:
        path(Polygon({{xl + m + rx, T}, {ir - m - rx, T}, {ir - m, T + ry}, {ir - m, B - ry}, {ir - m - rx, B},
                      {il + m + rx, B}, {il + m, B - ry}, {il + m, T + ry}}));
        break;
      case 13:
        path(Polygon({{L + rx, T}, {R - rx, T}, {R - rx, T + ry}, {R, T + ry}, {R, B - ry}, {R - rx, B - ry},
                      {R - rx, B}, {L + rx, B}, {L + rx, B - rx}, {L, B - rx}, {L, T + ry}, {L + rx, T + ry}}));
        break;
      // Each corner is a staircase of two steps, a wide and b high, which makes twenty points in
      // all. The order of the points matters: swapping two of them would make the outline cross
      // itself.
      case 14:
        path(Polygon({{L + 2 * a, T}, {R - 2 * a, T}, {R - 2 * a, T + b}, {R - a, T + b}, {R - a, T + 2 * b},
                      {R, T + 2 * b}, {R, B - 2 * b}, {R - a, B - 2 * b}, {R - a, B - b}, {R - 2 * a, B - b},
                      {R - 2 * a, B}, {L + 2 * a, B}, {L + 2 * a, B - b}, {L + a, B - b}, {L + a, B - 2 * b},
                      {L, B - 2 * b}, {L, T + 2 * b}, {L + a, T + 2 * b}, {L + a, T + b}, {L + 2 * a, T + b}}));
        break;
      // The outline crosses itself on purpose at each corner. After the inner step it loops round
      // a small a by b square in the outermost corner, which touches the body at a single point,
      // such as (R - a, T + b), and is filled as well.
      case 15:
        path(Polygon({{L + 2 * a, T}, {R - 2 * a, T}, {R - 2 * a, T + b}, {R, T + b}, {R, T}, {R - a, T},
                      {R - a, T + 2 * b}, {R, T + 2 * b}, {R, ib - m - 2 * b}, {R - a, ib - m - 2 * b}, {R - a, B},
                      {R, B}, {R, B - b}, {R - 2 * a, B - b}, {R - 2 * a, B}, {L + 2 * a, B}, {L + 2 * a, B - b},
                      {L, B - b}, {L, B}, {L + a, B}, {L + a, B - 2 * b}, {L, B - 2 * b}, {L, T + 2 * b},
                      {L + a, T + 2 * b}, {L + a, T}, {L, T}, {L, T + b}, {L + 2 * a, T + b}}));
        break;
      case 16:
      case 18: path(Polygon({{mid, T}, {R, B}, {L, B}})); break;
      case 17: path(Polygon({{L, T}, {R, yc}, {L, B}})); break;
      case 19: path(Polygon({{L, T}, {R, B}, {L, B}})); break;
      case 20:
      case 22: path(Polygon({{R, T}, {mid, B}, {L, T}})); break;
      case 21: path(Polygon({{R, T}, {L, yc}, {R, B}})); break;
      case 23: path(Polygon({{R, T}, {L, B}, {R, B}})); break;
      case 24: path(Polygon({{il + W / 2, T}, {L, yc}, {il + W / 2, B}, {R, yc}})); break;
      // The two slants are parallel and cannot close on each other, so the full d1 is used. Top
      // and bottom edge both come out d1 shorter than R - L.
      case 25: path(Polygon({{L + d1, T}, {R, T}, {R - d1, B}, {L, B}})); break;
      // Here the slants approach each other towards the top, hence the capped d2.
      case 26: path(Polygon({{L + d2, T}, {R - d2, T}, {R, B}, {L, B}})); break;
      case 27: path(Polygon({{L, T}, {R - d1, T}, {R, B}, {L + d1, B}})); break;
      case 28: path(Polygon({{L, T}, {R, T}, {R - d2, B}, {L + d2, B}})); break;
      // The centre moves down by the same amount that is added to the radius, so the two cancel
      // out at the top vertex. It stays at yc - H / 2 + m whatever the ratio is.
      case 29:
        path(PolygonPoints(PlotPolygon(xc * u, yc * u + h * kPentagonRatio * kPentagonRatio, h * (1 + kPentagonRatio * kPentagonRatio) - m * u,
                                       kPolygonApexUp, 5)));
        break;
      case 30: path(PolygonPoints(PlotPolygon((il + ir) * 0.5 * u, yc * u, h - m * u, kPolygonApexUp, 6))); break;
      case 31: path(Polygon({{L + d2, T}, {R - d2, T}, {R, yc}, {R - d2, B}, {L + d2, B}, {L, yc}})); break;
      case 32: path(Polygon({{L, T}, {R - d2, T}, {R, yc}, {R - d2, B}, {L, B}, {L + d2, yc}})); break;
      case 33: path(Polygon({{L, T}, {R, T}, {R - d2, yc}, {R, B}, {L, B}, {L + d2, yc}})); break;
      case 34: path(Polygon({{L + d2, T}, {R, T}, {R - d2, yc}, {R, B}, {L + d2, B}, {L, yc}})); break;
      // A regular octagon fitted to the height and then widened. The two halves move apart
      // sideways, so the slanted corners keep their shape and just the top and bottom edges grow.
      case 35: {
        std::vector<P> o =
            PlotPolygon(xc * u, yc * u, h * (1 + 2 * kOctagonRatio * kOctagonRatio) - m * u, kPolygonOctagonStart, 8);
        // Distance from the outermost points to the frame's sides, cut to whole points: a gap of
        // 3.5 moves the points by 3. A negative gap gives 0, so a narrow box does not squeeze the
        // octagon.
        const double sR = std::max(0.0, std::trunc(xr * u - o[6].x)), sL = std::max(0.0, std::trunc(o[2].x - xl * u));
        // One entry per vertex in plotting order: 1 to 4 form the left half, 5 to 7 and 0 the
        // right half.
        const double shift[8] = {sR, -sL, -sL, -sL, -sL, sR, sR, sR};
        for (int k = 0; k < 8; ++k) o[k].x += shift[k];
        path(PolygonPoints(o));
        break;
      }
      // A five-pointed star: outer points from A alternate with inner points from Bv, a smaller
      // pentagon round the same centre. Two inner points take their height from A[0], so the edges
      // next to it lie exactly level.
      case 36: {
        const std::vector<P> A =
            PlotPolygon(xc * u, yc * u + h * kPentagonRatio * kPentagonRatio, h * (1 + kPentagonRatio * kPentagonRatio) - m * u, kPolygonApexUp, 5);
        const double e = A[1].y - A[0].y;
        const std::vector<P> Bv =
            PlotPolygon(xc * u, yc * u + h * kPentagonRatio * kPentagonRatio, e * kPentagonRatio * kPentagonRatio + e / 4, kPolygonStarInnerStart, 5);
        path(PolygonPoints({A[0], Bv[3], A[1], Bv[4], A[2], Bv[0], A[3], {Bv[1].x, A[0].y}, A[4],
                            {Bv[2].x, A[0].y}}));
        break;
      }
      // Fills the full frame without the m inset, because the side lines of these styles lie
      // wholly inside the edges.
      default: rect(xl, yt, W, H, 0, 0, false); break;  // styles 0 to 6
    }
    // clang-format on
  }
}

}  // namespace svg
