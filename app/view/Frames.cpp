// The outline of an enclosing box in each of its 37 styles, and the fill of
// its background under the content.
#include "app/view/CEqView.h"
#include "app/view/ShapeFrame.h"
#include "model/CColorTable.h"
#include "platform/gfx/Polygons.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace view;

namespace {

// Draws a box node's border, and separately fills its background, from one set of measurements.
// GeometryOf turns the node's rectangle, rule thickness and font size into a Geometry, which both
// public methods then switch on by style number. Ovals, rounded boxes, scooped corners, pentagons
// and hexagons are handled in the methods themselves; the other styles get their points from
// FrameOutline, to be stroked as paths or turned into a region. The border uses the node's frame
// as it stands, while the background first shifts it by the template's origin. The fill has to be
// drawn before the content, or it would cover it.
constexpr int kLastFrameStyle = 36;
constexpr double kCos72 = 0.3090169943749481;
// The sine of 11.25 degrees, half of the octagon's 22.5-degree half-angle.
constexpr double kSin11 = 0.1950903220161287;

// clang-format off
enum FrameStyle {
  // The position is the value stored in m_BoxStyle, from 0 for kFrameBox to 36 for kStar, so
  // reordering would change existing nodes. The background fill also relies on the order, through
  // its range test above kRoundedBox.
  kFrameBox, kLeftTop, kTopRight, kLeftBottom, kRightBottom, kTopBottom, kLeftRight, kCircle, kEllipse, kRoundEnds,
  kRoundedBox, kScoopedCorners, kChamferedCorners, kNotchedCorners, kSteppedCorners, kLoopedCorners, kTriangleUp,
  kTriangleRight, kTriangleUpFitted, kRightTriangleLeft, kTriangleDown, kTriangleLeft, kTriangleDownFitted,
  kRightTriangleRight, kDiamond, kParallelogramRight, kTrapezoidNarrowTop, kParallelogramLeft, kTrapezoidNarrowBottom,
  kPentagon, kHexagon, kLongHexagon, kChevronRight, kNotchedBanner, kChevronLeft, kOctagon, kStar,
};
// clang-format on

struct FP {
  double x, y;
};

// The float twin of the polygon routine: the vertices, by the same angle rule.
std::vector<FP> PlotPolygon(double cx, double cy, double radius, double start, int count) {
  std::vector<FP> v;
  // No vertices for a count below 1, which also keeps the division below meaningful.
  if (count < 1) return v;
  const double step = kPolygonFullTurn / count;
  double angle = start;
  for (int i = 0; i < count; ++i) {
    // The angle advances before the vertex is stored, so the first vertex lies one step past start
    // and the last one at start plus a full turn. Callers that index single vertices depend on
    // this: for five points, index 4 lies in the start direction.
    angle += step;
    v.push_back({std::cos(angle) * radius + cx, std::sin(angle) * radius + cy});
  }
  return v;
}

// Rp and Bp are the right and bottom edges less the pen width; W and H are absolute sizes, Wh and
// Hh their halves. sH and sV are the raw corner sizes, cH0 and cV0 the rounded ones with a lower
// limit. e is the correction that fits five-pointed shapes to the height.
struct Geometry {
  long L, T, R, B;
  double w, Rp, Bp;
  long W, H;
  double Wh, Hh;
  long mx, my;
  double one, fs, sH, sV, cH0, cV0, e;
};

Geometry GeometryOf(CEqn& eq, CEq* node, const HRect& r) {
  Geometry g{};
  g.L = r.left;
  g.T = r.top;
  g.R = r.right;
  g.B = r.bottom;
  g.w = static_cast<double>(static_cast<std::uint32_t>(node->m_RuleThickness));
  // A pen at x covers x to x + w, so the last stroke starts w before the edge: R=100 and w=2 give
  // 98.
  g.Rp = g.R - g.w;
  g.Bp = g.B - g.w;
  g.W = std::labs(g.R - g.L);
  g.H = std::labs(g.B - g.T);
  g.Wh = g.W * 0.5;
  g.Hh = g.H * 0.5;
  // Integer halving, so an odd sum drops its half.
  g.mx = (g.L + g.R) / 2;
  g.my = (g.T + g.B) / 2;
  g.one = eq.eq_get_view_size(1);
  // Clamped so that an out-of-range size cannot be used for the unit lookup.
  const std::int32_t size = std::clamp<std::int32_t>(node->m_Size, 0, kSizeCount - 1);
  const float points = eq.eq_get_value(eq.eq_get_size_unit(size), eq.eq_get_size_full());
  g.fs = eq.eq_get_view_size(points);
  g.sH = eq.eq_get_view_value(SpacingEntry::kFrameCornerWidth, points);
  g.sV = eq.eq_get_view_value(SpacingEntry::kFrameCornerHeight, points);
  // Rounded corner size, but not below the view size of 1, so a tiny font does not lose its
  // corners altogether.
  g.cH0 = RoundF(static_cast<float>(g.sH)) > g.one ? RoundF(static_cast<float>(g.sH)) : g.one;
  g.cV0 = RoundF(static_cast<float>(g.sV)) > g.one ? RoundF(static_cast<float>(g.sV)) : g.one;
  // About 4.8% of the height: 4.77 for a height of 100. An apex-up five-pointed shape centred in
  // the box would stop short of the bottom, because its lower points reach only 0.81 of the
  // radius. Adding e to both the centre and the radius leaves the apex in place and lowers the
  // base.
  g.e = (g.B - g.T) * kCos72 * kCos72 * 0.5;
  return g;
}

using Path = std::vector<vorne::Point>;

// The arguments are x then y, but a Point stores the vertical coordinate first, so they are
// swapped here.
vorne::Point Pt(double x, double y) { return vorne::Point{S16d(y), S16d(x)}; }

// The slant of the parallelograms, trapezoids and chevrons: the corner size
// scaled by the frame's height over the font size.
double Slant(const Geometry& g, bool limitCorner, bool clampToHalf) {
  // Avoids dividing by a zero font size; the slanted styles then get upright sides.
  if (g.fs <= 0) return 0;
  // With a corner of 5, a height of 40 and a font size of 10 the slant is 20, so the angle of the
  // edge stays the same as the frame grows taller.
  double d = (limitCorner ? std::min(g.cH0, g.Wh) : g.cH0) * g.H / g.fs;
  // Keeps two slants that lean towards each other from crossing: with Wh=15 and w=1, d stops at
  // 14.
  if (clampToHalf && d > g.Wh - g.w) d = g.Wh - g.w;
  return d;
}

// The outline of a style as points, for the styles drawn as one path; empty for the others.
std::vector<Path> FrameOutline(int style, const Geometry& g, bool forFill) {
  const double L = g.L, T = g.T, R = g.R, B = g.B, Rp = g.Rp, Bp = g.Bp, w = g.w, mx = g.mx, my = g.my;
  switch (style) {
    case kFrameBox: return {{Pt(L, T), Pt(Rp, T), Pt(Rp, Bp), Pt(L, Bp), Pt(L, T)}};
    case kLeftTop: return {{Pt(L, T), Pt(Rp, T)}, {Pt(L, T), Pt(L, Bp)}};
    case kTopRight: return {{Pt(L, T), Pt(Rp, T), Pt(Rp, Bp)}};
    case kLeftBottom: return {{Pt(L, T), Pt(L, Bp), Pt(Rp, Bp)}};
    case kRightBottom: return {{Pt(Rp, T), Pt(Rp, Bp), Pt(L, Bp)}};
    case kTopBottom: return {{Pt(L, T), Pt(Rp, T)}, {Pt(Rp, Bp), Pt(L, Bp)}};
    case kLeftRight: return {{Pt(L, T), Pt(L, Bp)}, {Pt(Rp, T), Pt(Rp, Bp)}};
    case kChamferedCorners: {
      // Half the width less the pen keeps the top edge from running backwards: with W=20, w=2 and
      // L=0 the cut is at most 8, and the edge runs from 8 to 10.
      const double cH = std::min(g.cH0, static_cast<double>((g.W >> 1)) - w),
                   cV = std::min(g.cV0, static_cast<double>((g.H >> 1)) - w);
      return {{Pt(L + cH, T), Pt(Rp - cH, T), Pt(Rp, T + cV), Pt(Rp, Bp - cV), Pt(Rp - cH, Bp), Pt(L + cH, Bp),
               Pt(L, Bp - cV), Pt(L, T + cV), Pt(L + cH, T)}};
    }
    case kNotchedCorners: {
      const double cH = std::min(g.cH0, static_cast<double>(g.W >> 1)),
                   cV = std::min(g.cV0, static_cast<double>(g.H >> 1));
      return {{Pt(L + cH, T), Pt(Rp - cH, T), Pt(Rp - cH, T + cV), Pt(Rp, T + cV), Pt(Rp, Bp - cV),
               Pt(Rp - cH, Bp - cV), Pt(Rp - cH, Bp), Pt(L + cH, Bp), Pt(L + cH, Bp - cV), Pt(L, Bp - cV),
               Pt(L, T + cV), Pt(L + cH, T + cV), Pt(L + cH, T)}};
    }
    case kSteppedCorners: {
      // Half of the limited corner is rounded once and then used twice, which makes both steps
      // equal. A corner of 8 gives a=4, so the top edge starts at L+8 after steps at L and L+4.
      const long a = RoundF(static_cast<float>(std::min(g.cH0, g.Wh) * 0.5)),
                 b = RoundF(static_cast<float>(std::min(g.cV0, g.Hh) * 0.5));
      return {{Pt(L + 2 * a, T),      Pt(Rp - 2 * a, T),      Pt(Rp - 2 * a, T + b), Pt(Rp - a, T + b),
               Pt(Rp - a, T + 2 * b), Pt(Rp, T + 2 * b),      Pt(Rp, Bp - 2 * b),    Pt(Rp - a, Bp - 2 * b),
               Pt(Rp - a, Bp - b),    Pt(Rp - 2 * a, Bp - b), Pt(Rp - 2 * a, Bp),    Pt(L + 2 * a, Bp),
               Pt(L + 2 * a, Bp - b), Pt(L + a, Bp - b),      Pt(L + a, Bp - 2 * b), Pt(L, Bp - 2 * b),
               Pt(L, T + 2 * b),      Pt(L + a, T + 2 * b),   Pt(L + a, T + b),      Pt(L + 2 * a, T + b),
               Pt(L + 2 * a, T)}};
    }
    case kLoopedCorners: {
      // Half-corner units again. The path runs on to the outer corner and crosses itself on the
      // way back, which forms the small loop; the order of the points matters as much as their
      // positions.
      const long a = RoundF(static_cast<float>(std::min(g.cH0, static_cast<double>(g.W >> 1)) * 0.5));
      const long b = RoundF(static_cast<float>(std::min(g.cV0, static_cast<double>(g.H >> 1)) * 0.5));
      return {{Pt(L + 2 * a, T),
               Pt(Rp - 2 * a, T),
               Pt(Rp - 2 * a, T + b),
               Pt(Rp, T + b),
               Pt(Rp, T),
               Pt(Rp - a, T),
               Pt(Rp - a, T + 2 * b),
               Pt(Rp, T + 2 * b),
               Pt(Rp, Bp - 2 * b),
               Pt(Rp - a, Bp - 2 * b),
               Pt(Rp - a, Bp),
               Pt(Rp, Bp),
               Pt(Rp, Bp - b),
               Pt(Rp - 2 * a, Bp - b),
               Pt(Rp - 2 * a, Bp),
               Pt(L + 2 * a, Bp),
               Pt(L + 2 * a, Bp - b),
               Pt(L + a, Bp - b),
               Pt(L, Bp - b),
               Pt(L, Bp),
               Pt(L + a, Bp),
               Pt(L + a, Bp - 2 * b),
               Pt(L, Bp - 2 * b),
               Pt(L, T + 2 * b),
               Pt(L + a, T + 2 * b),
               Pt(L + a, T),
               Pt(L, T),
               Pt(L, T + b),
               Pt(L + 2 * a, T + b),
               Pt(L + 2 * a, T)}};
    }
    case kTriangleUp:
    case kTriangleUpFitted: return {{Pt(mx, T), Pt(Rp, Bp), Pt(L, Bp), Pt(mx, T)}};
    case kTriangleRight: return {{Pt(L, T), Pt(Rp, my), Pt(L, Bp), Pt(L, T)}};
    case kRightTriangleLeft: return {{Pt(L, T), Pt(Rp, Bp), Pt(L, Bp), Pt(L, T)}};
    case kTriangleDown:
    case kTriangleDownFitted: return {{Pt(L, T), Pt(mx, B), Pt(Rp, T), Pt(L, T)}};
    case kTriangleLeft: return {{Pt(L, my), Pt(Rp, Bp), Pt(Rp, T), Pt(L, my)}};
    case kRightTriangleRight: return {{Pt(R, T), Pt(R, Bp), Pt(L, Bp), Pt(R, T)}};
    case kDiamond: return {{Pt(mx, T), Pt(L, my), Pt(mx, Bp), Pt(Rp, my), Pt(mx, T)}};
    case kParallelogramRight: {
      // No half-width clamp is asked for, because here the top and bottom edges are each shortened
      // at one end and the slants run parallel.
      const double d = Slant(g, !forFill, false);
      return {{Pt(L + d, T), Pt(Rp, T), Pt(R - d - w, Bp), Pt(L, Bp), Pt(L + d, T)}};
    }
    case kTrapezoidNarrowTop: {
      // Both ends of the top edge move inwards by d, hence the clamp.
      const double d = Slant(g, !forFill, true);
      return {{Pt(L + d, T), Pt(R - d - w, T), Pt(Rp, Bp), Pt(L, Bp), Pt(L + d, T)}};
    }
    case kParallelogramLeft: {
      const double d = Slant(g, !forFill, false);
      return {{Pt(L, T), Pt(R - d - w, T), Pt(Rp, Bp), Pt(L + d, Bp), Pt(L, T)}};
    }
    case kTrapezoidNarrowBottom: {
      const double d = Slant(g, !forFill, true);
      return {{Pt(L, T), Pt(Rp, T), Pt(R - d - w, Bp), Pt(L + d, Bp), Pt(L, T)}};
    }
    case kLongHexagon: {
      // The same scaling as in Slant, without limiting the corner first, and with the clamp so
      // that the top and bottom edges do not reverse.
      double d = g.fs > 0 ? g.H * g.cH0 / g.fs : 0;
      if (d > g.Wh - w) d = g.Wh - w;
      return {{Pt(L + d, T), Pt(R - d - w, T), Pt(Rp, my), Pt(R - d - w, Bp), Pt(L + d, Bp), Pt(L, my), Pt(L + d, T)}};
    }
    case kChevronRight: {
      // One d serves both the notch on the left and the nose on the right, so the two run
      // parallel.
      const double d = Slant(g, true, false);
      return {{Pt(L, T), Pt(R - d - w, T), Pt(Rp, my), Pt(R - d - w, Bp), Pt(L, Bp), Pt(L + d, my), Pt(L, T)}};
    }
    case kNotchedBanner: {
      // The notches cut in from both sides towards each other, and the clamp keeps their tips from
      // passing.
      const double d = Slant(g, !forFill, true);
      return {{Pt(L, T), Pt(Rp, T), Pt(R - d - w, my), Pt(Rp, Bp), Pt(L, Bp), Pt(L + d, my), Pt(L, T)}};
    }
    case kChevronLeft: {
      const double d = Slant(g, true, false);
      return {{Pt(L + d, T), Pt(Rp, T), Pt(R - d - w, my), Pt(Rp, Bp), Pt(L + d, Bp), Pt(L, my), Pt(L + d, T)}};
    }
    case kOctagon: {
      // The centre is moved up and left by a third of the pen width. The radius exceeds half the
      // height since a flat-topped octagon reaches only 0.924 of its radius: a height of 100 with
      // no pen width gives 53.8, which reaches 49.7 from the centre.
      std::vector<FP> p = PlotPolygon(((L + R) - w / 1.5) * 0.5, ((T + B) - w / 1.5) * 0.5,
                                      (B - T) * kSin11 * kSin11 + (g.H - w * 0.5) * 0.5, kPolygonEighthTurn, 8);
      // Stretches the octagon sideways to a wide frame by moving its left and right halves apart
      // in whole units. If p[6].x is 150.4 and R is 200, the right half moves by 49. Negative gaps
      // count as 0, so a narrow frame does not squeeze it.
      const double dR = std::max(0.0, std::trunc(R - p[6].x)), dL = std::max(0.0, std::trunc(p[2].x - L));
      const double shift[8] = {dR, -dL, -dL, -dL, -dL, dR, dR, dR};
      Path path;
      for (int i = 0; i < 8; ++i) path.push_back(Pt(p[i].x + shift[i], p[i].y));
      path.push_back(path.front());
      return {path};
    }
    case kStar: {
      const double cx = (L + R) * 0.5, cy = (T + B) * 0.5 + g.e;
      std::vector<FP> o = PlotPolygon(cx, cy, g.H * 0.5 + g.e, kPolygonApexUp, 5);
      // Half the vertical distance between the right-hand upper and lower tips. The next line
      // turns it into an inner radius of about 0.386 of the outer one, close to the 0.382 of a
      // true pentagram.
      const double f = (o[1].y - o[0].y) * 0.5;
      const double r2 = 2 * f * kCos72 * kCos72 + 0.5 * f;
      std::vector<FP> in = PlotPolygon(cx, cy, r2, kPolygonFiveQuarterTurns, 5);
      // Tips and inner points alternate, with the inner index running three ahead of the tip
      // index, modulo 5. The two inner points beside the apex take their height from o[0], which
      // keeps the upper edges of the side arms level.
      return {{Pt(o[0].x, o[0].y), Pt(in[3].x, in[3].y), Pt(o[1].x, o[1].y), Pt(in[4].x, in[4].y), Pt(o[2].x, o[2].y),
               Pt(in[0].x, in[0].y), Pt(o[3].x, o[3].y), Pt(in[1].x, o[0].y), Pt(o[4].x, o[4].y), Pt(in[2].x, o[0].y),
               Pt(o[0].x, o[0].y)}};
    }
    default: break;
  }
  return {};
}

// Nothing is closed automatically: a closed style has to repeat its first point at the end, as the
// outlines above do.
void StrokePath(const Path& path) {
  if (path.empty()) return;
  Port().MoveTo(path[0].h, path[0].v);
  for (std::size_t i = 1; i < path.size(); ++i) Port().LineTo(path[i].h, path[i].v);
}

// The four quarter-ellipses of the scooped corners.
template <typename Draw>
void ScoopedCorners(const Geometry& g, Draw draw) {
  // Corners are limited to half the frame, so neighbouring scoops can meet but not overlap.
  const double cV = std::min(g.cV0, g.Hh), cH = std::min(g.cH0, g.Wh);
  const long cHr = RoundF(static_cast<float>(cH)), cVr = RoundF(static_cast<float>(cV));
  // The first oval is centred on the top left corner, and the others are the same rectangle
  // shifted by W and H. For L=T=0, cH=10 and cV=8 it spans (-10,-8) to (10,8).
  long l = g.L - cHr, t = g.T - cVr;
  const long r = l + RoundF(static_cast<float>(2 * cH)), b = t + RoundF(static_cast<float>(2 * cV));
  // Angles run clockwise from the top, so 90 to 180 is the lower right quarter, the part inside
  // the frame. The other three start angles likewise select the quarter facing inwards.
  draw(QdRect(l, t, r, b), 90);
  draw(QdRect(l, t + g.H, r, b + g.H), 0);
  draw(QdRect(l + g.W, t + g.H, r + g.W, b + g.H), 270);
  draw(QdRect(l + g.W, t, r + g.W, b), 180);
}

}  // namespace

int CEqView::eq_draw_variable_frame(CEq* node) {
  if (!IsShape(node, EQVAR_box) || !m_Eqn) return 0;
  const Geometry g = GeometryOf(*m_Eqn, node, node->m_Frame);
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  vorne::Canvas& port = Port();
  PenSize(static_cast<long>(g.w), static_cast<long>(g.w));
  const int style = node->GetVariableInfo()->m_BoxStyle;
  // An unknown style becomes a thin red box with one diagonal, so the node stays visible.
  if (style < 0 || style > kLastFrameStyle) {
    PenSize(1, 1);
    port.RGBForeColor(kGuideRed);
    StrokePath({Pt(g.L, g.T), Pt(g.L, g.Bp), Pt(g.Rp, g.Bp), Pt(g.Rp, g.T), Pt(g.L, g.T)});
    StrokePath({Pt(g.L, g.Bp), Pt(g.Rp, g.T)});
    return 0;
  }
  // The full rectangle, not Rp and Bp, because the port's frame calls keep the pen inside the
  // rectangle they are given.
  const vorne::Rect rect = QdRect(g.L, g.T, g.R, g.B);
  // clang-format off
  switch (style) {
    case kCircle:
    case kEllipse: port.FrameOval(rect); return 0;
    // Corner ovals as tall as the frame turn both ends into half circles.
    case kRoundEnds: port.FrameRoundRect(rect, S16(g.H), S16(g.H)); return 0;
    case kRoundedBox:
      // The call takes oval diameters, hence twice the corner size, with 2 as the least and the
      // frame's own size as the limit: sH=4 gives 8, or 6 in a frame 6 wide.
      port.FrameRoundRect(rect, S16(std::min(g.sH > 1 ? 2 * g.sH : 2.0, static_cast<double>(g.W))),
                          S16(std::min(g.sV > 1 ? 2 * g.sV : 2.0, static_cast<double>(g.H))));
      return 0;
    case kScoopedCorners: {
      // The clip is narrowed so that thick arcs cannot spill past the frame, and it must be put
      // back before returning.
      std::optional<vorne::Region> saved = port.Clip();
      port.ClipRect(rect);
      ScoopedCorners(g, [&](const vorne::Rect& r, short start) { port.FrameArc(r, start, 90); });
      const double cV = std::min(g.cV0, g.Hh), cH = std::min(g.cH0, g.Wh);
      const long cHr = RoundF(static_cast<float>(cH)), cVr = RoundF(static_cast<float>(cV));
      // The straight edges start a little before the arcs end, so that the joins close: with L=0,
      // cHr=10 and w=2 the top edge starts at 8.
      StrokePath({Pt(g.L + cHr - g.w, g.T), Pt(g.R - cHr, g.T)});
      StrokePath({Pt(g.Rp, g.T + cVr - g.w / 2), Pt(g.Rp, g.B - cVr)});
      StrokePath({Pt(g.R - cHr, g.Bp), Pt(g.L + cHr - g.w, g.Bp)});
      StrokePath({Pt(g.L, g.B - cVr), Pt(g.L, g.T + cVr - g.w / 2)});
      port.RestoreClip(saved);
      return 0;
    }
    case kPentagon:
      // Adding e to both the centre and the radius keeps the apex near the top edge while the base
      // moves down. The values are truncated to whole units for DrawPolygon.
      DrawPolygon(static_cast<int>(((g.L + g.R) - g.w / 1.5) * 0.5), static_cast<int>(((g.T + g.B) - g.w / 1.5) * 0.5 + g.e),
                  static_cast<int>((g.H - g.w * 0.5) * 0.5 + g.e), kPolygonApexUp, 5);
      return 0;
    case kHexagon:
      DrawPolygon(static_cast<int>(((g.L + g.R) - g.w / 1.5) * 0.5), static_cast<int>(((g.T + g.B) - g.w / 1.5) * 0.5),
                  static_cast<int>((g.H - g.w * 0.5) * 0.5), kPolygonApexDown, 6);
      return 0;
    case kStar: {
      std::vector<Path> star = FrameOutline(style, g, false);
      // Framing a region keeps the pen inside the outline, so a thick rule does not stick out
      // beyond the sharp tips.
      vorne::Region region = vorne::Region::FromOutline(star[0]);
      port.FrameRgn(&region);
      return 0;
    }
    default:
      for (const Path& path : FrameOutline(style, g, false)) StrokePath(path);
      return 0;
  }
  // clang-format on
  return 1;
}

void CEqView::eq_draw_variable_frame_background(CEq* frameTemplate, CEq* frameNode) {
  if (!frameTemplate || !IsShape(frameNode, EQVAR_box) || !m_Eqn) return;
  // Works on a copy, so the shift below leaves the node's frame alone.
  HRect r = frameNode->m_Frame;
  // The node's frame is relative to the template: with the template at (100,50), a left top of
  // (5,5) becomes (105,55).
  Offset(r, frameTemplate->m_Frame.left, frameTemplate->m_Frame.top);
  const Geometry g = GeometryOf(*m_Eqn, frameNode, r);
  CDrawingEnv env(this);
  // A background colour the table does not hold would fill in whatever colour
  // the pen has, hiding the content: such a background is not filled.
  if (!env.prepare(static_cast<unsigned>(frameNode->m_BackColor))) {
    // finish is called on this path too, so it follows prepare whether or not the colour was
    // found.
    env.finish();
    return;
  }
  vorne::Canvas& port = Port();
  PenSize(static_cast<long>(g.w), static_cast<long>(g.w));
  const int style = frameNode->GetVariableInfo()->m_BoxStyle;
  const vorne::Rect rect = QdRect(g.L, g.T, g.R, g.B);
  // clang-format off
  switch (style) {
    // Styles that draw just some of the sides still fill the whole rectangle.
    case kFrameBox: case kLeftTop: case kTopRight: case kLeftBottom: case kRightBottom: case kTopBottom: case kLeftRight:
      port.PaintRect(rect);
      break;
    case kCircle:
    case kEllipse: port.PaintOval(rect); break;
    case kRoundEnds: port.PaintRoundRect(rect, S16(g.H), S16(g.H)); break;
    case kRoundedBox:
      port.PaintRoundRect(rect, S16(std::min(2 * g.cH0, static_cast<double>(g.W))), S16(std::min(2 * g.cV0, static_cast<double>(g.H))));
      break;
    case kScoopedCorners: {
      // The full rectangle is painted first and the corners are then erased back to the page
      // colour, so this order matters.
      port.PaintRect(rect);
      std::optional<vorne::Region> saved = port.Clip();
      port.ClipRect(QdRect(frameTemplate->m_Frame));
      // EraseArc fills with the port's background colour, which is therefore set to the page
      // colour and restored afterwards.
      vorne::RGBColor back = port.BackColor();
      vorne::RGBColor page = vorne::kWhiteColor;
      COLOR_UNIT c{};
      // The page stays white unless the equation has a background colour and its table holds it; a
      // negative result means not found.
      if (m_Eqn->m_BackColor && m_Eqn->m_ColorTable &&
          m_Eqn->m_ColorTable->getByUID(static_cast<unsigned>(m_Eqn->m_BackColor), &c) >= 0) {
        page = vorne::RGBColor{c.red, c.green, c.blue};
        if (m_Eqn->m_Gray) page = Grey(GreyLevelOf(page));
      }
      port.RGBBackColor(page);
      ScoopedCorners(g, [&](const vorne::Rect& q, short start) { port.EraseArc(q, start, 90); });
      port.RGBBackColor(back);
      port.RestoreClip(saved);
      break;
    }
    case kPentagon:
    case kHexagon: {
      const bool pentagon = style == kPentagon;
      const int cx = pentagon ? static_cast<int>(g.mx) : static_cast<int>((g.L + g.R) * 0.5);
      const int cy = static_cast<int>((g.T + g.B) * 0.5 + (pentagon ? g.e : 0));
      const int radius = static_cast<int>(((g.B - g.T) - g.w * 0.5) * 0.5 + (pentagon ? g.e : 0));
      // DrawPolygon's lines are collected in the open polygon here instead of being stroked.
      vorne::PolyHandle poly = port.OpenPoly();
      DrawPolygon(cx, cy, radius, pentagon ? kPolygonApexUp : kPolygonApexDown, pentagon ? 5 : 6);
      port.ClosePoly();
      // The region has to be built before KillPoly releases the points it is made from.
      vorne::Region region = vorne::Region::FromOutline(poly->points);
      vorne::KillPoly(poly);
      port.PaintRgn(&region);
      break;
    }
    default:
      // Covers the styles after kRoundedBox that have no case above. Numbers outside the enum also
      // arrive here and fill nothing.
      if (style > kRoundedBox && style <= kLastFrameStyle) {
        std::vector<Path> outline = FrameOutline(style, g, true);
        if (!outline.empty()) {
          // The first path is enough, since the styles that reach this point have a single closed
          // outline; those made of two strokes were painted as rectangles above.
          vorne::Region region = vorne::Region::FromOutline(outline[0]);
          port.PaintRgn(&region);
        }
      }
      break;
  }
  // clang-format on
  env.finish();
}
