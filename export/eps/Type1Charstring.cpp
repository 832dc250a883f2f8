#include "export/eps/Type1Charstring.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eps {

namespace {

// The cipher's constants, as the Type 1 format fixes them.
constexpr std::uint32_t kCipherMultiplier = 52845;
constexpr std::uint32_t kCipherIncrement = 22719;
// Charstrings begin with this many bytes that only seed the cipher.
constexpr int kLeadingBytes = 4;

long Units(double v) { return std::lround(v); }

struct BoxRecorder {
  long xMin = LONG_MAX, yMin = LONG_MAX, xMax = LONG_MIN, yMax = LONG_MIN;
  void Record(double x, double y) {
    xMin = std::min<long>(xMin, static_cast<long>(std::floor(x)));
    yMin = std::min<long>(yMin, static_cast<long>(std::floor(y)));
    xMax = std::max<long>(xMax, static_cast<long>(std::ceil(x)));
    yMax = std::max<long>(yMax, static_cast<long>(std::ceil(y)));
  }
};

// The parameters in (0, 1) where a cubic coordinate's derivative is zero.
std::vector<double> Extremes(double p0, double p1, double p2, double p3) {
  const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 3 * p0 - 6 * p1 + 3 * p2, c = 3 * p1 - 3 * p0;
  const double a2 = 3 * a, b2 = 2 * b;
  std::vector<double> roots;
  if (a2 != 0) {
    const double disc = b2 * b2 - 4 * a2 * c;
    if (disc == 0) {
      roots.push_back(-b2 / (2 * a2));
    } else if (disc > 0) {
      const double q = -(b2 + (b2 < 0 ? -std::sqrt(disc) : std::sqrt(disc))) / 2;
      roots.push_back(q / a2);
      if (q != 0) roots.push_back(c / q);
    }
  } else if (b2 != 0) {
    roots.push_back(-c / b2);
  }
  std::vector<double> inside;
  for (double t : roots)
    if (t > 0 && t < 1) inside.push_back(t);
  return inside;
}

double CubicAt(double p0, double p1, double p2, double p3, double t) {
  const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 3 * p0 - 6 * p1 + 3 * p2, c = 3 * p1 - 3 * p0;
  return ((a * t + b) * t + c) * t + p0;
}

}  // namespace

void CType1Encoder::mC(long v) {
  if (v >= -107 && v <= 107) {
    mPut(static_cast<std::uint8_t>(v + 139));
  } else if (v >= 108 && v <= 1131) {
    mPut(static_cast<std::uint8_t>((v - 108) / 256 + 247));
    mPut(static_cast<std::uint8_t>((v - 108) % 256));
  } else if (v >= -1131 && v <= -108) {
    mPut(static_cast<std::uint8_t>((-v - 108) / 256 + 251));
    mPut(static_cast<std::uint8_t>((-v - 108) % 256));
  } else {
    const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    mPut(255);
    for (int shift = 24; shift >= 0; shift -= 8) mPut(static_cast<std::uint8_t>((u >> shift) & 0xFF));
  }
}

void EncryptType1(std::string& bytes, std::uint16_t key) {
  std::uint32_t r = key;
  for (char& c : bytes) {
    const std::uint8_t cipher = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ (r >> 8));
    c = static_cast<char>(cipher);
    r = ((cipher + r) * kCipherMultiplier + kCipherIncrement) & 0xFFFF;
  }
}

void AddOutline(const vorne::GlyphOutline& outline, double scale, Type1Glyph& glyph) {
  double lastX = 0, lastY = 0;
  for (const vorne::PathCommand& command : outline) {
    const double x0 = command.x[0] * scale, y0 = command.y[0] * scale;
    const double x1 = command.x[1] * scale, y1 = command.y[1] * scale;
    const double x2 = command.x[2] * scale, y2 = command.y[2] * scale;
    switch (command.kind) {
      case vorne::PathCommand::kMove:
        glyph.contours.push_back({Type1Point{kType1First, Units(x0), Units(y0), 0, 0, 0, 0}});
        lastX = x0;
        lastY = y0;
        break;
      case vorne::PathCommand::kLine:
        if (glyph.contours.empty()) break;
        if (x0 != lastX || y0 != lastY)
          glyph.contours.back().push_back(Type1Point{kType1Line, Units(x0), Units(y0), 0, 0, 0, 0});
        lastX = x0;
        lastY = y0;
        break;
      case vorne::PathCommand::kQuad:
        if (glyph.contours.empty()) break;
        // A quadratic segment as the cubic that draws it.
        glyph.contours.back().push_back(Type1Point{kType1Curve, Units(x1), Units(y1), Units((lastX + 2 * x0) / 3),
                                                   Units((lastY + 2 * y0) / 3), Units((2 * x0 + x1) / 3),
                                                   Units((2 * y0 + y1) / 3)});
        lastX = x1;
        lastY = y1;
        break;
      case vorne::PathCommand::kCubic:
        if (glyph.contours.empty()) break;
        glyph.contours.back().push_back(
            Type1Point{kType1Curve, Units(x2), Units(y2), Units(x0), Units(y0), Units(x1), Units(y1)});
        lastX = x2;
        lastY = y2;
        break;
      case vorne::PathCommand::kClose: break;
    }
  }
}

Type1Box FontBox(const std::vector<const Type1Glyph*>& glyphs) {
  BoxRecorder box;
  for (const Type1Glyph* g : glyphs)
    for (const auto& contour : g->contours) {
      double px = 0, py = 0;
      for (const Type1Point& p : contour) {
        if (p.kind == kType1Curve) {
          box.Record(p.x, p.y);
          for (double t : Extremes(px, p.c1x, p.c2x, p.x))
            box.Record(CubicAt(px, p.c1x, p.c2x, p.x, t), CubicAt(py, p.c1y, p.c2y, p.y, t));
          for (double t : Extremes(py, p.c1y, p.c2y, p.y))
            box.Record(CubicAt(px, p.c1x, p.c2x, p.x, t), CubicAt(py, p.c1y, p.c2y, p.y, t));
        } else {
          box.Record(p.x, p.y);
        }
        px = p.x;
        py = p.y;
      }
    }
  if (box.xMax < box.xMin) return Type1Box{0, 0, 0, 0};
  return Type1Box{box.xMin, box.yMin, box.xMax, box.yMax};
}

std::string EncryptedCharstring(const Type1Glyph& g) {
  CType1Encoder e;
  for (int i = 0; i < kLeadingBytes; ++i) e.mPut(0);
  e.mC(g.sideBearing);
  e.mC(g.width);
  e.mPut(kHsbw);
  long x = g.sideBearing, y = 0;
  for (const auto& contour : g.contours) {
    if (contour.empty()) continue;
    const Type1Point& first = contour.front();
    e.mC(first.x - x);
    e.mC(first.y - y);
    e.mPut(kRMoveTo);
    x = first.x;
    y = first.y;
    for (size_t i = 1; i < contour.size(); ++i) {
      const Type1Point& p = contour[i];
      if (p.kind == kType1Line) {
        // The closing line back to the start is drawn by closepath.
        if (i + 1 == contour.size() && p.x == first.x && p.y == first.y) continue;
        const long dx = p.x - x, dy = p.y - y;
        if (dx == 0 && dy != 0) {
          e.mC(dy);
          e.mPut(kVLineTo);
        } else if (dy == 0 && dx != 0) {
          e.mC(dx);
          e.mPut(kHLineTo);
        } else if (dx != 0 || dy != 0) {
          e.mC(dx);
          e.mC(dy);
          e.mPut(kRLineTo);
        }
      } else {
        const long dxa = p.c1x - x, dya = p.c1y - y, dxb = p.c2x - p.c1x, dyb = p.c2y - p.c1y, dxc = p.x - p.c2x,
                   dyc = p.y - p.c2y;
        if (dya == 0 && dxc == 0) {
          for (long v : {dxa, dxb, dyb, dyc}) e.mC(v);
          e.mPut(kHVCurveTo);
        } else if (dxa == 0 && dyc == 0) {
          for (long v : {dya, dxb, dyb, dxc}) e.mC(v);
          e.mPut(kVHCurveTo);
        } else {
          for (long v : {dxa, dya, dxb, dyb, dxc, dyc}) e.mC(v);
          e.mPut(kRRCurveTo);
        }
      }
      x = p.x;
      y = p.y;
    }
    e.mPut(kClosePath);
  }
  e.mPut(kEndChar);
  EncryptType1(e.Bytes(), kCharstringKey);
  return e.Bytes();
}

std::string HexLines(const std::string& bytes, std::size_t perLine, char lineEnd) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2 + bytes.size() / perLine + 1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
    if ((i + 1) % perLine == 0) out += lineEnd;
  }
  return out;
}

}  // namespace eps
