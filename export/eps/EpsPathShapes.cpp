// Decorations written as plain path text: bracket shapes over and under,
// angles, triangles, arcs, the oval and rectangle, dotted, square-dotted,
// wave and diamond lines and the bracket lines.
#include "export/eps/EpsItems.h"
#include "export/eps/EpsQueries.h"
#include "export/eps/EpsStretchyWriters.h"
#include "export/eps/EpsText.h"
#include "foundation/HCharInfo.h"
#include "platform/core/PString.h"
#include "platform/fonts/FontRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace eps {

namespace {

// Template kinds above and below their operand, which turn the patterned lines.
bool AboveOperand(CEq* node) {
  // The root of a tree has no parent and counts as neither above nor below. Subtypes 3 and 46
  // count as above here, 4 and 45 as below, so a node can never be both.
  CEq* parent = node->m_Parent;
  return parent && parent->m_Type == EQ_TEMPLATE && (parent->m_SubType == 3 || parent->m_SubType == 46);
}
bool BelowOperand(CEq* node) {
  CEq* parent = node->m_Parent;
  return parent && parent->m_Type == EQ_TEMPLATE && (parent->m_SubType == 4 || parent->m_SubType == 45);
}

// The font-table entry whose period the dotted line shows.
constexpr short kDottedLineFontSlot = 3;
constexpr unsigned char kPeriod = '.';
// Arcs wider than this many heights are flattened a little ...
constexpr long kFlatArcRatio = 3;
// ... by a fifth of a quarter of their width, at most their height.
constexpr double kFlatteningPart = 0.25 * 0.2;

// Integer counterpart of the frame used by the line procedures; here the half thickness b loses
// its fraction, so a thickness of 5 gives 2.
struct Item {
  long L, T, R, B;
  long t;  // rule thickness
  long b;  // its half, toward zero
};

// The node must not be null; EachPathItem makes sure of it.
Item ItemOf(const EPSF& e) {
  const long t = e.node->m_RuleThickness;
  return Item{e.frame.left, e.frame.top, e.frame.right, e.frame.bottom, t, t / 2};
}

// Puts blanks between the values but none at either end, so callers add the blank before the
// operator that follows.
std::string Pts(std::initializer_list<double> values) {
  std::string text;
  for (double v : values) text += (text.empty() ? "" : " ") + Pt(v);
  return text;
}

// An item without a node ends the chain here, while a return inside a draw callback skips just
// that item.
template <typename Draw>
void EachPathItem(const EpsChain& chain, Draw draw) {
  for (const EPSF& e : chain) {
    if (!e.node) return;
    draw(ItemOf(e), e);
  }
}

// Height of the inner line of a double bracket, measured up from B: half the frame's height, but
// at least P. With B = 200 and P = 10, a height of 100 gives 150 and a height of 12 gives 190.
double G(const Item& i, double P) { return i.B - std::max(std::labs(i.B - i.T) * 0.5, P); }
// How far in the slanted ends of an open bracket reach: three quarters of the height, rounded
// down, plus b. A height of 41 with b = 2 gives 30 + 2 = 32.
double A(const Item& i) {
  return static_cast<double>((static_cast<unsigned long>(std::labs(i.B - i.T)) * 3) / 4 + i.b);
}
// The middle of the frame, with the half width rounded down: L = 10 and R = 31 give 20.
double M(const Item& i) { return i.L + static_cast<double>(static_cast<unsigned long>(std::labs(i.R - i.L)) / 2); }

// Reads eight values, the four corners of the outer bracket in drawing order. The closepath acts
// on the current subpath only, which is the inner line at g, so the outer bracket stays open.
std::string DoubleBracket(const Item& i, std::initializer_list<double> points, double g) {
  auto p = points.begin();
  return "newpath " + Pt(i.t) + " setlinewidth " + Pts({p[0], p[1]}) + " moveto " + Pts({p[2], p[3]}) + " lineto " +
         Pts({p[4], p[5]}) + " lineto " + Pts({p[6], p[7]}) + " lineto   " + Pts({i.L + double(i.b), g}) + " moveto " +
         Pts({i.R - double(i.b), g}) + " lineto closepath stroke" + kLineEnd;
}

// Takes x and y in pairs and needs at least one pair; an odd value at the end is ignored. There is
// no newpath, so the moveto adds to the current path, and earlier output must not leave an
// unpainted path behind.
std::string OpenPolyline(const Item& i, std::initializer_list<double> points) {
  auto p = points.begin();
  std::string text = Pt(i.t) + " setlinewidth " + Pts({p[0], p[1]}) + " moveto";
  for (size_t k = 2; k + 1 < points.size(); k += 2) text += " " + Pts({p[k], p[k + 1]}) + " lineto";
  return text + " stroke" + kLineEnd;
}

// The closepath draws the last side and joins it properly to the first, so callers do not repeat
// the starting point.
std::string ClosedPolyline(const Item& i, std::initializer_list<double> points) {
  auto p = points.begin();
  std::string text = "newpath " + Pt(i.t) + " setlinewidth " + Pts({p[0], p[1]}) + " moveto";
  for (size_t k = 2; k + 1 < points.size(); k += 2) text += " " + Pts({p[k], p[k + 1]}) + " lineto";
  return text + " closepath stroke" + kLineEnd;
}

// Draws all three shapes with BUZ0ellipse2; the kind decides the centre, the angles and whether
// the radii may grow.
void Arc(EpsContext& c, std::string& out, const EpsChain& chain, int kind) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    const unsigned long W = static_cast<unsigned long>(std::labs(i.R - i.L)),
                        H = static_cast<unsigned long>(std::labs(i.B - i.T));
    // Also guards the division W / H below.
    if (H == 0) return;  // no height to draw an arc in
    double f = 0;
    // W / H is an integer division, so the enlargement starts at four full heights: W = 399 with H
    // = 100 gives 3 and is left alone. W = 400 gives 4, then min(100, 20) = 20, halved to f = 10.
    if (kind != EQVAR_oval && W / H > kFlatArcRatio)
      f = static_cast<double>(static_cast<unsigned long>(std::trunc(std::min<double>(H, W * kFlatteningPart))) / 2);
    // For an arc with W = 400, H = 100 and t = 4 the radii become 200 - 1 + 10 = 209 and 50 - 1 +
    // 10 = 59.
    const double xr = W * 0.5 - i.t * 0.25 + (kind != EQVAR_oval ? f : 0);
    const double yr = H * 0.5 - i.t * 0.25 + (kind != EQVAR_oval ? f : 0);
    const double cx = i.L + W * 0.5;
    // The under arc is centred on the top edge and the over arc on the bottom edge, so that each
    // draws the half of the ellipse that lies inside the frame.
    const double cy = kind == EQVAR_underarc ? i.T : kind == EQVAR_overarc ? i.T + double(H) : i.T + H * 0.5;
    // PostScript's arc raises an end angle below the start by 360, so 179 to 1 runs on to 361 and
    // gives the other half. Both halves go one degree past the horizontal at each end.
    const char* angles = kind == EQVAR_underarc ? " -1 181" : kind == EQVAR_overarc ? " 179 1" : " 0 360";
    // BUZ0ellipse2 has no flag of its own; epsf_save_dict adds it when oval, among others, is set.
    c.used.oval = true;
    out += "newpath " + Pt(i.t) + " setlinewidth " + Pts({cx, cy, xr, yr}) + angles + " BUZ0ellipse2 stroke" + kLineEnd;
  });
}

// Positions of the patterned lines are kept in 16 bits, so they must lie between -32768 and 32767
// to come through unchanged.
std::int16_t S16(long v) { return static_cast<std::int16_t>(v); }

// One zigzag of step s from x, y; returns the last y.
long Zigzag(std::string& out, long t, long x, long y, int direction, long s, long R) {
  out += " " + Pt(t) + " setlinewidth " + Pts({double(x), double(y)}) + " moveto " + kLineEnd;
  // The step must be positive, or x would never reach the end. With x = 0, s = 10 and R = 35 the
  // vertices are at 10, 20 and 30, and the y returned is one step away from the start. If no step
  // fits, y comes back unchanged.
  while (x < R - s) {
    x = S16(x + s);
    y = S16(y + s * direction);
    out += Pts({double(x), double(y)}) + " lineto ";
    direction = -direction;
  }
  out += std::string(" stroke ") + kLineEnd;
  return y;
}

struct ZigzagStep {
  long s;      // step
  long start;  // first x
};

// The wave and diamond lines' step, and the start that centres their zigzags; none for a step of 0.
bool StepOf(const Item& i, ZigzagStep& step) {
  // Half the height, but no less than the rule thickness: a height of 30 with t = 4 gives 15.
  step.s = std::max<long>(i.t, S16((i.B - i.T) / 2));
  if (step.s <= 0) return false;
  // Shares what is left after whole steps between both ends, keeping room for the pen's thickness.
  // With L = 0, R = 104, t = 4 and s = 15 the remainder is 10 and the start is 5; the last vertex
  // falls on 95, which leaves 4 for the pen and 5 of margin.
  step.start = S16(i.L + ((i.R - i.t - i.L) % step.s) / 2);
  return true;
}

}  // namespace

// The legs hang from T to a bar inset by b from the bottom, and G places the second line above
// that bar.
void epsf_save_variable_underbbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  const double P = c.eqn.eq_get_view_size(1);
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    const double b = i.b;
    out += DoubleBracket(i, {i.L + b, double(i.T), i.L + b, i.B - b, i.R - b, i.B - b, i.R - b, double(i.T)}, G(i, P));
  });
}
void epsf_save_variable_overbbracket(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  const double P = c.eqn.eq_get_view_size(1);
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    const double b = i.b;
    out += DoubleBracket(i, {i.L + b, double(i.B), i.L + b, i.T + b, i.R - b, i.T + b, i.R - b, double(i.B)}, G(i, P));
  });
}
// The ends slant from b to a, measured inwards from each side, so their slope follows from the
// height of the frame and not from its width.
void epsf_save_variable_underopenbracket(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    const double b = i.b, a = A(i);
    out += OpenPolyline(i, {i.L + b, double(i.T), i.L + a, i.B - b, i.R - a, i.B - b, i.R - b, double(i.T)});
  });
}
void epsf_save_variable_overopenbracket(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    const double b = i.b, a = A(i);
    out += OpenPolyline(i, {i.L + b, double(i.B), i.L + a, i.T + b, i.R - a, i.T + b, i.R - b, double(i.B)});
  });
}
// Left open at the wide end; the triangles use the same three points and close them.
void epsf_save_variable_underangle(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    out += OpenPolyline(i, {double(i.L), double(i.T), M(i), double(i.B), double(i.R), double(i.T)});
  });
}
void epsf_save_variable_overangle(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    out += OpenPolyline(i, {double(i.L), double(i.B), M(i), double(i.T), double(i.R), double(i.B)});
  });
}
void epsf_save_variable_undertriangle(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    out += ClosedPolyline(i, {double(i.L), double(i.T), M(i), double(i.B), double(i.R), double(i.T)});
  });
}
void epsf_save_variable_overtriangle(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    out += ClosedPolyline(i, {double(i.L), double(i.B), M(i), double(i.T), double(i.R), double(i.B)});
  });
}
void epsf_save_variable_underarc(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  Arc(c, out, chain, EQVAR_underarc);
}
void epsf_save_variable_overarc(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  Arc(c, out, chain, EQVAR_overarc);
}
void epsf_save_variable_oval(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  Arc(c, out, chain, EQVAR_oval);
}
// All corners are inset by b, so for an even thickness the outer edge of the outline lies on the
// frame.
void epsf_save_variable_rect(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    const double b = i.b;
    out += ClosedPolyline(i, {i.L + b, i.T + b, i.L + b, i.B - b, i.R - b, i.B - b, i.R - b, i.T + b});
  });
}
void epsf_save_variable_under_bracketline(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    const double b = i.b;
    out += OpenPolyline(i, {i.L + b, double(i.T), i.L + b, i.B - b, i.R - b, i.B - b, i.R - b, double(i.T)});
  });
}
void epsf_save_variable_over_bracketline(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    const double b = i.b;
    out += OpenPolyline(i, {i.L + b, double(i.B), i.L + b, i.T + b, i.R - b, i.T + b, i.R - b, double(i.B)});
  });
}

namespace {

// Three separate subpaths: the left upright, the right upright and the crossbar. It ends without a
// stroke so that the caller can add more to the same path. C is an integer division before it
// becomes a double: T = 10 and B = 21 give 15.
std::string CentreBracketLine(const Item& i) {
  const double b = i.b, C = (i.T + i.B) / 2;
  return Pt(i.t) + " setlinewidth " + Pts({i.L + b, double(i.T)}) + " moveto " + Pts({i.L + b, double(i.B)}) +
         " lineto " + Pts({i.R - b, double(i.T)}) + " moveto " + Pts({i.R - b, double(i.B)}) + " lineto " +
         Pts({i.L + b, C}) + " moveto " + Pts({i.R - b, C}) + " lineto";
}

}  // namespace

void epsf_save_variable_center_bracketline(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) { out += CentreBracketLine(i) + " stroke" + kLineEnd; });
}
void epsf_save_variable_center_bracketline_center(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF&) {
    // Adds a third upright at the middle, rounded to a whole unit, before the one stroke that
    // paints the whole path.
    const double D = (i.L + i.R) / 2;
    out += CentreBracketLine(i) + " " + Pts({D, double(i.T)}) + " moveto " + Pts({D, double(i.B)}) + " lineto stroke" +
           kLineEnd;
  });
}

void epsf_save_variable_dotted_line(EpsContext& c, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF& e) {
    CEq* node = e.node;
    const unsigned char* fontName = DefaultEqFontTbl_plug_in(&c.eqn, kDottedLineFontSlot);
    // Without a font name there is nothing to show, and only this item is skipped.
    if (!fontName) return;
    const std::string name = vorne::PStringToString(fontName);
    const std::int16_t family = vorne::FontRegistry::Instance().FamilyFromName(name);
    // Only the bold bit of the face is kept, so other styles of the node do not reach the dots.
    const std::int16_t face = static_cast<std::int16_t>(eq_get_font_face_plug_in(&c.eqn, node) & kFaceBoldBit);
    const auto size = static_cast<std::int16_t>(std::lround(eq_get_font_size_plug_in(&c.eqn, node)));
    // Changes the node itself, and the change outlasts this export.
    node->m_Flags &= ~EQF_FULLNAME;
    out += Pt(size) + " /" + NameText(PrinterFontFor(c, name, face).name) + " BUZ0sf" + kLineEnd;
    HCharInfo period;
    // Measured with the family, face and size of the selection line above, because the spacing
    // below depends on the width of the dot.
    period.get_char_info(family, face, size, static_cast<char>(kPeriod));
    const long d = std::labs(period.m_GlyphBox.right - period.m_GlyphBox.left);
    if (d <= 0) return;  // a dot of no width would never advance
    const long g = std::labs(period.m_GlyphBox.bottom - period.m_GlyphBox.top);
    // n is how many dots would fit side by side and r what is left over. Dots and equal gaps
    // alternate, so an even n leaves one dot's width spare, which is shared between the ends along
    // with r. A width of 100 with d = 8 gives n = 12, r = 4 and a start of 6; the last dot covers
    // 86 to 94, leaving 6 again.
    const long n = (i.R - i.L) / d, r = (i.R - i.L) % d;
    // Taking off the left bearing puts the ink of the dot, not its origin, at the computed place.
    long x = S16(i.L - period.m_LeftBearing + ((n % 2 == 0 ? d : 0) + r) / 2);
    const long y = S16(i.B - static_cast<long>(static_cast<unsigned long>(g) / 2));
    for (; x <= i.R - d; x = S16(x + 2 * d)) epsf_save_octal(c, out, kPeriod, x, y, false);
  });
}

void epsf_save_variable_squaredotted_line(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF& e) {
    const long t = i.t;
    if (t <= 0) return;  // dashes of no length would never advance
    long y = (i.T + i.B) / 2;
    // Above an operand the dashes move down so that their lower edge lies on B, next to the
    // operand; below one, their upper edge lies on T. Otherwise they stay in the middle of the
    // frame.
    if (AboveOperand(e.node)) y = i.B - t / 2;
    if (BelowOperand(e.node)) y = i.T + t / 2;
    // Centred as the dotted line is, with the thickness as the unit, which makes the dashes
    // square: a width of 50 with t = 4 gives n = 12, r = 2, a first dash from 3 to 7 and a last
    // one from 43 to 47.
    const long n = (i.R - i.L) / t, r = (i.R - i.L) % t;
    long x = S16(i.L + ((n % 2 == 0 ? t : 0) + r) / 2);
    // When not even one dash fits, nothing is written, not even the line width.
    if (x > i.R - t) return;
    out += " " + Pt(t) + " setlinewidth ";
    for (; x <= i.R - t; x = S16(x + 2 * t))
      out += " " + Pts({double(x), double(y)}) + " moveto " + Pts({double(x + t), double(y)}) + " lineto";
    out += std::string(" stroke") + kLineEnd;
  });
}

void epsf_save_variable_wave_line(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF& e) {
    ZigzagStep step;
    if (!StepOf(i, step)) return;
    const bool above = AboveOperand(e.node);
    // Above an operand the wave starts near the bottom and first goes up; otherwise it starts at
    // the top and first goes down.
    Zigzag(out, i.t, step.start, above ? i.B - i.t : i.T, above ? -1 : 1, step.s, i.R);
  });
}

void epsf_save_variable_diamond_line(EpsContext&, std::string& out, const EpsChain& chain, bool) {
  EachPathItem(chain, [&](const Item& i, const EPSF& e) {
    ZigzagStep step;
    if (!StepOf(i, step)) return;
    const bool above = AboveOperand(e.node), below = BelowOperand(e.node);
    const int firstDirection = above ? -1 : 1;
    const long lastY = Zigzag(out, i.t, step.start, above ? i.B - i.t : i.T, firstDirection, step.s, i.R);
    // Without a template above or below, the second zigzag goes on from where the first ended.
    long y = lastY;
    int direction = 0;
    if (above) {
      // The second zigzag starts one step away from the first and turns the other way. With B - t
      // = 100 and s = 10 the first goes 100, 90, 100 and the second 90, 100, 90, so they cross
      // between the vertices and enclose diamonds.
      y = i.B - i.t - step.s;
      direction = 1;
    } else if (below) {
      y = i.T + step.s;
      direction = -1;
    } else {
      // Zigzag returns no direction, so its steps are counted again with the same start and bound;
      // keep the two loops alike. After an even number the next turn has the first direction,
      // after an odd number the opposite one.
      long steps = 0;
      for (long x = step.start; x < i.R - step.s; x += step.s) ++steps;
      direction = steps % 2 == 0 ? firstDirection : -firstDirection;
    }
    Zigzag(out, i.t, step.start, y, direction, step.s, i.R);
  });
}

}  // namespace eps
