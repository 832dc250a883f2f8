// The outline of a framed box in each of its 37 styles.
#include "export/eps/EpsQueries.h"
#include "export/eps/EpsStretchyWriters.h"
#include "export/eps/EpsText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace eps {

namespace {

constexpr int kLastFrameStyle = 36;
// Angles of the regular shapes, in radians.
constexpr double kQuarterTurnBack = -1.5707963267949;
constexpr double kStep72 = 1.2566370614359201;
constexpr double kStep60 = 1.0471975511966;
constexpr double kOctagonStart = 0.392699081698725;
constexpr double kStep45 = 0.78539816339745;
constexpr double kStarInnerStart = 7.8539816339745006;
constexpr double kCos72 = 0.3090169943749481;
constexpr double kSin11_25 = 0.1950903220161287;
// The line breaks of the long outlines are followed by this many blanks.
constexpr int kContinuationIndent = 24;

struct V {
  double x, y;  // layout units, or points for the regular shapes
};

std::string FrameVertexText(const V& v) { return Pt(v.x) + " " + Pt(v.y); }
std::string PointsText(const V& v) { return Fixed(v.x, 3) + " " + Fixed(v.y, 3); }
std::string Break() { return std::string(" ") + kLineEnd + std::string(kContinuationIndent, ' '); }

std::string PathHead(double t, const std::string& first) {
  return "newpath " + Pt(t) + " setlinewidth " + first + " moveto";
}

std::string Polygon(double t, const std::vector<V>& v) {
  std::string text = PathHead(t, FrameVertexText(v[0]));
  for (size_t i = 1; i < v.size(); ++i) text += " " + FrameVertexText(v[i]) + " lineto";
  return text + "  closepath stroke" + kLineEnd;
}

std::string Notched(double t, const std::vector<V>& v) {
  std::string text = PathHead(t, FrameVertexText(v[0]));
  for (size_t i = 1; i < v.size(); ++i)
    text += (i == 6 ? Break() : std::string(" ")) + FrameVertexText(v[i]) + " lineto";
  return text + "  closepath stroke" + kLineEnd;
}

std::string TwoStep(double t, const std::vector<V>& v) {
  std::string text = PathHead(t, FrameVertexText(v[0]));
  for (size_t i = 1; i < v.size(); ++i) {
    text += (i == 15 ? std::string() : std::string(" ")) + FrameVertexText(v[i]) + " lineto";
    if (i == 4 || i == 9 || i == 14) text += std::string(" ") + kLineEnd;
  }
  return text + " closepath stroke" + kLineEnd;
}

std::string Looped(double t, const std::vector<V>& v) {
  std::string text = PathHead(t, FrameVertexText(v[0]));
  for (size_t i = 1; i < v.size(); ++i) {
    const bool broken = i == 3 || i == 10 || i == 17 || i == 25;
    text += (broken ? Break() : (i == 21 ? std::string() : std::string(" "))) + FrameVertexText(v[i]) + " lineto";
    if (i == 6 || i == 13 || i == 20) text += std::string(" ") + kLineEnd;
  }
  return text + " closepath stroke" + kLineEnd;
}

std::vector<V> Around(double x0, double y0, double r, double start, double step, int count) {
  std::vector<V> v;
  double angle = start;
  for (int i = 0; i < count; ++i) {
    angle += step;
    v.push_back({static_cast<float>(x0 + r * std::cos(angle)), static_cast<float>(y0 + r * std::sin(angle))});
  }
  return v;
}

std::string RegularPolygon(double t, const std::vector<V>& v, bool star) {
  std::string text = "newpath " + Pt(t) + " setlinewidth " + PointsText(v[0]) + " moveto";
  for (size_t i = 1; i < v.size(); ++i) text += (star && i == 5 ? "  " : " ") + PointsText(v[i]) + " lineto";
  return text + (star ? std::string("  closepath stroke ") : std::string("  closepath stroke")) + kLineEnd;
}

void Rule(EpsContext& c, std::string& out, double x1, double y1, double x2, double y2) {
  out += Pt(x1) + " " + Pt(y1) + " " + Pt(x2) + " " + Pt(y2) + " BUZ0line" + kLineEnd;
  c.used.line = true;
}

void Frame(EpsContext& c, std::string& out, const EPSF& item) {
  CEq* node = item.node;
  const double t = node->m_RuleThickness;
  if (t == 0) return;
  const int style = node->GetVariableInfo()->m_BoxStyle;
  const double L = item.frame.left, T = item.frame.top, R = item.frame.right, B = item.frame.bottom;
  const double h = t / 2, W = std::fabs(R - L), H = std::fabs(B - T);
  const double cx = (item.frame.left + item.frame.right) / 2, cy = (item.frame.top + item.frame.bottom) / 2;
  CEqn& eqn = c.eqn;
  const double S = eqn.eq_get_view_size(eq_get_size_base_plug_in(&eqn, node));
  const double onePoint = eqn.eq_get_view_size(1);
  const double Kx = std::min<double>(
      std::max<double>(get_spacetbl_plug_in(&eqn, node, SpacingEntry::kFrameCornerWidth), onePoint), W / 2);
  const double Ky = std::min<double>(
      std::max<double>(get_spacetbl_plug_in(&eqn, node, SpacingEntry::kFrameCornerHeight), onePoint), H / 2);
  const double slant = S > 0 ? std::min(Kx * H / S, W / 2 - t) : W / 2 - t;
  const double a = std::round(Kx / 2), b = std::round(Ky / 2);
  const double l = L + h, r = R - h, tp = T + h, bt = B - h;

  if (style == 1 || style == 3 || style == 6) Rule(c, out, L, T, L + t, B);
  if (style == 1 || style == 2 || style == 5) Rule(c, out, L, T, R, T + t);
  if (style == 2 || style == 4 || style == 6) Rule(c, out, R - t, T, R, B);
  if (style == 3 || style == 4 || style == 5) Rule(c, out, L, B - t, R, B);
  if ((style >= 1 && style <= 6) || style < 0 || style > kLastFrameStyle) return;
  // The stroked outlines' corners and points reach past the frame by their
  // miter joins: up to a rule's width at the sharpest points drawn.
  c.ink.Add(L - t, T - t, R + t, B + t);

  auto oval = [&] {
    c.used.oval = true;
    out += Pt(t) + " " + Pt(L + W / 2) + " " + Pt(T + H / 2) + " " + Pt(W / 2 - t / 4) + " " + Pt(H / 2 - t / 4) +
           " 0 360 BUZ0oval" + kLineEnd;
  };
  auto rounded = [&](double rx, double ry, bool inward) {
    (inward ? c.used.rRrect : c.used.rrect) = true;
    out += Pt(t) + " " + Pt(L) + " " + Pt(T) + " " + Pt(W - h) + " " + Pt(H - h) + " " + Pt(rx) + " " + Pt(ry) + "  " +
           (inward ? "BUZ0rRrect" : "BUZ0rrect") + kLineEnd;
  };
  const double X = cx / kUnitsPerPoint, Y = cy / kUnitsPerPoint;
  const double hh = (B - T) / 64, e = h / kUnitsPerPoint;
  // clang-format off
  switch (style) {
    case 0:
      out += Pt(t) + " setlinewidth " + Pt(l) + " " + Pt(tp) + " " + Pt(W - t) + " " + Pt(H - t) + " rectstroke" + kLineEnd;
      break;
    case 7:
      out += "newpath " + Pt(t) + " setlinewidth " + Pt(L + W / 2) + " " + Pt(T + W / 2) + " " + Pt(W / 2 - t / 4) +
             " 0 360 arc closepath stroke" + kLineEnd;
      break;
    case 8: oval(); break;
    case 9:
      if (W > H) {
        rounded(H / 2 - t / 4, H / 2 - t / 4, false);
      } else {
        oval();
      }
      break;
    case 10: rounded(Kx, Ky, false); break;
    case 11: rounded(Kx, Ky, true); break;
    case 12:
      out += Polygon(t, {{l + Kx, tp}, {r - Kx, tp}, {r, tp + Ky}, {r, bt - Ky}, {r - Kx, bt}, {l + Kx, bt}, {l, bt - Ky},
                         {l, tp + Ky}});
      break;
    case 13:
      out += Notched(t, {{l + Kx, tp}, {r - Kx, tp}, {r - Kx, tp + Ky}, {r, tp + Ky}, {r, bt - Ky}, {r - Kx, bt - Ky},
                         {r - Kx, bt}, {l + Kx, bt}, {l + Kx, bt - Ky}, {l, bt - Ky}, {l, tp + Ky}, {l + Kx, tp + Ky}});
      break;
    case 14:
      out += TwoStep(t, {{l + 2 * a, tp}, {r - 2 * a, tp}, {r - 2 * a, tp + b}, {r - a, tp + b}, {r - a, tp + 2 * b},
                         {r, tp + 2 * b}, {r, bt - 2 * b}, {r - a, bt - 2 * b}, {r - a, bt - b}, {r - 2 * a, bt - b},
                         {r - 2 * a, bt}, {l + 2 * a, bt}, {l + 2 * a, bt - b}, {l + a, bt - b}, {l + a, bt - 2 * b},
                         {l, bt - 2 * b}, {l, tp + 2 * b}, {l + a, tp + 2 * b}, {l + a, tp + b}, {l + 2 * a, tp + b}});
      break;
    case 15:
      out += Looped(t, {{l + 2 * a, tp}, {r - 2 * a, tp}, {r - 2 * a, tp + b}, {r, tp + b}, {r, tp}, {r - a, tp},
                        {r - a, tp + 2 * b}, {r, tp + 2 * b}, {r, bt - 2 * b}, {r - a, bt - 2 * b}, {r - a, bt}, {r, bt},
                        {r, bt - b}, {r - 2 * a, bt - b}, {r - 2 * a, bt}, {l + 2 * a, bt}, {l + 2 * a, bt - b},
                        {l, bt - b}, {l, bt}, {l + a, bt}, {l + a, bt - 2 * b}, {l, bt - 2 * b}, {l, tp + 2 * b},
                        {l + a, tp + 2 * b}, {l + a, tp}, {l, tp}, {l, tp + b}, {l + 2 * a, tp + b}});
      break;
    case 16: case 18: out += Polygon(t, {{cx, tp}, {r, bt}, {l, bt}}); break;
    case 17: out += Polygon(t, {{l, tp}, {r, cy}, {l, bt}}); break;
    case 19: out += Polygon(t, {{l, tp}, {r, bt}, {l, bt}}); break;
    case 20: case 22: out += Polygon(t, {{r, tp}, {cx, bt}, {l, tp}}); break;
    case 21: out += Polygon(t, {{r, tp}, {l, cy}, {r, bt}}); break;
    case 23: out += Polygon(t, {{r, tp}, {l, bt}, {r, bt}}); break;
    case 24: out += Polygon(t, {{cx, tp}, {l, cy}, {cx, bt}, {r, cy}}); break;
    case 25: out += Polygon(t, {{l + slant, tp}, {r, tp}, {r - slant, bt}, {l, bt}}); break;
    case 26: out += Polygon(t, {{l + slant, tp}, {r - slant, tp}, {r, bt}, {l, bt}}); break;
    case 27: out += Polygon(t, {{l, tp}, {r - slant, tp}, {r, bt}, {l + slant, bt}}); break;
    case 28: out += Polygon(t, {{l, tp}, {r, tp}, {r - slant, bt}, {l + slant, bt}}); break;
    case 29: {
      const double d = hh * kCos72 * kCos72;
      out += RegularPolygon(t, Around(X, Y + d, hh + d - e, kQuarterTurnBack, kStep72, 5), false);
      break;
    }
    case 30: out += RegularPolygon(t, Around(X, Y, hh - e, kQuarterTurnBack, kStep60, 6), false); break;
    case 31: out += Polygon(t, {{l + slant, tp}, {r - slant, tp}, {r, cy}, {r - slant, bt}, {l + slant, bt}, {l, cy}}); break;
    case 32: out += Polygon(t, {{l, tp}, {r - slant, tp}, {r, cy}, {r - slant, bt}, {l, bt}, {l + slant, cy}}); break;
    case 33: out += Polygon(t, {{l, tp}, {r, tp}, {r - slant, cy}, {r, bt}, {l, bt}, {l + slant, cy}}); break;
    case 34: out += Polygon(t, {{l + slant, tp}, {r, tp}, {r - slant, cy}, {r, bt}, {l + slant, bt}, {l, cy}}); break;
    case 35: {
      std::vector<V> v = Around(X, Y, hh + 2 * hh * kSin11_25 * kSin11_25 - e, kOctagonStart, kStep45, 8);
      const double er = std::max(0.0, std::trunc(R / kUnitsPerPoint - v[6].x));
      const double el = std::max(0.0, std::trunc(v[2].x - L / kUnitsPerPoint));
      for (int i : {0, 5, 6, 7}) v[static_cast<size_t>(i)].x += er;
      for (int i : {1, 2, 3, 4}) v[static_cast<size_t>(i)].x -= el;
      v.push_back(v[0]);
      out += RegularPolygon(t, v, false);
      break;
    }
    case 36: {
      const double d = hh * kCos72 * kCos72;
      const std::vector<V> o = Around(X, Y + d, hh + d - e, kQuarterTurnBack, kStep72, 5);
      const double g = (o[1].y - o[0].y) / 2;
      std::vector<V> in = Around(X, Y + d, g * (2 * kCos72 * kCos72 + 0.5), kStarInnerStart, kStep72, 5);
      in[1].y = o[0].y;
      in[2].y = o[0].y;
      out += RegularPolygon(t, {o[0], in[3], o[1], in[4], o[2], in[0], o[3], in[1], o[4], in[2], o[0]}, true);
      break;
    }
    default: break;
  }
  // clang-format on
}

}  // namespace

void epsf_save_variable_frame(EpsContext& context, std::string& out, const EpsChain& chain, bool) {
  context.used.line = true;
  for (const EPSF& item : chain) {
    if (!item.node) return;
    Frame(context, out, item);
  }
}

}  // namespace eps
