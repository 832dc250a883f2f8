// Stretchy arrows and harpoons: heads painted from the equation's editable
// arrowhead polygons, scaled to the node's size, joined to a straight shaft.
// A shaft thinner than a pixel is drawn as a hairline with its true width
// recorded for pictures.
#include "app/view/CEqView.h"
#include "app/view/ShapeFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace view;

namespace {

struct Vertex {
  long x, y;
};

// One arrowhead glyph at the node's scale. Every operation reads points 0 to
// 4, so a glyph from stored settings with fewer points, more than the table
// holds, or no units is replaced by the factory glyph.
struct Head {
  // The points belong to the equation's stored glyph or to the factory table and must outlive the
  // Head. The formulas below take points 0 and n - 1 as the two sides of the shaft and point 2 as
  // the tip.
  const GLYPH_POINT* p = nullptr;
  int n = 0;
  // The glyph's extents in its own units: a goes with x (RightHead measures back from it) and b
  // with y (UpHead flips by it).
  double a = 0, b = 0;
  // Pixels per glyph unit; every coordinate is multiplied by it before rounding.
  double s = 0;
  double x(int i) const { return p[i].x; }
  double y(int i) const { return p[i].y; }
};

bool Usable(const GLYPH& g) {
  return g.m_Points && g.m_Count >= kArrowPointCount && g.m_Count <= kArrowPointCount && g.m_Units > 0;
}

// The factory GLYPH carries only units and extents, its point pointer being null, so its points
// come in as a separate argument. Extents and points are chosen by the same test and so always
// belong together.
Head HeadOf(CEqn& e, CEq* node, const GLYPH& stored, const GLYPH& factory, const GLYPH_POINT* factoryPoints) {
  Head h;
  const GLYPH& g = Usable(stored) ? stored : factory;
  h.p = Usable(stored) ? stored.m_Points : factoryPoints;
  h.n = kArrowPointCount;
  h.a = g.m_Length;
  h.b = g.m_Height;
  // The node's size picks a table entry, so it is held within 0 to kSizeCount - 1.
  const std::int32_t size = std::clamp<std::int32_t>(node->m_Size, 0, kSizeCount - 1);
  const float full = e.eq_get_size_full();
  const float points = e.eq_get_value(e.eq_get_size_unit(size), full);
  const float units = g.m_Units > 0 ? static_cast<float>(g.m_Units) : 1.0f;
  const float denominator = units * full;
  // With 38 units, a full size of 12 and a view size of 24, s is 24 / 456, about 0.053, and a
  // length of 120 units becomes about 6.3 pixels. A denominator of zero or less gives scale 0,
  // which shrinks the head to a point instead of dividing by zero.
  h.s = denominator > 0 ? static_cast<double>(e.eq_get_view_size(points) / denominator) : 0.0;
  return h;
}

Head Right(CEqn& e, CEq* n) {
  static const GLYPH factory{kArrowPointCount, 38, 120, 80, nullptr};
  return HeadOf(e, n, e.m_RightArrowGlyph, factory, CEqn::m_FactoryRightArrowGlyphTbl);
}
Head Left(CEqn& e, CEq* n) {
  static const GLYPH factory{kArrowPointCount, 38, 120, 80, nullptr};
  return HeadOf(e, n, e.m_LeftArrowGlyph, factory, CEqn::m_FactoryLeftArrowGlyphTbl);
}
Head Up(CEqn& e, CEq* n) {
  static const GLYPH factory{kArrowPointCount, 38, 80, 120, nullptr};
  return HeadOf(e, n, e.m_UpArrowGlyph, factory, CEqn::m_FactoryUpArrowGlyphTbl);
}
Head Down(CEqn& e, CEq* n) {
  static const GLYPH factory{kArrowPointCount, 38, 80, 120, nullptr};
  return HeadOf(e, n, e.m_DownArrowGlyph, factory, CEqn::m_FactoryDownArrowGlyphTbl);
}

// The three roundings are not interchangeable. rf narrows to float first, so 2.49999999 becomes
// 2.5 and rounds to 3, where rd gives 2; tr cuts toward zero. Swapping them can shift an edge by a
// pixel.
long rf(double v) { return std::lround(static_cast<float>(v)); }
long rd(double v) { return std::lround(v); }
long tr(double v) { return static_cast<long>(v); }

// The notch nudge: one pixel once half the shaft reaches a pixel.
long Nudge(double w) { return rf(w / 2) >= 1 ? 1 : tr(static_cast<double>(rf(w / 2))); }

// Records the outline, paints it and frees the polygon. It needs at least one vertex, since v[0]
// is read untested. When no polygon can be opened the head is left out and the caller still draws
// its shaft. The pen size stays changed, so Shaft sets its own.
void PaintHead(const std::vector<Vertex>& v, bool onePixelPen = false) {
  vorne::Canvas& port = Port();
  vorne::PolyHandle poly = port.OpenPoly();
  if (!poly) return;
  PenSize(onePixelPen ? 1 : 0, onePixelPen ? 1 : 0);
  MoveTo(v[0].x, v[0].y);
  for (std::size_t i = 1; i < v.size(); ++i) LineTo(v[i].x, v[i].y);
  port.ClosePoly();
  port.PaintPoly(poly);
  vorne::KillPoly(poly);
}

// A width of 0.4 draws a one-pixel line with ratio 0.4, and 2.6 draws with a pen 3 pixels across.
// The ratio must go back to 1 afterwards, or it would apply to later lines too.
void Shaft(bool horizontal, long x1, long y1, long x2, long y2, double w) {
  if (w < 1) {
    SetPenRatio(w);
    PenSize(1, 1);
    MoveTo(x1, y1);
    LineTo(x2, y2);
    SetPenRatio(1);
    return;
  }
  if (horizontal)
    PenSize(1, rf(w));
  else
    PenSize(rf(w), 1);
  MoveTo(x1, y1);
  LineTo(x2, y2);
}

// A wide shaft is placed by its top edge and a hairline by its centre: with centre 20, width 3
// gives 19 and width 0.5 gives 20.
double ShaftY(double centre, double w) { return w < 1 ? rf(centre) : rf(centre - w / 2); }

// The right arrowhead with its tip at x = tip, measured from the top edge.
std::vector<Vertex> RightHead(const Head& g, double tip, double T) {
  std::vector<Vertex> v;
  // A point whose x equals the glyph's length lands on the tip. With tip 100, length 120 and scale
  // 0.1, x = 20 lands at 90.
  for (int i = 0; i < g.n; ++i) v.push_back({rf(tip + (g.x(i) - g.a) * g.s), rf(T + g.y(i) * g.s)});
  return v;
}

// The left arrowhead with its tip at x = L, measured from the top edge; the
// notch nudge d lifts the upper barb.
std::vector<Vertex> LeftHead(const Head& g, double L, double T, long d) {
  std::vector<Vertex> v;
  for (int i = 0; i < g.n; ++i) {
    double x = L + g.x(i) * g.s, y = T + g.y(i) * g.s;
    // These shifts are whole pixels added before rounding, and they go by point index, so the
    // order of the glyph's points must stay as it is.
    if (i == 0) y -= d;
    if (i == 2) x -= 1;
    v.push_back({rf(x), rf(y)});
  }
  return v;
}

// The up arrowhead with its tip on the top edge T, from the left edge L.
std::vector<Vertex> UpHead(const Head& g, double L, double T) {
  std::vector<Vertex> v;
  // The glyph's y is flipped: y = b lands on T. With b 120 and scale 0.1, y = 20 lands 10 pixels
  // below T. Point 4 alone moves one pixel left.
  for (int i = 0; i < g.n; ++i) v.push_back({rf(L + g.x(i) * g.s - (i == 4 ? 1 : 0)), rf(T + (g.b - g.y(i)) * g.s)});
  return v;
}

// The down arrowhead with its tip on the bottom edge B, from the left edge L.
std::vector<Vertex> DownHead(const Head& g, double L, double B) {
  std::vector<Vertex> v;
  // Here y counts upward from the bottom edge, so y = 0 lies on B and, at scale 0.1, y = 20 lies 2
  // pixels above it.
  for (int i = 0; i < g.n; ++i) v.push_back({rf(L + g.x(i) * g.s), rf(B - g.y(i) * g.s)});
  return v;
}

// A vertical shaft runs down the head's middle point when it is a hairline,
// else along the head's inner edge at point `edge`.
long VerticalShaftX(const Head& g, double L, double w, int edge) {
  return w < 1 ? rf(L + g.x(2) * g.s) : rd(L + g.x(edge) * g.s);
}

// Where a vertical shaft starts below an up head at the top edge T.
long ShaftTopBelowUpHead(const Head& g, double T, double w) {
  // A wide shaft begins three quarters of the way from the tip to point 0, so it reaches into the
  // head and leaves no gap: a distance of 40 units at scale 0.1 gives T + 3.
  return w < 1 ? rd(T + (g.b - g.y(0) - 1) * g.s) : tr(T + std::fabs(g.y(0) - g.y(2)) * g.s * 0.75);
}

// Where a vertical shaft ends above a down head at the bottom edge B.
long ShaftBottomAboveDownHead(const Head& g, double B, double w) {
  // Mirrors ShaftTopBelowUpHead from the bottom edge, with the same three quarters for a wide
  // shaft.
  return w < 1 ? rd(B - (g.y(0) + 1) * g.s) : tr(B - std::fabs(g.y(2) - g.y(0)) * g.s * 0.75);
}

// Lives for the length of one drawing call: the guard is made with the node's colour before
// anything is painted and ends with the Arrow. eqn() dereferences the view's equation untested, so
// Accepts has to come first.
struct Arrow {
  CEqView* view;
  CEq* node;
  GuardedDrawing guard;
  ShapeBox b;
  Arrow(CEqView* v, CEq* n) : view(v), node(n), guard(v, static_cast<unsigned>(n->m_Color)), b(BoxOf(n)) {}
  CEqn& eqn() { return *view->m_Eqn; }
};

// A negative kind takes a node of whatever type; otherwise the node must be an EQ_VARIABLE of
// exactly that subtype. On false the drawing methods return 0 with nothing painted.
bool Accepts(CEqView* view, CEq* node, std::int32_t kind) {
  if (!node || !view->m_Eqn) return false;
  return kind < 0 || (node->m_Type == EQ_VARIABLE && node->m_SubType == kind);
}

// The pairs: a right arrow or harpoon above, a left one below.
enum class Pair { kShortLong, kLongShort, kLongLong };

// What both heads of a pair and their shafts measure from: the short arrow's
// head (or tail) stands in from its end of the frame.
struct PairLayout {
  Head gr, gl;
  double w;       // the upper shaft's width
  long d;         // the notch nudge
  double qR, qL;  // how far a short shaft stops short of the far edge
  double Xt;      // the upper (right) head's tip
  double Yl, Xl;  // the lower (left) head's top and tip
};

PairLayout LayOutPair(Arrow& a, Pair pair) {
  PairLayout k;
  k.gr = Right(a.eqn(), a.node);
  k.gl = Left(a.eqn(), a.node);
  const Head &gr = k.gr, &gl = k.gl;
  const ShapeBox& b = a.b;
  k.w = (gr.y(gr.n - 1) - gr.y(0)) * gr.s;
  // Nudge rounds half the width before testing it, so d becomes 1 as soon as w reaches 1 (0.5
  // rounds up) and is 0 for a width of 0.9.
  k.d = Nudge(k.w);
  // 1.25 times 0.8 is 1, so a short arrow's tip stands in by one head length: length 120 at scale
  // 0.1 gives 12 pixels.
  const double oR = rd(gr.a * 1.25 * gr.s * 0.8), oL = rd(gl.a * 1.25 * gl.s * 0.8);
  // 1.25 times 1.2 is 1.5, so a short shaft stops one and a half head lengths from the far edge,
  // 18 pixels for the same head.
  k.qR = gr.a * 1.25 * gr.s * 1.2;
  k.qL = gl.a * 1.25 * gl.s * 1.2;
  k.Xt = pair == Pair::kShortLong ? b.R - oR : b.R;
  // Hangs the lower head so that its point 1 falls on the bottom edge: with B 50, y(1) 80 and
  // scale 0.1 the top is 42. Rounding here gives all its points the same whole-pixel base.
  k.Yl = rd(b.B - gl.y(1) * gl.s);
  k.Xl = pair == Pair::kLongShort ? b.L + oL : b.L;
  return k;
}

// Paints the upper head and shaft, then the lower ones. Each shaft begins two thirds of the way
// back from its tip to point 0, so it overlaps the head; only the short arrow's shaft is moved in
// at both ends.
void ArrowPair(Arrow& a, Pair pair) {
  const auto [gr, gl, w, d, qR, qL, Xt, Yl, Xl] = LayOutPair(a, pair);
  const ShapeBox& b = a.b;
  std::vector<Vertex> up(static_cast<std::size_t>(gr.n));
  for (int i = 0; i < gr.n; ++i) {
    double x = Xt + (gr.x(i) - gr.a) * gr.s, y = b.T + gr.y(i) * gr.s;
    if (i == 3) x -= d;
    if (i == 4) y -= d;
    up[i] = {rf(x), rf(y)};
  }
  PaintHead(up);
  // The wide case takes off half of the rounded width, because Shaft draws with a pen of that
  // rounded width: centre 20 and width 3 give 19.
  const double upperY = w < 1 ? rf(b.T + gr.y(2) * gr.s - 0.5) : rf(b.T + gr.y(2) * gr.s - rf(w) / 2.0);
  // With length 120, scale 0.1 and x(0) - x(2) = -90, the short shaft runs from R - 18 to L + 18
  // and the long one from R - 6 to L.
  if (pair == Pair::kShortLong)
    Shaft(true, rd(b.R - gr.a * 1.25 * gr.s * 0.8 + (gr.x(0) - gr.x(2)) * gr.s * 2 / 3), static_cast<long>(upperY),
          rd(b.L + qR), static_cast<long>(upperY), w);
  else
    Shaft(true, rd(b.R + (gr.x(0) - gr.x(2)) * gr.s * 2 / 3), static_cast<long>(upperY), b.L, static_cast<long>(upperY),
          w);

  std::vector<Vertex> low;
  // The nudge d comes from the upper shaft's width and serves the lower head as well.
  for (int i = 0; i < gl.n; ++i) {
    double x = Xl + gl.x(i) * gl.s, y = Yl + gl.y(i) * gl.s;
    if (i == 0) y -= d;
    if (i == 1) x += d;
    if (i == 2) x -= 1;
    if (i == 4) y += d;
    low.push_back({rf(x), rf(y)});
  }
  PaintHead(low);
  // The left glyph's points run the other way round, so the difference is reversed. The lower
  // shaft has its own width because the two glyphs can be edited separately.
  const double wl = (gl.y(0) - gl.y(gl.n - 1)) * gl.s;
  const long lowerY = static_cast<long>(ShaftY(Yl + gl.y(2) * gl.s, wl));
  if (pair == Pair::kLongShort)
    Shaft(true, rd(b.L + gl.a * 1.25 * gl.s * 0.8 + (gl.x(0) - gl.x(2)) * gl.s * 2 / 3), lowerY, tr(b.R - 1 - qL),
          lowerY, wl);
  else
    Shaft(true, rd(b.L + (gl.x(0) - gl.x(2)) * gl.s * 2 / 3), lowerY, b.R - 1, lowerY, wl);
}

// Each harpoon is half a head, cut along a flat line through point 4: points 0 to 2 stand above
// the upper line and hang below the lower one. The corners on the line share one rounded y, so
// that edge stays level.
void HarpoonPair(Arrow& a, Pair pair) {
  const auto [gr, gl, w, d, qR, qL, Xt, Yl, Xl] = LayOutPair(a, pair);
  const ShapeBox& b = a.b;
  const double f = b.T + gr.y(4) * gr.s;
  const long Y4 = rf(f), X0 = rf(Xt + (gr.x(0) - gr.a) * gr.s);
  long V0 = rf(b.T + gr.y(0) * gr.s);
  if (pair == Pair::kLongShort) V0 = rf(b.T + gr.y(0) * gr.s + 1);
  // The minimum keeps the nudged corner from crossing the flat line: with the corner at 9.6, d = 1
  // and the line at 10, it stops at 10 instead of 10.6.
  if (pair == Pair::kLongLong) V0 = rf(std::min(b.T + gr.y(0) * gr.s + d, f));
  const double x1 = Xt + (gr.x(1) - gr.a) * gr.s - (pair == Pair::kLongLong ? 1 : 0);
  PaintHead({{X0, V0}, {rf(x1), rf(b.T + gr.y(1) * gr.s)}, {rf(Xt + (gr.x(2) - gr.a) * gr.s), Y4}, {X0, Y4}},
            pair == Pair::kLongLong);
  const long upperY = w < 1 ? rd(f - 0.5) : rf(f - rf(w));
  if (pair == Pair::kShortLong)
    Shaft(true, tr(b.R - gr.a * 1.25 * gr.s * 0.8 + (gr.x(0) - gr.x(2)) * gr.s * 2 / 3), upperY, rd(b.L + qR), upperY,
          w);
  else
    Shaft(true, tr(b.R + (gr.x(0) - gr.x(2)) * gr.s * 2 / 3), upperY, b.L, upperY, w);

  const double F = Yl + gl.y(4) * gl.s;
  const long J = rf(F), LX0 = rf(Xl + gl.x(0) * gl.s);
  // The mirrored limit: the maximum stops the nudged corner from rising above the lower flat line.
  // For kLongShort the nudge applies without a limit.
  const long V1 = pair == Pair::kLongShort ? rf(Yl + gl.y(0) * gl.s - d) : rf(std::max(Yl + gl.y(0) * gl.s - d, F));
  const double e = pair == Pair::kLongShort ? d : 1;
  PaintHead({{LX0, J}, {LX0, V1}, {rf(Xl + gl.x(1) * gl.s + e), rf(Yl + gl.y(1) * gl.s)}, {rf(Xl + gl.x(2) * gl.s), J}},
            pair == Pair::kLongLong);
  const double wl = (gl.y(0) - gl.y(gl.n - 1)) * gl.s;
  if (pair == Pair::kLongShort)
    Shaft(true, rd(b.L + gl.a * 1.25 * gl.s * 0.8 + (gl.x(0) - gl.x(2)) * gl.s * 2 / 3), J, tr(b.R - 1 - qL), J, wl);
  else
    Shaft(true, rd(b.L + (gl.x(0) - gl.x(2)) * gl.s * 2 / 3), J, b.R - 1, J, wl);
}

// The Arrow, and with it the guard, is made only after the node is accepted; paint may then rely
// on both the equation and the node.
int DrawPair(CEqView* view, CEq* node, void (*paint)(Arrow&, Pair), Pair pair) {
  if (!Accepts(view, node, -1)) return 0;
  Arrow a(view, node);
  paint(a, pair);
  return 1;
}

}  // namespace

int CEqView::eq_draw_variable_rightarrow(CEq* node) {
  if (!Accepts(this, node, -1)) return 0;
  Arrow a(this, node);
  const Head g = Right(*m_Eqn, node);
  PaintHead(RightHead(g, a.b.R, a.b.T));
  const double w = (g.y(g.n - 1) - g.y(0)) * g.s;
  const long y = static_cast<long>(ShaftY(a.b.T + g.y(2) * g.s, w));
  Shaft(true, rd(a.b.R + (g.x(0) - g.x(2)) * g.s * 2 / 3), y, a.b.L, y, w);
  return 1;
}

int CEqView::eq_draw_variable_leftarrow(CEq* node) {
  if (!Accepts(this, node, -1)) return 0;
  Arrow a(this, node);
  const Head g = Left(*m_Eqn, node);
  const double w = (g.y(0) - g.y(g.n - 1)) * g.s;
  const long d = Nudge(w);
  PaintHead(LeftHead(g, a.b.L, a.b.T, d));
  const long y = static_cast<long>(ShaftY(a.b.T + g.y(2) * g.s, w));
  Shaft(true, rd(a.b.L + (g.x(0) - g.x(2)) * g.s * 2 / 3), y, a.b.R - 1, y, w);
  return 1;
}

int CEqView::eq_draw_variable_leftrightarrow(CEq* node) {
  if (!Accepts(this, node, -1)) return 0;
  Arrow a(this, node);
  const Head gr = Right(*m_Eqn, node), gl = Left(*m_Eqn, node);
  PaintHead(RightHead(gr, a.b.R, a.b.T));
  // The width and height of the shared shaft come from the right glyph alone; a left glyph of
  // another thickness changes only its own head.
  const double w = (gr.y(gr.n - 1) - gr.y(0)) * gr.s;
  const long d = Nudge(w);
  PaintHead(LeftHead(gl, a.b.L, a.b.T, d));
  const long y = static_cast<long>(ShaftY(a.b.T + gr.y(2) * gr.s, w));
  Shaft(true, rd(a.b.R + (gr.x(0) - gr.x(2)) * gr.s * 2 / 3), y, tr(a.b.L + (gl.x(0) - gl.x(2)) * gl.s * 2 / 3), y, w);
  return 1;
}

int CEqView::eq_draw_variable_uparrow(CEq* node) {
  if (!Accepts(this, node, 26)) return 0;
  Arrow a(this, node);
  const Head g = Up(*m_Eqn, node);
  PaintHead(UpHead(g, a.b.L, a.b.T));
  // The absolute value makes the width independent of the direction in which the glyph's points
  // run.
  const double w = std::fabs(g.x(g.n - 1) - g.x(0)) * g.s;
  const long x = VerticalShaftX(g, a.b.L, w, 0);
  Shaft(false, x, ShaftTopBelowUpHead(g, a.b.T, w), x, a.b.B, w);
  return 1;
}

int CEqView::eq_draw_variable_downarrow(CEq* node) {
  if (!Accepts(this, node, 27)) return 0;
  Arrow a(this, node);
  const Head g = Down(*m_Eqn, node);
  PaintHead(DownHead(g, a.b.L, a.b.B));
  const double w = std::fabs(g.x(0) - g.x(g.n - 1)) * g.s;
  const long x = VerticalShaftX(g, a.b.L, w, 4);
  Shaft(false, x, a.b.T, x, ShaftBottomAboveDownHead(g, a.b.B, w), w);
  return 1;
}

int CEqView::eq_draw_variable_updownarrow(CEq* node) {
  if (!Accepts(this, node, 28)) return 0;
  Arrow a(this, node);
  const Head gu = Up(*m_Eqn, node), gd = Down(*m_Eqn, node);
  PaintHead(UpHead(gu, a.b.L, a.b.T));
  PaintHead(DownHead(gd, a.b.L, a.b.B));
  // Width and x come from the up head alone, while each end of the shaft is measured from the head
  // it meets.
  const double w = std::fabs(gu.x(gu.n - 1) - gu.x(0)) * gu.s;
  const long x = VerticalShaftX(gu, a.b.L, w, 0);
  Shaft(false, x, ShaftTopBelowUpHead(gu, a.b.T, w), x, ShaftBottomAboveDownHead(gd, a.b.B, w), w);
  return 1;
}

int CEqView::eq_draw_variable_left_harpoon_up(CEq* node) {
  if (!Accepts(this, node, -1)) return 0;
  Arrow a(this, node);
  const Head g = Left(*m_Eqn, node);
  const double w = (g.y(0) - g.y(g.n - 1)) * g.s;
  const long d = Nudge(w);
  // The harpoon's flat lower edge. Point 2 takes this y instead of its own so that the edge stays
  // level, and point 1, on the other side, is left out.
  const long Y0 = rf(a.b.T + g.y(0) * g.s);
  PaintHead({{rf(a.b.L + g.x(0) * g.s), Y0},
             {rf(a.b.L + g.x(2) * g.s - 1), Y0},
             {rf(a.b.L + g.x(3) * g.s), rf(a.b.T + g.y(3) * g.s)},
             {rf(a.b.L + g.x(4) * g.s), rf(a.b.T + g.y(4) * g.s + d)}});
  // The shaft rests on the flat edge: with Y0 at 30, a hairline lies at 29 and a width of 2.6
  // starts at 27.
  const long y = w < 1 ? Y0 - 1 : rf(a.b.T + g.y(0) * g.s - rf(w));
  Shaft(true, rd(a.b.L + (g.x(0) - g.x(2)) * g.s * 2 / 3), y, a.b.R - 1, y, w);
  return 1;
}

int CEqView::eq_draw_variable_left_harpoon_down(CEq* node) {
  if (!Accepts(this, node, 52)) return 0;
  Arrow a(this, node);
  const Head g = Left(*m_Eqn, node);
  const double w = (g.y(0) - g.y(g.n - 1)) * g.s;
  // Lifts the glyph by half its height so that its middle falls on the top edge and only the lower
  // half hangs into the frame: height 80 at scale 0.1 lifts it 4 pixels.
  const double Yb = a.b.T - rd(g.b * g.s * 0.5);
  PaintHead({{rf(a.b.L + g.x(0) * g.s), rf(Yb + g.y(0) * g.s)},
             {rf(a.b.L + g.x(1) * g.s), rf(Yb + g.y(1) * g.s)},
             {rf(a.b.L + g.x(2) * g.s - 1), rf(Yb + g.y(2) * g.s)},
             {rf(a.b.L + g.x(4) * g.s), rd(Yb + g.y(2) * g.s)}},
            true);
  const long y = rf(Yb + g.y(2) * g.s);
  Shaft(true, rd(a.b.L + (g.x(0) - g.x(2)) * g.s * 2 / 3), y, a.b.R - 1, y, w);
  return 1;
}

int CEqView::eq_draw_variable_right_harpoon_up(CEq* node) {
  if (!Accepts(this, node, -1)) return 0;
  Arrow a(this, node);
  const Head g = Right(*m_Eqn, node);
  const double w = (g.y(g.n - 1) - g.y(0)) * g.s;
  // Both ends of the flat lower edge use Y4, so it stays level whatever the y of point 2; the
  // shaft is then placed on top of it.
  const long X0 = rf(a.b.R + (g.x(0) - g.a) * g.s), Y4 = rf(a.b.T + g.y(4) * g.s);
  PaintHead({{X0, Y4},
             {X0, rf(a.b.T + g.y(0) * g.s)},
             {rf(a.b.R + (g.x(1) - g.a) * g.s), rf(a.b.T + g.y(1) * g.s)},
             {rf(a.b.R + (g.x(2) - g.a) * g.s), Y4}},
            true);
  const long y = w < 1 ? Y4 - 1 : rf(Y4 - rf(w));
  Shaft(true, rd(a.b.R + (g.x(0) - g.x(2)) * g.s * 2 / 3), y, a.b.L, y, w);
  return 1;
}

int CEqView::eq_draw_variable_right_harpoon_down(CEq* node) {
  if (!Accepts(this, node, 54)) return 0;
  Arrow a(this, node);
  const Head g = Right(*m_Eqn, node);
  const double w = (g.y(g.n - 1) - g.y(0)) * g.s;
  const double Yb = a.b.T - rd(g.b * g.s * 0.5);
  // The outline starts at the tip on the top edge, goes through points 3 and 4 of the lifted glyph
  // and returns to the top edge straight above point 4. The shaft then runs along that same edge.
  std::vector<Vertex> v{{a.b.R, a.b.T}};
  for (int i = 3; i < g.n; ++i) v.push_back({rf(a.b.R + (g.x(i) - g.a) * g.s), rf(Yb + g.y(i) * g.s)});
  v.push_back({rf(a.b.R + (g.x(g.n - 1) - g.a) * g.s), a.b.T});
  PaintHead(v, true);
  Shaft(true, rd(a.b.R + (g.x(0) - g.x(2)) * g.s * 2 / 3), a.b.T, a.b.L, a.b.T, w);
  return 1;
}

int CEqView::eq_draw_variable_sright_lleft_arrows(CEq* node) {
  return DrawPair(this, node, ArrowPair, Pair::kShortLong);
}

int CEqView::eq_draw_variable_lright_sleft_arrows(CEq* node) {
  return DrawPair(this, node, ArrowPair, Pair::kLongShort);
}

int CEqView::eq_draw_variable_lright_lleft_arrows(CEq* node) {
  return DrawPair(this, node, ArrowPair, Pair::kLongLong);
}

int CEqView::eq_draw_variable_sright_lleft_harpoons(CEq* node) {
  return DrawPair(this, node, HarpoonPair, Pair::kShortLong);
}

int CEqView::eq_draw_variable_lright_sleft_harpoons(CEq* node) {
  return DrawPair(this, node, HarpoonPair, Pair::kLongShort);
}

int CEqView::eq_draw_variable_lright_lleft_harpoons(CEq* node) {
  return DrawPair(this, node, HarpoonPair, Pair::kLongLong);
}
