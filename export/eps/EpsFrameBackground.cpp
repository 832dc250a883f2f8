#include "export/eps/EpsFrameBackground.h"

#include "export/eps/EpsColours.h"
#include "export/eps/EpsItems.h"
#include "export/eps/EpsQueries.h"
#include "export/eps/EpsText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace eps {

namespace {

constexpr int kLastBackgroundFrameStyle = 36;
constexpr double kPi = 3.14159265358979323846;

struct Vertex {
  double x, y;  // internal units
};

std::string VertexText(const Vertex& v) { return Pt(v.x) + " " + Pt(v.y); }

// The frame's geometry in internal units.
struct FrameShape {
  double X0, X1, Y0, Y1, w, h, midY;
  double lw, W;           // line width and its half
  double x0, x1, y0, y1;  // inset by half the line width
  double rx, ry;          // corner radii
  double slant;
  double itemBottom;
};

std::string FilledPolygon(const std::vector<Vertex>& v) {
  std::string text = "newpath 0 setlinewidth " + VertexText(v[0]) + " moveto";
  for (size_t i = 1; i < v.size(); ++i) text += " " + VertexText(v[i]) + " lineto";
  return text + "  closepath fill" + kLineEnd;
}

// Eight vertices, with the extra blank before the seventh.
std::string Octagon(const std::vector<Vertex>& v) {
  std::string text = "newpath 0 setlinewidth " + VertexText(v[0]) + " moveto";
  for (size_t i = 1; i < 8; ++i) text += (i == 6 ? "  " : " ") + VertexText(v[i]) + " lineto";
  return text + " closepath fill" + kLineEnd;
}

// Eleven vertices, with the extra blank before the sixth.
std::string Star(const std::vector<Vertex>& v) {
  std::string text = "newpath 0 setlinewidth " + VertexText(v[0]) + " moveto";
  for (size_t i = 1; i < 11; ++i) text += (i == 5 ? "  " : " ") + VertexText(v[i]) + " lineto";
  return text + "  closepath fill" + kLineEnd;
}

std::string FilledNotched(const std::vector<Vertex>& v) {
  std::string text = "newpath  0 setlinewidth " + VertexText(v[0]) + " moveto";
  for (size_t i = 1; i < 12; ++i) text += " " + VertexText(v[i]) + " lineto";
  return text + "  closepath fill" + kLineEnd;
}

// Twenty vertices in four lines of five.
std::string FilledTwoStep(const std::vector<Vertex>& v) {
  std::string text = "newpath 0 setlinewidth " + VertexText(v[0]) + " moveto";
  for (size_t i = 1; i < 5; ++i) text += " " + VertexText(v[i]) + " lineto";
  text += std::string(" ") + kLineEnd;
  for (size_t i = 5; i < 10; ++i) text += " " + VertexText(v[i]) + " lineto";
  text += std::string(" ") + kLineEnd;
  for (size_t i = 10; i < 15; ++i) text += (i == 12 ? "  " : " ") + VertexText(v[i]) + " lineto";
  text += std::string(" ") + kLineEnd;
  for (size_t i = 15; i < 20; ++i) text += (i == 15 ? "" : " ") + VertexText(v[i]) + " lineto";
  return text + " closepath fill" + kLineEnd;
}

// Twenty-eight vertices in four lines of seven.
std::string FilledLooped(const std::vector<Vertex>& v) {
  std::string text = "newpath 0 setlinewidth " + VertexText(v[0]) + " moveto";
  for (size_t i = 1; i < 28; ++i) {
    text += " " + VertexText(v[i]) + " lineto";
    if (i == 6 || i == 13 || i == 20) text += std::string(" ") + kLineEnd;
  }
  return text + " closepath fill" + kLineEnd;
}

std::vector<Vertex> Regular(double cx, double cy, double r, double start, int count) {
  std::vector<float> xy(2 * static_cast<size_t>(count));
  PlotPolygon(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r), start, count, xy.data());
  std::vector<Vertex> v;
  for (int i = 0; i < count; ++i) v.push_back({xy[2 * i], xy[2 * i + 1]});
  return v;
}

std::string Shape(EpsContext& context, int style, const FrameShape& g) {
  const double x0 = g.x0, x1 = g.x1, y0 = g.y0, y1 = g.y1, rx = g.rx, ry = g.ry, s = g.slant, midY = g.midY;
  const double c72 = std::cos(72 * kPi / 180);
  auto ovalFill = [&](bool withLineWidth) {
    context.used.ovalfill = true;
    return std::string(withLineWidth ? "0 setlinewidth " : "") + Pt(g.X0 + g.w / 2) + " " + Pt(midY) + " " +
           Pt(g.w / 2 - g.lw / 4) + " " + Pt(g.h / 2 - g.lw / 4) + " 0 360 BUZ0ovalfill" + kLineEnd;
  };
  auto roundedFill = [&](double cornerX, double cornerY, bool inward) {
    (inward ? context.used.rRrectfill : context.used.rrectfill) = true;
    return Pt(g.X0) + " " + Pt(g.Y0) + " " + Pt(g.w - g.W) + " " + Pt(g.h - g.W) + " " + Pt(cornerX) + " " +
           Pt(cornerY) + "  " + (inward ? "BUZ0rRrectfill" : "BUZ0rrectfill") + kLineEnd;
  };
  // clang-format off
  switch (style) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
      context.used.line = true;
      return Pt(g.X0) + " " + Pt(g.Y0) + " " + Pt(g.X1) + " " + Pt(g.Y1) + " BUZ0line" + kLineEnd;
    case 7:
      return "newpath 0 setlinewidth " + Pt(g.X0 + g.w / 2) + " " + Pt(g.Y0 + g.w / 2) + " " + Pt(g.w / 2 - g.lw / 4) +
             " 0 360 arc closepath fill" + kLineEnd;
    case 8: return ovalFill(true);
    case 9:
      if (g.h >= g.w) return ovalFill(false);
      return roundedFill(g.h / 2 - g.lw / 4, g.h / 2 - g.lw / 4, false);
    case 10: return roundedFill(rx, ry, false);
    case 11: return roundedFill(rx, ry, true);
    case 12:
      return Octagon({{x0 + rx, y0}, {x1 - rx, y0}, {x1, y0 + ry}, {x1, y1 - ry}, {x1 - rx, y1}, {x0 + rx, y1},
                      {x0, y1 - ry}, {x0, y0 + ry}});
    case 13:
      return FilledNotched({{x0 + rx, y0}, {x1 - rx, y0}, {x1 - rx, y0 + ry}, {x1, y0 + ry}, {x1, y1 - ry}, {x1 - rx, y1 - ry},
                      {x1 - rx, y1}, {x0 + rx, y1}, {x0 + rx, y1 - ry}, {x0, y1 - ry}, {x0, y0 + ry}, {x0 + rx, y0 + ry}});
    case 14: {
      const double a = std::round(ry / 2), m = std::round(rx / 2);
      return FilledTwoStep({{x0 + 2 * m, y0}, {x1 - 2 * m, y0}, {x1 - 2 * m, y0 + a}, {x1 - m, y0 + a}, {x1 - m, y0 + 2 * a},
                      {x1, y0 + 2 * a}, {x1, y1 - 2 * a}, {x1 - m, y1 - 2 * a}, {x1 - m, y1 - a}, {x1 - 2 * m, y1 - a},
                      {x1 - 2 * m, y1}, {x0 + 2 * m, y1}, {x0 + 2 * m, y1 - a}, {x0 + m, y1 - a}, {x0 + m, y1 - 2 * a},
                      {x0, y1 - 2 * a}, {x0, y0 + 2 * a}, {x0 + m, y0 + 2 * a}, {x0 + m, y0 + a}, {x0 + 2 * m, y0 + a}});
    }
    case 15: {
      const double a = std::round(ry / 2), m = std::round(rx / 2), Bi = g.itemBottom;
      return FilledLooped({{x0 + 2 * m, y0}, {x1 - 2 * m, y0}, {x1 - 2 * m, y0 + a}, {x1, y0 + a}, {x1, y0}, {x1 - m, y0},
                     {x1 - m, y0 + 2 * a}, {x1, y0 + 2 * a}, {x1, Bi - g.W - 2 * a}, {x1 - m, Bi - g.W - 2 * a},
                     {x1 - m, y1}, {x1, y1}, {x1, y1 - a}, {x1 - 2 * m, y1 - a}, {x1 - 2 * m, y1}, {x0 + 2 * m, y1},
                     {x0 + 2 * m, y1 - a}, {x0, y1 - a}, {x0, y1}, {x0 + m, y1}, {x0 + m, y1 - 2 * a}, {x0, y1 - 2 * a},
                     {x0, y0 + 2 * a}, {x0 + m, y0 + 2 * a}, {x0 + m, y0}, {x0, y0}, {x0, y0 + a}, {x0 + 2 * m, y0 + a}});
    }
    case 16: case 18: return FilledPolygon({{g.X0 + g.w / 2, y0}, {x1, y1}, {x0, y1}});
    case 17: return FilledPolygon({{x0, y0}, {x1, midY}, {x0, y1}});
    case 19: return FilledPolygon({{x0, y0}, {x1, y1}, {x0, y1}});
    case 20: case 22: return FilledPolygon({{x1, y0}, {g.X0 + g.w / 2, y1}, {x0, y0}});
    case 21: return FilledPolygon({{x1, y0}, {x0, midY}, {x1, y1}});
    case 23: return FilledPolygon({{x1, y0}, {x0, y1}, {x1, y1}});
    case 24: {
      const double centre = g.X0 + std::floor(g.w / 2);
      return FilledPolygon({{centre, y0}, {x0, midY}, {centre, y1}, {x1, midY}});
    }
    case 25: return FilledPolygon({{x0 + s, y0}, {x1, y0}, {x1 - s, y1}, {x0, y1}});
    case 26: return FilledPolygon({{x0 + s, y0}, {x1 - s, y0}, {x1, y1}, {x0, y1}});
    case 27: return FilledPolygon({{x0, y0}, {x1 - s, y0}, {x1, y1}, {x0 + s, y1}});
    case 28: return FilledPolygon({{x0, y0}, {x1, y0}, {x1 - s, y1}, {x0 + s, y1}});
    case 29: {
      const double v = g.h / 2, S = v * 2 * c72 * c72 * 0.5;
      return FilledPolygon(Regular(g.X0 + g.w / 2, midY + S, S + v - g.W, -kPi / 2, 5));
    }
    case 30: return FilledPolygon(Regular(g.X0 + g.w / 2, midY, g.h / 2 - g.W, -kPi / 2, 6));
    case 31: return FilledPolygon({{x0 + s, y0}, {x1 - s, y0}, {x1, midY}, {x1 - s, y1}, {x0 + s, y1}, {x0, midY}});
    case 32: return FilledPolygon({{x0, y0}, {x1 - s, y0}, {x1, midY}, {x1 - s, y1}, {x0, y1}, {x0 + s, midY}});
    case 33: return FilledPolygon({{x0, y0}, {x1, y0}, {x1 - s, midY}, {x1, y1}, {x0, y1}, {x0 + s, midY}});
    case 34: return FilledPolygon({{x0 + s, y0}, {x1, y0}, {x1 - s, midY}, {x1, y1}, {x0 + s, y1}, {x0, midY}});
    case 35: {
      const double v = g.h / 2, c16 = std::sin(kPi / 16);
      const double r = v * 2 * c16 * c16 + v - g.W;
      std::vector<Vertex> p = Regular(g.X0 + g.w / 2, midY, r, kPi / 8, 8);
      // Stretch the octagon sideways to both sides of the frame, in whole points.
      const double right = std::trunc(g.X1 / kUnitsPerPoint - p[6].x / kUnitsPerPoint);
      const double left = std::trunc(p[2].x / kUnitsPerPoint - g.X0 / kUnitsPerPoint);
      const double dx = right > 0 ? right * kUnitsPerPoint : 0, dx2 = left > 0 ? left * kUnitsPerPoint : 0;
      for (int i : {0, 5, 6, 7}) p[static_cast<size_t>(i)].x += dx;
      for (int i : {1, 2, 3, 4}) p[static_cast<size_t>(i)].x -= dx2;
      p.push_back(p[0]);
      return FilledPolygon(p);
    }
    case 36: {
      const double v = g.h / 2, S = v * 2 * c72 * c72 * 0.5;
      const double cx = g.X0 + g.w / 2, cy = midY + S, R = S + v - g.W;
      std::vector<Vertex> outer = Regular(cx, cy, R, -kPi / 2, 5);
      const double u = (outer[1].y - outer[0].y) / 2;
      std::vector<Vertex> inner = Regular(cx, cy, u * 2 * c72 * c72 + u * 0.5, 5 * kPi / 2, 5);
      inner[1].y = outer[0].y;
      inner[2].y = outer[0].y;
      return Star({outer[0], inner[3], outer[1], inner[4], outer[2], inner[0], outer[3], inner[1], outer[4], inner[2],
                   outer[0]});
    }
    default: return {};
  }
  // clang-format on
}

}  // namespace

void PlotPolygon(float cx, float cy, float r, double startAngle, int count, float* out) {
  double angle = startAngle;
  for (int i = 0; i < count; ++i) {
    angle += 2 * kPi / count;
    out[2 * i] = static_cast<float>(cx + r * std::cos(angle));
    out[2 * i + 1] = static_cast<float>(cy + r * std::sin(angle));
  }
}

void epsf_save_frame_background(EpsContext& context, std::string& out, const EPSF& item) {
  CEq* frameTemplate = item.node;
  CEq* frame = frameTemplate && frameTemplate->m_Child ? frameTemplate->m_Child->m_Next : nullptr;
  if (!frame || frame->m_BackColor == 0 || !IsKnownColour(context, static_cast<unsigned>(frame->m_BackColor))) return;
  const int style = frame->GetVariableInfo()->m_BoxStyle;
  if (style < 0 || style > kLastBackgroundFrameStyle) return;
  CEqn& eqn = context.eqn;

  FrameShape g{};
  g.X0 = item.frame.left + frame->m_Frame.left;
  g.X1 = item.frame.left + frame->m_Frame.right;
  g.Y0 = item.frame.top + frame->m_Frame.top;
  g.Y1 = item.frame.top + frame->m_Frame.bottom;
  g.w = std::abs(frame->m_Frame.right - frame->m_Frame.left);
  g.h = std::abs(frame->m_Frame.bottom - frame->m_Frame.top);
  g.midY = g.Y0 + g.h / 2;
  g.lw = frame->m_RuleThickness;
  g.W = g.lw / 2;
  g.x0 = g.X0 + g.W;
  g.x1 = g.X1 - g.W;
  g.y0 = g.Y0 + g.W;
  g.y1 = g.Y1 - g.W;
  const double onePoint = eqn.eq_get_view_size(1);
  const double cornerX =
      std::max<double>(get_spacetbl_plug_in(&eqn, frameTemplate, SpacingEntry::kFrameCornerWidth), onePoint);
  const double cornerY =
      std::max<double>(get_spacetbl_plug_in(&eqn, frameTemplate, SpacingEntry::kFrameCornerHeight), onePoint);
  g.rx = std::min(g.w / 2, cornerX);
  g.ry = std::min(g.h / 2, cornerY);
  const double z = eqn.eq_get_view_size(eq_get_size_base_plug_in(&eqn, frame));
  g.slant = z > 0 ? g.rx * g.h / z : 0;
  if (style == 25 || style == 26 || style == 27 || style == 28 || style == 31 || style == 33)
    g.slant = std::min(g.slant, g.w / 2 - g.lw);
  g.itemBottom = item.frame.bottom;

  // Every background shape lies inside the frame.
  context.ink.Add(g.X0, g.Y0, g.X1, g.Y1);
  out += std::string("gsave  %%%% ") + kLineEnd;
  epsf_save_color(context, out, static_cast<unsigned>(frame->m_BackColor));
  out += Shape(context, style, g);
  out += std::string("grestore") + kLineEnd;
}

}  // namespace eps
