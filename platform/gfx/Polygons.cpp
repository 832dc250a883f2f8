#include "platform/gfx/Polygons.h"

#include "platform/gfx/Canvas.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>

namespace {

// Rounded half away from zero, then narrowed to a 16-bit coordinate as the pen takes it.
short PenCoordinate(double v) {
  long r = std::lround(v);
  return static_cast<short>(static_cast<std::int16_t>(static_cast<int>(std::clamp<long>(r, INT32_MIN, INT32_MAX))));
}

}  // namespace

void DrawPolygon(int cx, int cy, int radius, double startAngle, int count) {
  if (count < 1) return;
  vorne::Canvas& port = vorne::CurrentPort();
  const double step = kPolygonFullTurn / count;
  double angle = startAngle;
  short firstH = 0, firstV = 0;
  for (int i = 0; i < count; ++i) {
    angle += step;
    short h = PenCoordinate(std::cos(angle) * radius + cx);
    short v = PenCoordinate(std::sin(angle) * radius + cy);
    if (i == 0) {
      firstH = h;
      firstV = v;
      port.MoveTo(h, v);
    } else {
      port.LineTo(h, v);
    }
  }
  port.LineTo(firstH, firstV);
}
