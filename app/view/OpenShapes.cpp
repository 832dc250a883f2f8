// Open brackets, the wide tilde and hat, corners, double and open brackets
// over and under, angles, triangles, arcs, oval and rectangle, dotted lines,
// side arrows, bracket lines, and wave and diamond lines.
#include "app/view/CEqView.h"
#include "app/view/ShapeFrame.h"
#include "platform/fonts/TextPort.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace view;

namespace {

// Draws stretchy marks as pen strokes, glyphs or small polygons fitted to a node's box. An
// operation first checks that the node is of its own shape kind and that the view has an equation;
// then, apart from the side arrows, it builds a helper object that guards the drawing state and
// derives the measures. Straight-line shapes run a list of points through one path routine. The
// pen reaches right and down from its position, so points on the right and bottom edges are pulled
// in by its size to keep strokes inside the box.
constexpr char kPeriod = '.';
constexpr int kPeriodFontSlot = 3;
// Dotted and zigzag runs longer than any frame can be are cut short.
constexpr int kMaxSteps = 8192;

// Holds the guard and the measures for one drawing, so it has to live until the last stroke. The
// guard is the first member, hence in force before the marker and the pen are handled, and
// released last. The constructor uses the node and the view's equation unchecked, so Accept has to
// come first.
struct Shape {
  GuardedDrawing guard;
  ShapeBox b;
  long W, H, mx, one, p, m;
  Shape(CEqView* view, CEq* node, bool marker = true)
      : guard(view, static_cast<unsigned>(node->m_Color)), b(BoxOf(node)) {
    if (marker) BoldMarker(*view->m_Eqn, node);
    W = b.R - b.L;
    H = b.B - b.T;
    mx = (b.L + b.R) / 2;
    one = static_cast<long>(view->m_Eqn->eq_get_view_size(1));
    p = AtLeastOne(b.t);
    // A thinner pen for slanted strokes: p of 1 to 3 gives 1, 4 gives 2, 7 gives 3.
    m = p < 4 ? 1 : p / 2;
    PenSize(p, p);
  }
};

// The list needs at least one point, since the first is read before the loop. The path closes only
// if the caller repeats the first point at the end.
void OpenPath(std::initializer_list<std::pair<long, long>> pts) {
  auto it = pts.begin();
  MoveTo(it->first, it->second);
  for (++it; it != pts.end(); ++it) LineTo(it->first, it->second);
}

void Rel(long dx, long dy) { Port().Line(S16(dx), S16(dy)); }

bool Accept(CEqView* v, CEq* node, std::int32_t kind) { return IsShape(node, kind) && v->m_Eqn; }

// The parent's kind for the lines that lie differently over and under their content.
bool OverContent(const CEq* node) {
  const CEq* parent = node->m_Parent;
  return parent && (parent->m_SubType == EQTEMP_upper_horizontal || parent->m_SubType == EQTEMP_over);
}

// Both legs are W - p long, whatever the box's height. With L 0, R 20 and p 2, kind 63 starts at x
// 18, runs back to 0 and then goes 18 down. The kind is passed apart from the node's own, which
// lets CornerPair draw 63 and 65 for a node of kind 67.
void Corner(const Shape& s, int kind) {
  const ShapeBox& b = s.b;
  // clang-format off
  switch (kind) {
    case 63: MoveTo(b.R - s.p, b.T); Rel(s.p - s.W, 0); Rel(0, s.W - s.p); break;
    case 64: MoveTo(b.L, b.T); Rel(s.W - s.p, 0); Rel(0, s.W - s.p); break;
    case 65: MoveTo(b.L, b.B - s.W); Rel(0, s.W - s.p); Rel(s.W - s.p, 0); break;
    case 66: MoveTo(b.L, b.B - s.p); Rel(s.W - s.p, 0); Rel(0, s.p - s.W); break;
    default: break;
  }
  // clang-format on
}

// Two corners on one side, upper then lower, drawn by one node.
int CornerPair(CEqView* view, CEq* node, std::int32_t kind, int upper, int lower) {
  if (!Accept(view, node, kind)) return 0;
  Shape s(view, node);
  Corner(s, upper);
  Corner(s, lower);
  return 1;
}

// Three sides of the box, open towards the content: upwards for a bracket
// under it, downwards for one over it.
void OpenBox(const Shape& s, bool under) {
  const ShapeBox& b = s.b;
  const long open = under ? b.T : b.B - s.p, closed = under ? b.B - s.p : b.T;
  OpenPath({{b.L, open}, {b.L, closed}, {b.R - s.p, closed}, {b.R - s.p, open}});
}

int DrawOpenBox(CEqView* view, CEq* node, std::int32_t kind, bool under) {
  if (!Accept(view, node, kind)) return 0;
  Shape s(view, node);
  OpenBox(s, under);
  return 1;
}

// Tries three ways in order: ruled strokes if the spacing switch is exactly 1, one ready-made
// glyph if the node is marked for it, otherwise three glyph pieces fitted to the height.
void OpenBracket(CEqView* view, CEq* node, bool left) {
  if (!Accept(view, node, left ? 39 : 40)) return;
  CEqn& e = *view->m_Eqn;
  Shape s(view, node);
  const ShapeBox& b = s.b;
  if (e.eq_spacing(SpacingEntry::kRuledBracketsSwitch).m_Value == 1.0f) {
    // The ends slant over three quarters of the width, 6 for a width of 8. The pen's height is
    // half its width but at least 1: 8 gives 4 and 3 gives 1.
    const long w = b.t, h = w > 3 ? w / 2 : 1, q = (std::labs(s.W) * 3) / 4;
    PenSize(w, h);
    if (left)
      OpenPath({{b.R - w, b.T}, {b.L, b.T + q}, {b.L, b.B - h - q}, {b.R - w, b.B - h}});
    else
      OpenPath({{b.L, b.T}, {b.R - w, b.T + q}, {b.R - w, b.B - h - q}, {b.L, b.B - h}});
    return;
  }
  if (node->GetVariableInfo()->m_SingleGlyph) {
    DrawVariantGlyph(view, node, left ? "\\lopenbracket" : "\\ropenbracket", true);
    return;
  }
  auto row = [left](const char* leftRow, const char* rightRow) {
    return static_cast<int>(RowNamed(left ? leftRow : rightRow));
  };
  view->eq_draw_vertical_overlap2(node, row("\\openbracketlefttp", "\\openbracketrighttp"),
                                  row("\\openbracketleftex", "\\openbracketrightex"),
                                  row("\\openbracketleftbt", "\\openbracketrightbt"));
}

// Each step moves a across and a up or down, so the strokes lie at 45 degrees. From x 0 with a 4
// and right 20 the corners are at 4, 8, 12 and 16. The step must be positive: otherwise x would
// not advance and only kMaxSteps would end the loop.
void ZigZag(long x, long y, long dir, long a, long right) {
  MoveTo(x, y);
  for (int i = 0; i < kMaxSteps && x < right - a; ++i) {
    y += a * dir;
    x += a;
    LineTo(x, y);
    dir = -dir;
  }
}

// Scales an arrow outline to the node's font size, paints it as one or two filled heads, and joins
// each to a shaft and a horizontal bar along the opposite edge of the box. Kinds 83, 85 and 87
// point up, the others down; 83 and 84 have the head on the right, 85 and 86 on the left, 87 and
// 88 on both sides.
void SideArrow(CEqView* view, CEq* node, int kind) {
  if (!Accept(view, node, kind)) return;
  CEqn& e = *view->m_Eqn;
  GuardedDrawing guard(view, static_cast<unsigned>(node->m_Color));
  const ShapeBox b = BoxOf(node);
  const bool up = kind == 83 || kind == 85 || kind == 87;
  GLYPH g{};
  GLYPH_POINT points[kArrowPointCount] = {};
  g.m_Points = points;
  if (up)
    e.GetUpArrow(g);
  else
    e.GetDownArrow(g);
  // A stored glyph with fewer than the five points read below, or no units, draws nothing.
  if (!g.m_Points || g.m_Count < kArrowPointCount || g.m_Count > kArrowPointCount || g.m_Units == 0) return;
  const GLYPH_POINT* P = g.m_Points;
  const int n = g.m_Count;
  const std::int32_t size = std::clamp<std::int32_t>(node->m_Size, 0, kSizeCount - 1);
  const double fs = e.eq_get_view_size(e.eq_get_value(e.eq_get_size_unit(size), e.eq_get_size_full()));
  // Turns outline units into view units. The gap between the first and last outline points, scaled
  // by it, becomes the shaft's thickness t.
  const double s = fs / (static_cast<double>(g.m_Units) * e.eq_get_size_full());
  const double t = std::fabs(static_cast<double>(P[n - 1].x - P[0].x)) * s;
  const double gw = g.m_Length, gh = g.m_Height;
  auto Y = [&](double y) { return up ? b.T + y * s : b.B - gh * s + y * s; };
  auto head = [&](bool rightSide) {
    vorne::PolyHandle poly = Port().OpenPoly();
    PenSize(0, 0);
    for (int i = 0; i < n; ++i) {
      // The right head is not mirrored but aligned by its right edge. With an outline 500 wide, a
      // scale of 0.02 and R at 200, a point at 100 lands at 200 - 8 = 192.
      double x = rightSide ? b.R - (gw - P[i].x) * s : b.L + P[i].x * s;
      long px = RoundF(static_cast<float>(x)), py = RoundF(static_cast<float>(Y(P[i].y)));
      if (i == 0)
        MoveTo(px, py);
      else
        LineTo(px, py);
    }
    Port().ClosePoly();
    Port().PaintPoly(poly);
    // Each call of head opens its own polygon and has to free it, also when two are drawn.
    vorne::KillPoly(poly);
  };
  const bool rightSide = kind == 83 || kind == 84, both = kind == 87 || kind == 88;
  if (both) {
    head(true);
    head(false);
  } else {
    head(rightSide);
  }
  const long mx = (b.L + b.R) / 2;
  auto shaft = [&](bool onRight, long barEnd) {
    const double X2 = onRight ? b.R - (gw - P[2].x) * s : b.L + P[2].x * s;
    const bool thick = t >= 1;
    const long xs = thick || (kind == 85) ? Round(X2 - t / 2) : Round(X2);
    long y0 = up ? b.T + Round(2 * (P[0].y - P[2].y) * s / 3)
                 : static_cast<long>((b.B - gh * s) + Round(2 * (P[2].y - P[0].y) * s / 3) - (thick ? t - 1 : 0));
    if (thick) {
      PenSize(static_cast<long>(t), static_cast<long>(t));
    } else {
      // A shaft thinner than 1 keeps a pen of 1 and carries its thickness in the pen ratio, which
      // is set back to 1 at the end.
      SetPenRatio(t);
      PenSize(1, 1);
    }
    const long edge = up ? (thick ? b.B - static_cast<long>(t) : b.B - 1) : b.T;
    MoveTo(xs, y0);
    LineTo(xs, edge);
    LineTo(barEnd, edge);
  };
  if (!both) {
    const bool thick = t >= 1;
    shaft(rightSide, rightSide ? b.L : (thick ? b.R - static_cast<long>(t) : b.R - 1));
  } else {
    shaft(true, mx - 1);
    // The two bars overlap a little in the middle. At mx 50 and a thickness of 3 the right one
    // runs to 49 and the left one to 48, where its pen covers 48 to 50.
    shaft(false, t >= 1 ? mx - static_cast<long>(t) + 1 : mx + 1);
  }
  if (t < 1) SetPenRatio(1);
}

}  // namespace

int CEqView::eq_draw_variable_lopenbracket(CEq* node) {
  OpenBracket(this, node, true);
  return 1;
}
int CEqView::eq_draw_variable_ropenbracket(CEq* node) {
  OpenBracket(this, node, false);
  return 1;
}

int CEqView::eq_draw_variable_overtilde(CEq* node) {
  if (!Accept(this, node, 41)) return 0;
  // None of the helper's measures are read here; it is kept for its guard, marker and pen, which
  // hold until the return.
  Shape s(this, node);
  DrawVariantGlyph(this, node, "\\widetilde", true);
  return 1;
}

int CEqView::eq_draw_variable_overhat(CEq* node) {
  if (!Accept(this, node, 42)) return 0;
  Shape s(this, node);
  DrawVariantGlyph(this, node, "\\widevarhat", true);
  return 1;
}

// clang-format off
int CEqView::eq_draw_variable_ulcorner(CEq* node) { if (Accept(this, node, 63)) { Shape s(this, node); Corner(s, 63); }  return 1; }
int CEqView::eq_draw_variable_urcorner(CEq* node) { if (Accept(this, node, 64)) { Shape s(this, node); Corner(s, 64); }  return 1; }
int CEqView::eq_draw_variable_llcorner(CEq* node) { if (Accept(this, node, 65)) { Shape s(this, node); Corner(s, 65); }  return 1; }
int CEqView::eq_draw_variable_lrcorner(CEq* node) { if (Accept(this, node, 66)) { Shape s(this, node); Corner(s, 66); }  return 1; }
// clang-format on

int CEqView::eq_draw_variable_ullcorner(CEq* node) { return CornerPair(this, node, 67, 63, 65); }
int CEqView::eq_draw_variable_ulrcorner(CEq* node) { return CornerPair(this, node, 68, 64, 66); }

int CEqView::eq_draw_variable_underbbracket(CEq* node) {
  if (!Accept(this, node, 69)) return 0;
  Shape s(this, node);
  const ShapeBox& b = s.b;
  OpenBox(s, true);
  long h = Round(std::labs(s.H) * 0.5);
  // The second rule lies half the height above the bottom, 10 for a height of 20, but not less
  // than one unit plus the pen.
  if (h < s.one + s.p) h = s.one + s.p;
  OpenPath({{b.L, b.B - h}, {b.R - s.p, b.B - h}});
  return 1;
}

int CEqView::eq_draw_variable_overbbracket(CEq* node) {
  if (!Accept(this, node, 70)) return 0;
  Shape s(this, node);
  const ShapeBox& b = s.b;
  OpenBox(s, false);
  long h = static_cast<long>(Round(std::labs(s.H) - s.p) * 0.5);
  if (h < s.one) h = s.one;
  OpenPath({{b.L, b.T + h}, {b.R - s.p, b.T + h}});
  return 1;
}

namespace {
// The slanted open bracket, its ends towards the content: up for one under
// it, down for one over it.
int SlantedBracket(CEqView* view, CEq* node, std::int32_t kind, bool under) {
  if (!Accept(view, node, kind)) return 0;
  Shape s(view, node);
  const ShapeBox& b = s.b;
  // The slants run in by three quarters of the height, 6 for a height of 8. The pen is m wide
  // here, so the right edge subtracts m instead of p.
  const long q = (std::labs(s.H) * 3) / 4;
  const long open = under ? b.T : b.B - s.p, closed = under ? b.B - s.p : b.T;
  PenSize(s.m, s.p);
  OpenPath({{b.L, open}, {b.L + q, closed}, {b.R - s.m - q, closed}, {b.R - s.m, open}});
  return 1;
}

// Subtracting the pen's width centres the stroke and not just its path: from 0 to 20 with m 2 the
// apex is at 9.
long AngleApex(const Shape& s) { return Round((s.b.L + s.b.R - s.m) * 0.5); }

// The angle, its arms towards the content and its apex away from it.
int Angle(CEqView* view, CEq* node, std::int32_t kind, bool under) {
  if (!Accept(view, node, kind)) return 0;
  Shape s(view, node);
  const long open = under ? s.b.T : s.b.B - s.p, apex = under ? s.b.B - s.p : s.b.T;
  PenSize(s.m, s.p);
  OpenPath({{s.b.L, open}, {AngleApex(s), apex}, {s.b.R - s.m, open}});
  return 1;
}
}  // namespace

int CEqView::eq_draw_variable_underopenbracket(CEq* node) { return SlantedBracket(this, node, 71, true); }
int CEqView::eq_draw_variable_overopenbracket(CEq* node) { return SlantedBracket(this, node, 72, false); }
int CEqView::eq_draw_variable_underangle(CEq* node) { return Angle(this, node, 73, true); }
int CEqView::eq_draw_variable_overangle(CEq* node) { return Angle(this, node, 74, false); }

int CEqView::eq_draw_variable_undertriangle(CEq* node) {
  if (!Accept(this, node, 75)) return 0;
  Shape s(this, node);
  PenSize(s.m, s.p);
  OpenPath({{s.b.L, s.b.T}, {s.b.R - s.m, s.b.T}, {AngleApex(s), s.b.B - s.p}, {s.b.L, s.b.T}});
  return 1;
}

int CEqView::eq_draw_variable_overtriangle(CEq* node) {
  if (!Accept(this, node, 76)) return 0;
  Shape s(this, node);
  PenSize(s.m, s.p);
  OpenPath({{s.b.L, s.b.B - s.p}, {AngleApex(s), s.b.T}, {s.b.R - s.m, s.b.B - s.p}, {s.b.L, s.b.B - s.p}});
  return 1;
}

namespace {
void Arc(const Shape& s, bool under) {
  const short h = S16(s.H), w = S16(s.W);
  if (h == 0) return;  // an arc without height has no oval to take half of
  vorne::Rect r = QdRect(s.b.L, s.b.T, s.b.R, s.b.B);
  // Moving the rectangle by half its height puts the oval's middle on the box's edge towards the
  // content, so the half that is drawn falls inside. A box from 100 to 120 gives 90 to 110 for an
  // under arc, whose lower half runs from 100 to 110.
  const short dy = S16(under ? -(h / 2) : h / 2);
  r.top = S16(r.top + dy);
  r.bottom = S16(r.bottom + dy);
  // Boxes at least four times as wide as high get a deeper arc, by a twentieth of the width but at
  // most the height: 200 by 20 gives k 10, so 5 more above and 5 below.
  if (w / h >= 4) {
    const long k = static_cast<long>(std::min<double>(h, w * 0.25 * 0.2));
    r.top = S16(r.top - k / 2);
    r.bottom = S16(r.bottom + k / 2);
  }
  Port().FrameArc(r, under ? 90 : 270, 180);
}
}  // namespace

int CEqView::eq_draw_variable_underarc(CEq* node) {
  if (Accept(this, node, 77)) {
    Shape s(this, node);
    Arc(s, true);
  }
  return 1;
}
int CEqView::eq_draw_variable_overarc(CEq* node) {
  if (Accept(this, node, 78)) {
    Shape s(this, node);
    Arc(s, false);
  }
  return 1;
}

int CEqView::eq_draw_variable_oval(CEq* node) {
  if (!Accept(this, node, 79)) return 0;
  Shape s(this, node);
  Port().FrameOval(QdRect(s.b.L, s.b.T, s.b.R, s.b.B));
  return 1;
}

int CEqView::eq_draw_variable_rect(CEq* node) {
  if (!Accept(this, node, 80)) return 0;
  Shape s(this, node);
  const ShapeBox& b = s.b;
  OpenPath({{b.L, b.T}, {b.L, b.B - s.p}, {b.R - s.p, b.B - s.p}, {b.R - s.p, b.T}, {b.L, b.T}});
  return 1;
}

int CEqView::eq_draw_variable_dotted_line(CEq* node) {
  if (!Accept(this, node, 81)) return 0;
  Shape s(this, node);
  vorne::SavedTextState keep;
  CEqn& e = *m_Eqn;
  HCharInfo period;
  period.m_FontName = HString(e.m_EqFontTbl[kPeriodFontSlot]);
  period.m_Face = e.eq_get_font_face(node);
  const float size = e.eq_get_font_view_size(node);
  if (size > 0) period.m_PointSize = size;
  period.m_CharCode = static_cast<std::uint8_t>(kPeriod);
  period.get_char_info();
  const long d = std::labs(period.m_GlyphBox.right - period.m_GlyphBox.left);
  if (d <= 0) return 0;  // a period without ink cannot space the dots
  // The width is divided into cells as wide as a dot, used in turn for dot and gap. A width of 23
  // with d 4 gives 5 cells and 3 over, so start is 1 and the dots stand at 1, 9 and 17. An even
  // count leaves one cell spare, and that is halved into the margins too.
  const long n = s.W / d, r = s.W % d;
  const long start = (r + (n % 2 == 0 ? d : 0)) / 2;
  long x = s.b.L - period.m_LeftBearing + start;
  const long y = s.b.B - std::labs(period.m_GlyphBox.bottom - period.m_GlyphBox.top) / 2;
  HFontInfo font;
  font.m_FontName = period.m_FontName;
  font.m_Face = period.m_Face;
  font.m_PointSize = period.m_PointSize;
  font.set_font();
  for (int i = 0; i < kMaxSteps && x <= s.b.R - d; ++i, x += 2 * d) {
    MoveTo(x, y);
    Port().DrawChar(kPeriod);
  }
  return 1;
}

int CEqView::eq_draw_variable_squaredotted_line(CEq* node) {
  if (!Accept(this, node, 82)) return 0;
  Shape s(this, node);
  const unsigned long W = static_cast<unsigned long>(std::max<long>(s.W, 0)), p = static_cast<unsigned long>(s.p);
  const unsigned long n = W / p, r = W % p;
  const long start = static_cast<long>(n % 2 == 0 ? (p + r) / 2 : r / 2);
  // Mid-height is the default. Over-type templates move the dots to the bottom edge and under-type
  // ones to the top, the side towards the content.
  long y = (s.b.T + s.b.B) / 2;
  const CEq* parent = node->m_Parent;
  if (parent && parent->m_Type == EQ_TEMPLATE) {
    if (parent->m_SubType == EQTEMP_upper_horizontal || parent->m_SubType == EQTEMP_over) y = s.b.B - s.p;
    if (parent->m_SubType == EQTEMP_lower_horizontal || parent->m_SubType == EQTEMP_under) y = s.b.T;
  }
  long x = s.b.L + start;
  for (int i = 0; i < kMaxSteps && x <= s.b.R - s.p; ++i, x += 2 * s.p) OpenPath({{x, y}, {x, y}});
  return 1;
}

// clang-format off
int CEqView::eq_draw_variable_rup_arrow(CEq* node) { SideArrow(this, node, 83);  return 1; }
int CEqView::eq_draw_variable_rdown_arrow(CEq* node) { SideArrow(this, node, 84);  return 1; }
int CEqView::eq_draw_variable_lup_arrow(CEq* node) { SideArrow(this, node, 85);  return 1; }
int CEqView::eq_draw_variable_ldown_arrow(CEq* node) { SideArrow(this, node, 86);  return 1; }
int CEqView::eq_draw_variable_lrup_arrow(CEq* node) { SideArrow(this, node, 87);  return 1; }
int CEqView::eq_draw_variable_lrdown_arrow(CEq* node) { SideArrow(this, node, 88);  return 1; }
// clang-format on

int CEqView::eq_draw_variable_under_bracketline(CEq* node) { return DrawOpenBox(this, node, 89, true); }
int CEqView::eq_draw_variable_over_bracketline(CEq* node) { return DrawOpenBox(this, node, 90, false); }

namespace {
void Uprights(const Shape& s) {
  OpenPath({{s.b.L, s.b.T}, {s.b.L, s.b.B - s.p}});
  OpenPath({{s.b.R - s.p, s.b.T}, {s.b.R - s.p, s.b.B - s.p}});
}
void CrossRule(const Shape& s) {
  // Centres the rule with its pen: 0 to 21 with p 3 gives 9, covering 9 to 11.
  const long y = Round(((s.b.B - s.p) + s.b.T) * 0.5);
  OpenPath({{s.b.L, y}, {s.b.R - s.p, y}});
}
}  // namespace

int CEqView::eq_draw_variable_center_bracketline(CEq* node) {
  if (!Accept(this, node, 91)) return 0;
  Shape s(this, node);
  Uprights(s);
  CrossRule(s);
  return 1;
}

int CEqView::eq_draw_variable_center_bracketline_center(CEq* node) {
  if (!Accept(this, node, 92)) return 0;
  Shape s(this, node);
  Uprights(s);
  const long x = Round(((s.b.L - s.p) + s.b.R) * 0.5);
  OpenPath({{x, s.b.T}, {x, s.b.B - s.p}});
  CrossRule(s);
  return 1;
}

namespace {
// The wave line, starting on the side towards the content; the diamond line
// adds the mirrored wave below (or above) it.
int Waves(CEqView* view, CEq* node, std::int32_t kind, bool mirrored) {
  if (!Accept(view, node, kind)) return 0;
  Shape s(view, node);
  const long a = std::max(s.p, s.H / 2);
  if (a <= 0) return 0;
  // The part of the width that no whole step fills is split between the two ends: 50 with steps of
  // 6 leaves 2, so the wave starts 1 in.
  const long x = s.b.L + ((s.b.R - s.p - s.b.L) % a) / 2;
  const bool over = OverContent(node);
  ZigZag(x, over ? s.b.B - s.p : s.b.T, over ? -1 : 1, a, s.b.R);
  // The second wave starts one step further from the content and moves the opposite way, so the
  // two cross halfway through each step and enclose diamonds.
  if (mirrored) ZigZag(x, over ? s.b.B - s.p - a : s.b.T + a, over ? 1 : -1, a, s.b.R);
  return 1;
}
}  // namespace

int CEqView::eq_draw_variable_waveline(CEq* node) { return Waves(this, node, 93, false); }
int CEqView::eq_draw_variable_diamondline(CEq* node) { return Waves(this, node, 94, true); }
