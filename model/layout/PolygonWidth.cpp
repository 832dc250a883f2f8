#include "model/layout/PolygonWidth.h"

#include <algorithm>
#include <cmath>

#include "model/layout/LayoutMath.h"

namespace {
// Two pi as the drawers have always written it; every corner angle derives from it.
constexpr double kFullTurn = 6.2831853071796;
}  // namespace

int GetPolygonWidth(int radius, double startAngle, int count) {
  if (count <= 0) return 0;
  const double step = kFullTurn / count;
  double angle = startAngle;
  int lo = 0;
  int hi = 0;  // the centre column always counts
  for (int i = 0; i < count; ++i) {
    angle += step;
    const int x = vorne::layout::RoundToInt(std::cos(angle) * radius);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  return hi - lo;
}
