// The radical sign and its mirror image: a thin tick, a thick down-stroke
// and a long up-stroke, whose widths and proportions come from the spacing
// table, then the overline.
#include "app/view/CEqView.h"
#include "app/view/ShapeFrame.h"

#include <algorithm>

using namespace view;

namespace {

struct RadicalGeometry {
  long thin, thick, c;
  double x1, x2, x3, W, yA, yB;
};

float Stored(CEqn& e, SpacingEntry entry) { return e.eq_spacing(entry).m_Value; }

RadicalGeometry Measure(CEqn& e, CEq* node, const ShapeBox& b) {
  RadicalGeometry g{};
  const float full = e.eq_get_size_full();
  std::int32_t sizeRow = std::clamp<std::int32_t>(node->m_Size, 0, kSizeCount - 1);
  const float v = e.eq_get_value(e.eq_get_size_unit(sizeRow), full);
  const double vsFull = e.eq_get_view_size(full), vsV = e.eq_get_view_size(v);
  const double h = std::labs(b.B - b.T);
  g.c = AtLeastOne(b.t);
  double f = vsFull > 0 ? 1 + 0.1 * (h - 1.5 * vsFull) / vsFull : 1;
  f = std::min(std::max(f, 1.0), 2.0);
  const double thinView = e.eq_get_view_value(SpacingEntry::kRadicalThinStroke, full);
  const double thickView = e.eq_get_view_value(SpacingEntry::kRadicalThickStroke, full);
  g.thin = std::max<long>(Round(thinView / kRadicalStrokeDesignRatio), 1);
  g.thick = static_cast<long>(Round(thickView / kRadicalStrokeDesignRatio * f));
  if (g.thick < g.c) g.thick = g.c;
  // How much thinner the strokes are at the script sizes is layout's decision.
  const RadicalSignLayout& sign = node->m_Radical;
  const double k = sign.m_ScriptThinningPercent / 100.0;
  if (k > 0) {
    long thin = Round(thinView / kRadicalStrokeDesignRatio * k);
    g.thin = thin > 1 ? thin : 1;
    long thick = Round(thickView / kRadicalStrokeDesignRatio * f * k);
    g.thick = thick > g.c ? thick : g.c;
  }
  if (sign.m_SmallestScript) {
    const double s = kSmallestScriptRadicalThinning;
    g.thin = g.thin * s > 1 ? static_cast<long>(g.thin * s) : 1;
    g.thick = static_cast<long>(std::max(g.thick * s, static_cast<double>(g.c)));
  }
  const double l = Stored(e, SpacingEntry::kRadicalHookHeight) / 100.0;
  const double q = Stored(e, SpacingEntry::kRadicalHookRise) / 100.0;
  const double u = Stored(e, SpacingEntry::kRadicalTickWidth) / 100.0;
  const double p2 = Stored(e, SpacingEntry::kRadicalDescentWidth) / 100.0 + u;
  const double p3 = Stored(e, SpacingEntry::kRadicalRiseWidth) / 100.0 + p2;
  const double m = Stored(e, SpacingEntry::kRadicalWidthGrowth) / 100.0;
  const long r = static_cast<long>(RoundF(e.eq_get_view_value(SpacingEntry::kRadicalMaxWidth, v)));
  double D = (p3 > 0 && r / p3 > vsV) ? static_cast<long>(RoundF(static_cast<float>(r / p3)))
                                      : static_cast<long>(RoundF(static_cast<float>(vsV)));
  auto X = [&](double p) { return vsV * p + (h - vsV) * p * m; };
  g.x1 = std::min(D * u, std::max(1.0, X(u)));
  g.x2 = std::min(D * p2, X(p2));
  g.x3 = std::min(D * p3, X(p3));
  g.W = g.thick - g.thin > 0 ? g.thick - g.thin : 0;
  g.yA = b.B - std::max(h * l, 1.0);
  g.yB = g.yA - h * q;
  return g;
}

}  // namespace

int CEqView::eq_draw_variable_sqrt(CEq* node) {
  if (!IsShape(node, 0) || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  const ShapeBox b = BoxOf(node);
  const RadicalGeometry g = Measure(*m_Eqn, node, b);
  vorne::Canvas& port = Port();

  // The strokes are clipped to the sign's outline so that the thick pen does not spill.
  std::optional<vorne::Region> savedClip = port.Clip();
  {
    const double z = 2 * g.thin >= 3 ? (2.0 * g.thin) / 3 : 1;
    const double vs1 = m_Eqn->eq_get_view_size(1);
    vorne::PolyHandle outline = port.OpenPoly();
    MoveTo(b.L, static_cast<long>(g.yA - z));
    LineTo(static_cast<long>(b.L + g.x1 + g.W), static_cast<long>(g.yB - z));
    LineTo(static_cast<long>(b.L + g.x3 - g.c), b.T);
    port.Line(S16(static_cast<long>(2 * g.c + vs1)), 0);
    LineTo(b.L + RoundF(static_cast<float>(g.x2 + g.c)), b.B);
    LineTo(b.L, b.B);
    port.ClosePoly();
    vorne::Region region = vorne::Region::FromOutline(outline->points);
    vorne::KillPoly(outline);
    vorne::Region clip = savedClip ? vorne::Region::Intersect(*savedClip, region) : region;
    port.SetClip(&clip);
  }
  PenSize(g.thin, g.thin);
  MoveTo(b.L, static_cast<long>(g.yA));
  LineTo(static_cast<long>(b.L + g.x1 + g.W), static_cast<long>(g.yB));
  PenSize(g.thick, g.thick);
  LineTo(b.L + RoundF(static_cast<float>(g.x2)), b.B);
  PenSize(g.c, g.c);
  port.Move(S16((g.c - g.thick) / 2), 0);
  LineTo(static_cast<long>(b.L + g.x3), b.T);
  port.RestoreClip(savedClip);
  LineTo(b.R, b.T);
  return 1;
}

int CEqView::eq_draw_variable_rsqrt(CEq* node) {
  if (!IsShape(node, 62) || !m_Eqn) return 0;
  GuardedDrawing guard(this, static_cast<unsigned>(node->m_Color));
  const ShapeBox b = BoxOf(node);
  const RadicalGeometry g = Measure(*m_Eqn, node, b);
  PenSize(g.c, g.c);
  MoveTo(b.L, b.T);
  LineTo(static_cast<long>(b.R - g.c - g.x3), b.T);
  LineTo(b.R - g.c - RoundF(static_cast<float>(g.x2)), b.B - g.c);
  PenSize(g.thick, g.thick);
  LineTo(static_cast<long>(b.R - g.thick - g.thin / 2 - g.x1 + g.W), static_cast<long>(g.yB));
  PenSize(g.thin, g.thin);
  Port().Line(S16(g.thin / 2), 0);
  LineTo(b.R - g.thin, static_cast<long>(g.yA));
  return 1;
}
