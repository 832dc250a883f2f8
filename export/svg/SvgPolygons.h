#pragma once
// Regular polygons and closed outlines through points, shared by the frame
// outlines of the enclosing box and its background.
#include "export/svg/SvgShapes.h"

#include <cmath>
#include <vector>

namespace svg {

// Angles of the polygon routine: a full turn, the first vertex straight up,
// an octagon with flat top and bottom, a star's inner points.
inline constexpr double kPolygonFullTurn = 6.2831853071796;
inline constexpr double kPolygonApexUp = -1.5707963267949;
inline constexpr double kPolygonOctagonStart = 0.392699081698725;
inline constexpr double kPolygonStarInnerStart = 7.8539816339745;
// Proportions of the pentagon (cos 72 degrees) and of the octagon (sin 11.25 degrees).
inline constexpr double kPentagonRatio = 0.3090169943749481;
inline constexpr double kOctagonRatio = 0.1950903220161287;

struct PolygonPoint {
  double x, y;
};

// The vertices from the first step after `start`, each angle 2 pi / count further on.
inline std::vector<PolygonPoint> PlotPolygon(double cx, double cy, double radius, double start, int count) {
  std::vector<PolygonPoint> v;
  double angle = start;
  for (int i = 0; i < count; ++i) {
    angle += kPolygonFullTurn / count;
    v.push_back({std::cos(angle) * radius + cx, std::sin(angle) * radius + cy});
  }
  return v;
}

// A closed outline through points given in points.
inline std::string ClosedOutline(const std::vector<PolygonPoint>& points) {
  PathData d;
  for (std::size_t i = 0; i < points.size(); ++i)
    i == 0 ? d.Move(points[i].x, points[i].y) : d.Line(points[i].x, points[i].y);
  return d.Close().Text();
}

}  // namespace svg
