// Stretchy arrows and harpoons as filled polygons: the equation's own
// arrowhead scaled to the node, and the rest of the item as the shaft.
#include "export/eps/EpsQueries.h"
#include "export/eps/EpsStretchyWriters.h"
#include "export/eps/EpsText.h"

#include <cmath>
#include <vector>

namespace eps {

namespace {

// A short arrow of a pair starts and ends this far inside the item, in heads
// (a head's width and a quarter) on its head side and on its tail side.
constexpr double kShortArrowHead = 1.25;
// These two multiply kShortArrowHead: an arrow is cut by 1.25 x 0.8 = 1 head width at its head and
// by 1.25 x 1.2 = 1.5 at its tail.
constexpr double kShortArrowHeadSide = 0.8;
constexpr double kShortArrowTailSide = 1.2;

// The outline of an arrowhead as the equation gives it. The writers below take the first and last
// points as the two corners where the shaft joins, so the order of the points matters. The
// harpoons and corner strokes also pick points by number: 1 and 3 are the barbs, 0 and 4 the
// shaft's corners.
struct Head {
  int n = 0;
  std::vector<double> x, y;  // glyph units
  double W = 0, H = 0;       // width along the arrow, height across it
  double r = 1;              // scale to layout units for the node
};

// Reads the head afresh for each call, since its scale depends on the node. The last argument of
// the point query picks the coordinate, 0 for x and 1 for y. A glyph without points gives n = 0,
// which the arrow writers test before they use front() or back().
Head HeadOf(EpsContext& context, ArrowGlyph glyph, CEq* node) {
  Head h;
  h.n = get_arrow_glyph_count_plug_in(&context.eqn, glyph);
  for (int i = 0; i < h.n; ++i) {
    h.x.push_back(static_cast<double>(get_arrow_glyph_point_plug_in(&context.eqn, glyph, static_cast<short>(i), 0)));
    h.y.push_back(static_cast<double>(get_arrow_glyph_point_plug_in(&context.eqn, glyph, static_cast<short>(i), 1)));
  }
  h.W = static_cast<double>(get_arrow_glyph_width_or_height_plug_in(&context.eqn, true, glyph));
  h.H = static_cast<double>(get_arrow_glyph_width_or_height_plug_in(&context.eqn, false, glyph));
  h.r = get_arrow_glyph_ratio_plug_in(&context.eqn, glyph, node);
  return h;
}

// Point i of a head, or 0 where the glyph has fewer points.
double At(const std::vector<double>& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0; }

// The product is narrowed to float before it is added to a double coordinate, so positions carry
// single-precision rounding. A place worked out twice, as for the corner strokes, has to go
// through the same steps to agree.
float Scaled(double value, double r) { return static_cast<float>(value * r); }
// Drops the fraction toward zero, so 84.5 becomes 84 and -84.5 becomes -84.
double Trunc(double v) { return std::trunc(v); }

struct Point {
  double x, y;
};

std::string P(const Point& p) { return Pt(p.x) + " " + Pt(p.y); }

// Writes one closed, filled path. closepath joins the last point to the first, so a caller may
// repeat the first point or leave it out.
void HorizontalPolygon(std::string& out, const std::vector<Point>& points) {
  if (points.empty()) return;
  out += std::string("newpath") + kLineEnd;
  out += P(points[0]) + " moveto" + kLineEnd;
  for (size_t i = 1; i < points.size(); ++i) out += P(points[i]) + " lineto" + kLineEnd;
  out += std::string("closepath fill") + kLineEnd;
}

struct Box {
  double L, T, R, B;
};

Box BoxOf(const EPSF& item) {
  return Box{double(item.frame.left), double(item.frame.top), double(item.frame.right), double(item.frame.bottom)};
}

// The head sits at the left edge and the shaft runs from its last point to the right edge and back
// to its first. With `top` the head starts at the top of the frame; otherwise it is raised so that
// its lower barb, point 1, reaches the bottom. With B = 100, y = 30 and a scale of 0.5, the head
// starts at 85.
void LeftArrow(EpsContext& c, std::string& out, const EPSF& item, const Box& b, bool top) {
  const Head h = HeadOf(c, ArrowGlyph::Left, item.node);
  if (h.n == 0) return;
  const double Y0 = top ? b.T : Trunc(b.B - Scaled(At(h.y, 1), h.r));
  std::vector<Point> p;
  for (int i = 0; i < h.n; ++i) p.push_back({b.L + Scaled(h.x[i], h.r), Y0 + Scaled(h.y[i], h.r)});
  const Point first = p.front(), last = p.back();
  p.push_back({b.R, last.y});
  p.push_back({b.R, first.y});
  p.push_back(first);
  HorizontalPolygon(out, p);
}

// Taking the head's width from each x puts its far end on the right edge: with W = 40, a scale of
// 0.5 and R = 200, x = 40 lands on 200 and x = 0 on 180. The head hangs from the top of the frame.
void RightArrow(EpsContext& c, std::string& out, const EPSF& item, const Box& b) {
  const Head h = HeadOf(c, ArrowGlyph::Right, item.node);
  if (h.n == 0) return;
  std::vector<Point> p;
  for (int i = 0; i < h.n; ++i) p.push_back({b.R + Scaled(h.x[i] - h.W, h.r), b.T + Scaled(h.y[i], h.r)});
  const Point first = p.front(), last = p.back();
  p.push_back({b.L, last.y});
  p.push_back({b.L, first.y});
  p.push_back(first);
  HorizontalPolygon(out, p);
}

void LeftRightArrow(EpsContext& c, std::string& out, const EPSF& item, const Box& b) {
  const Head left = HeadOf(c, ArrowGlyph::Left, item.node), right = HeadOf(c, ArrowGlyph::Right, item.node);
  if (left.n == 0 || right.n == 0) return;
  // Both heads use the right head's scale. The shaft has no points of its own: the left head's
  // last point is joined to the right head's first, and closing the path draws the other edge.
  // This needs the two glyphs to run the same way round.
  const double r = right.r;
  std::vector<Point> p;
  for (int i = 0; i < left.n; ++i) p.push_back({b.L + Scaled(left.x[i], r), b.T + Scaled(left.y[i], r)});
  for (int i = 0; i < right.n; ++i) p.push_back({b.R + Scaled(right.x[i] - right.W, r), b.T + Scaled(right.y[i], r)});
  p.push_back(p.front());
  HorizontalPolygon(out, p);
}

// Keeps the lower barb alone, and the upper edge of the shaft runs straight to the tip. With y0 =
// 18, y1 = 30, y4 = 12, a scale of 0.5 and B = 100, the shaft lies from 91 to 94 and the barb
// reaches 100. There is no test for an empty head: At then gives zeros and the shape has no
// height.
void LeftHarpoonDown(EpsContext& c, std::string& out, const EPSF& item, const Box& b) {
  const Head h = HeadOf(c, ArrowGlyph::Left, item.node);
  const double Y1 = Trunc(b.B - Scaled(At(h.y, 1) - At(h.y, 4), h.r));
  const double Y2 = Y1 + Scaled(At(h.y, 0) - At(h.y, 4), h.r);
  HorizontalPolygon(out, {{b.L, Y1},
                          {b.R, Y1},
                          {b.R, Y2},
                          {b.L + Scaled(At(h.x, 0), h.r), Y2},
                          {b.L + Scaled(At(h.x, 1), h.r), b.B},
                          {b.L, Y1}});
}

void LeftHarpoonUp(EpsContext& c, std::string& out, const EPSF& item, const Box& b) {
  const Head h = HeadOf(c, ArrowGlyph::Left, item.node);
  const double D = Scaled(At(h.y, 0) - At(h.y, 4), h.r);
  HorizontalPolygon(out, {{b.R, b.B},
                          {b.L, b.B},
                          {b.L + Scaled(At(h.x, 3), h.r), b.B - 0.5 * Scaled(At(h.y, 1) - At(h.y, 3), h.r)},
                          {b.L + Scaled(At(h.x, 4), h.r) + 0.5 * D, b.B - D},
                          {b.R, b.B - D}});
}

// The upper barb, point 1, is put on the top of the frame whatever its own y. The straight lower
// edge follows point 4 and the upper edge of the shaft point 0.
void RightHarpoonUp(EpsContext& c, std::string& out, const EPSF& item, const Box& b) {
  const Head h = HeadOf(c, ArrowGlyph::Right, item.node);
  HorizontalPolygon(out, {{b.R + Scaled(At(h.x, 0) - h.W, h.r), b.T + Scaled(At(h.y, 0), h.r)},
                          {b.R + Scaled(At(h.x, 1) - h.W, h.r), b.T},
                          {b.R, b.T + Scaled(At(h.y, 4), h.r)},
                          {b.L, b.T + Scaled(At(h.y, 4), h.r)},
                          {b.L, b.T + Scaled(At(h.y, 0), h.r)}});
}

// Each y is taken relative to point 0, which brings the straight upper edge of the shaft to the
// top of the frame and lets the lower barb, point 3, hang below it.
void RightHarpoonDown(EpsContext& c, std::string& out, const EPSF& item, const Box& b) {
  const Head h = HeadOf(c, ArrowGlyph::Right, item.node);
  const double y0 = At(h.y, 0);
  HorizontalPolygon(out, {{b.L, b.T},
                          {b.R, b.T},
                          {b.R + Scaled(At(h.x, 3) - h.W, h.r), b.T + Scaled(At(h.y, 3) - y0, h.r)},
                          {b.R + Scaled(At(h.x, 4) - h.W, h.r), b.T + Scaled(At(h.y, 4) - y0, h.r)},
                          {b.L, b.T + Scaled(At(h.y, 4) - y0, h.r)}});
}

// Vertical bodies: the head's points as one path, then the shaft's foot.
void VerticalStart(std::string& out, const std::vector<Point>& head) {
  // `head` must not be empty. The path is left open, and the caller adds the remaining points and
  // the closepath.
  out += std::string("newpath") + kLineEnd;
  out += P(head[0]) + " moveto" + kLineEnd;
  for (size_t i = 1; i < head.size(); ++i) out += " " + P(head[i]) + " lineto ";
}

// Turns the left arrow upright by swapping its axes: x runs down from the top of the frame and y
// runs across. When `left` is false, point 1 is brought to the right edge. Returns the shaft's
// width in points, which the cornered arrows use as the width of their stroke, or 0 when nothing
// was drawn.
double UpArrow(EpsContext& c, std::string& out, const EPSF& item, const Box& b, bool left) {
  const Head h = HeadOf(c, ArrowGlyph::Left, item.node);
  if (h.n == 0) return 0;
  const double X0 = left ? b.L : Trunc(b.R - Scaled(At(h.y, 1), h.r));
  std::vector<Point> u;
  for (int i = 0; i < h.n; ++i) u.push_back({X0 + Scaled(h.y[i], h.r), b.T + Scaled(h.x[i], h.r)});
  VerticalStart(out, u);
  const double foot = X0 + Scaled(h.y[0], h.r);
  out += " " + P({u.back().x, b.B}) + " lineto " + P({foot, b.B}) + " lineto" + kLineEnd;
  out += std::string("closepath fill") + kLineEnd;
  return std::fabs(foot - u.back().x) / kUnitsPerPoint;
}

// The right arrow turned to point down, its far end on the bottom of the frame. It is aligned to
// the right by the head's full height, where UpArrow uses point 1, and rdown_arrow repeats this
// calculation.
double DownArrow(EpsContext& c, std::string& out, const EPSF& item, const Box& b, bool left) {
  const Head h = HeadOf(c, ArrowGlyph::Right, item.node);
  if (h.n == 0) return 0;
  const double X0 = left ? b.L : Trunc(b.R - Scaled(h.H, h.r));
  std::vector<Point> d;
  for (int i = 0; i < h.n; ++i) d.push_back({X0 + Scaled(h.y[i], h.r), b.B - Scaled(h.W, h.r) + Scaled(h.x[i], h.r)});
  VerticalStart(out, d);
  const double foot = X0 + Scaled(h.y[0], h.r);
  out += " " + P({d.back().x, b.T}) + " lineto " + P({foot, b.T}) + " lineto" + kLineEnd;
  out += std::string("closepath fill") + kLineEnd;
  return std::fabs(d.back().x - foot) / kUnitsPerPoint;
}

void UpDownArrow(EpsContext& c, std::string& out, const EPSF& item, const Box& b, bool left) {
  const Head up = HeadOf(c, ArrowGlyph::Left, item.node), down = HeadOf(c, ArrowGlyph::Right, item.node);
  if (up.n == 0 || down.n == 0) return;
  // One scale serves both heads. The up head's last point leads to the down head's first, which
  // forms one side of the shaft, and closepath forms the other.
  const double r = up.r;
  const double X0 = left ? b.L : Trunc(b.R - Scaled(At(up.y, 1), r));
  std::vector<Point> u;
  for (int i = 0; i < up.n; ++i) u.push_back({X0 + Scaled(up.y[i], r), b.T + Scaled(up.x[i], r)});
  VerticalStart(out, u);
  for (int j = 0; j < down.n; ++j) {
    const Point p{X0 + Scaled(down.y[j], r), b.B - Scaled(down.W, r) + Scaled(down.x[j], r)};
    out += j == 0 ? P(p) + " lineto" + kLineEnd : " " + P(p) + " lineto ";
  }
  out += std::string("closepath fill") + kLineEnd;
}

// Calls `body` for each item up to the first without a node, where the chain ends even if more
// items follow. The writers can therefore pass the node on without a test.
template <typename Body>
void EachItem(const EpsChain& chain, Body body) {
  for (const EPSF& item : chain) {
    if (!item.node) return;
    body(item, BoxOf(item));
  }
}

// The rectangle of a short arrow of a pair.
Box Shortened(const Box& b, double W, double r, double leftFactor, double rightFactor) {
  // Moves both ends inward by whole units. With W = 40 and a scale of 0.5 the base is 25, so
  // factors of 1.2 and 0.8 turn 0 to 200 into 30 to 180. The right factor is negated because that
  // end moves left.
  return Box{b.L + Trunc(W * kShortArrowHead * r * leftFactor), b.T,
             b.R + Trunc(W * kShortArrowHead * r * -rightFactor), b.B};
}

// Takes its lengths in points, unlike the polygon writers, which take layout units. The line is
// centred on y, so callers move y by half the width to keep the stroke inside the frame.
void CornerStroke(std::string& out, double w, double x1, double y, double x2) {
  out += Fixed(w, 3) + "  setlinewidth " + Fixed(x1, 3) + " " + Fixed(y, 3) + " moveto" + kLineEnd;
  out += Fixed(x2, 3) + " " + Fixed(y, 3) + " lineto stroke" + kLineEnd;
}

}  // namespace

// This and the next four draw a single item for the accents. They bypass EachItem, so the caller
// has to make sure that the item has a node.
void __epsf_save_variable_rightarrow(EpsContext& c, std::string& out, const EPSF& item) {
  RightArrow(c, out, item, BoxOf(item));
}
void __epsf_save_variable_leftarrow(EpsContext& c, std::string& out, const EPSF& item, bool top) {
  LeftArrow(c, out, item, BoxOf(item), top);
}
void __epsf_save_variable_leftrightarrow(EpsContext& c, std::string& out, const EPSF& item) {
  LeftRightArrow(c, out, item, BoxOf(item));
}
void __epsf_save_variable_right_harpoon_up(EpsContext& c, std::string& out, const EPSF& item) {
  RightHarpoonUp(c, out, item, BoxOf(item));
}
void __epsf_save_variable_left_harpoon_up(EpsContext& c, std::string& out, const EPSF& item) {
  LeftHarpoonUp(c, out, item, BoxOf(item));
}

void epsf_save_variable_uparrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { UpArrow(c, out, item, b, true); });
}
void epsf_save_variable_downarrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { DownArrow(c, out, item, b, true); });
}
void epsf_save_variable_updownarrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { UpDownArrow(c, out, item, b, true); });
}
void epsf_save_variable_leftarrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { LeftArrow(c, out, item, b, true); });
}
void epsf_save_variable_rightarrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { RightArrow(c, out, item, b); });
}
void epsf_save_variable_leftrightarrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { LeftRightArrow(c, out, item, b); });
}
// Both arrows share one frame: the right arrow hangs from its top and the left arrow stands on its
// bottom.
void epsf_save_variable_lright_lleft_arrows(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    RightArrow(c, out, item, b);
    LeftArrow(c, out, item, b, false);
  });
}
void epsf_save_variable_sright_lleft_arrows(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    const Head h = HeadOf(c, ArrowGlyph::Right, item.node);
    // A right arrow has its tail on the left, so the larger factor goes first. LeftArrow still
    // gets the whole frame.
    RightArrow(c, out, item, Shortened(b, h.W, h.r, kShortArrowTailSide, kShortArrowHeadSide));
    LeftArrow(c, out, item, b, false);
  });
}
void epsf_save_variable_lright_sleft_arrows(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    RightArrow(c, out, item, b);
    const Head h = HeadOf(c, ArrowGlyph::Left, item.node);
    // The factors change places here, since a left arrow has its head on the left.
    LeftArrow(c, out, item, Shortened(b, h.W, h.r, kShortArrowHeadSide, kShortArrowTailSide), false);
  });
}
// The harpoons turn their straight edges toward each other: the right one has its barb at the top
// of the frame and the left one at the bottom.
void epsf_save_variable_lright_lleft_harpoons(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    RightHarpoonUp(c, out, item, b);
    LeftHarpoonDown(c, out, item, b);
  });
}
void epsf_save_variable_sright_lleft_harpoons(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    const Head h = HeadOf(c, ArrowGlyph::Right, item.node);
    // The frame is cut as for the short right arrow, with the head's width taken from the whole
    // glyph although one barb is drawn.
    RightHarpoonUp(c, out, item, Shortened(b, h.W, h.r, kShortArrowTailSide, kShortArrowHeadSide));
    LeftHarpoonDown(c, out, item, b);
  });
}
void epsf_save_variable_lright_sleft_harpoons(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    RightHarpoonUp(c, out, item, b);
    const Head h = HeadOf(c, ArrowGlyph::Left, item.node);
    LeftHarpoonDown(c, out, item, Shortened(b, h.W, h.r, kShortArrowHeadSide, kShortArrowTailSide));
  });
}
void epsf_save_variable_leftharpoon_up(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { LeftHarpoonUp(c, out, item, b); });
}
void epsf_save_variable_leftharpoon_down(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { LeftHarpoonDown(c, out, item, b); });
}
void epsf_save_variable_rightharpoon_up(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { RightHarpoonUp(c, out, item, b); });
}
void epsf_save_variable_rightharpoon_down(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) { RightHarpoonDown(c, out, item, b); });
}

// An up arrow at the right with a stroke from its foot to the left edge. The x repeats UpArrow's
// alignment, takes the shaft's right side at point 0 and steps back half a width to its middle.
// With R = 100, y0 = 18, y1 = 30, y4 = 12 and a scale of 0.5, the shaft runs from 91 to 94 and the
// stroke starts at 92.5, before conversion to points.
void epsf_save_variable_rup_arrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    const double w = UpArrow(c, out, item, b, false);
    const Head h = HeadOf(c, ArrowGlyph::Left, item.node);
    const double x = (Trunc(b.R - Scaled(At(h.y, 1), h.r)) + Scaled(At(h.y, 0), h.r)) * kPoint - w / 2;
    CornerStroke(out, w, x, b.B * kPoint - w / 2, b.L * kPoint);
  });
}
void epsf_save_variable_rdown_arrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    const double w = DownArrow(c, out, item, b, false);
    const Head h = HeadOf(c, ArrowGlyph::Right, item.node);
    // In the right arrow's glyph the shaft's right side is point 4, where the up arrow has point
    // 0. The stroke lies half a width below the top, because a down arrow's foot is there.
    const double x = (Trunc(b.R - Scaled(h.H, h.r)) + Scaled(At(h.y, 4), h.r)) * kPoint - w / 2;
    CornerStroke(out, w, x, b.T * kPoint + w / 2, b.L * kPoint);
  });
}
void epsf_save_variable_lup_arrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    const double w = UpArrow(c, out, item, b, true);
    const Head h = HeadOf(c, ArrowGlyph::Left, item.node);
    // The arrow stands at the left edge, so its place needs no truncation, and the stroke runs to
    // the right edge of the frame.
    CornerStroke(out, w, (b.L + Scaled(At(h.y, 0), h.r)) * kPoint - w / 2, b.B * kPoint - w / 2, b.R * kPoint);
  });
}
void epsf_save_variable_ldown_arrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    const double w = DownArrow(c, out, item, b, true);
    const Head h = HeadOf(c, ArrowGlyph::Right, item.node);
    CornerStroke(out, w, (b.L + Scaled(At(h.y, 4), h.r)) * kPoint - w / 2, b.T * kPoint + w / 2, b.R * kPoint);
  });
}
// Two up arrows joined at their feet. Both have the same shaft width, so the one returned by the
// second call serves for the stroke.
void epsf_save_variable_lrup_arrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    UpArrow(c, out, item, b, false);
    const double w = UpArrow(c, out, item, b, true);
    const Head h = HeadOf(c, ArrowGlyph::Left, item.node);
    // The stroke ends in the middle of the right arrow's shaft. Measuring back from the right edge
    // by point 4 finds the shaft's right side when the head is symmetrical: with y0 = 18, y1 = 30,
    // y4 = 12, R = 100 and a scale of 0.5, that side is 94 and the middle 92.5.
    CornerStroke(out, w, (b.L + Scaled(At(h.y, 0), h.r)) * kPoint - w / 2, b.B * kPoint - w / 2,
                 (b.R - Scaled(At(h.y, 4), h.r)) * kPoint - w / 2);
  });
}
void epsf_save_variable_lrdown_arrow(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachItem(chain, [&](const EPSF& item, const Box& b) {
    DownArrow(c, out, item, b, false);
    const double w = DownArrow(c, out, item, b, true);
    const Head h = HeadOf(c, ArrowGlyph::Right, item.node);
    // Points 0 and 4 change roles against the up arrows, since the right arrow's glyph runs from
    // the shaft's other side.
    CornerStroke(out, w, (b.L + Scaled(At(h.y, 4), h.r)) * kPoint - w / 2, b.T * kPoint + w / 2,
                 (b.R - Scaled(At(h.y, 0), h.r)) * kPoint - w / 2);
  });
}

}  // namespace eps
