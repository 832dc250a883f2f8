#include "export/eps/EpsInk.h"

#include "platform/fonts/UnicodeGlyphs.h"

#include <cmath>
#include <vector>

namespace eps {

namespace {

// PostScript's default miter limit: longer miters are cut to a bevel.
constexpr double kMiterLimit = 10;

}  // namespace

void AddGlyphInk(InkExtent& ink, const vorne::FontRequest& request, std::uint32_t code, GlyphCodeKind kind, double x,
                 double y, double boldShift) {
  vorne::GlyphInfo glyph;
  // clang-format off
  switch (kind) {
    case GlyphCodeKind::kSingleByte: glyph = vorne::MeasureGlyph(request, static_cast<std::uint8_t>(code)); break;
    case GlyphCodeKind::kTwoByte: glyph = vorne::MeasureTwoByteGlyph(request, static_cast<std::uint16_t>(code)); break;
    case GlyphCodeKind::kUnicode: glyph = vorne::MeasureUnicodeGlyph(request, static_cast<char32_t>(code)); break;
  }
  // clang-format on
  if (glyph.xMax <= glyph.xMin || glyph.yMax <= glyph.yMin) return;
  // The glyph's y runs upward from its baseline, the body's downward.
  ink.Add(x + glyph.xMin, y - glyph.yMax, x + glyph.xMax + std::max(boldShift, 0.0), y - glyph.yMin);
}

void AddOutlineInk(InkExtent& ink, const vorne::GlyphOutline& outline, double x, double y) {
  // The control points hold the curves between them: their box holds the outline's.
  InkExtent own;
  for (const vorne::PathCommand& c : outline) {
    const int points = c.kind == vorne::PathCommand::kClose   ? 0
                       : c.kind == vorne::PathCommand::kQuad  ? 2
                       : c.kind == vorne::PathCommand::kCubic ? 3
                                                              : 1;
    for (int i = 0; i < points; ++i) own.Add(c.x[i], c.y[i], c.x[i], c.y[i]);
  }
  if (!own.empty) ink.Add(x + own.left, y - own.bottom, x + own.right, y - own.top);
}

void AddStrokeInk(InkExtent& ink, std::initializer_list<double> pointsAndWidth) {
  if (pointsAndWidth.size() < 3) return;
  const std::vector<double> v(pointsAndWidth.begin(), pointsAndWidth.end() - 1);
  const double half = std::abs(*(pointsAndWidth.end() - 1)) / 2;
  const std::size_t points = v.size() / 2;
  for (std::size_t i = 0; i < points; ++i) {
    const double x = v[2 * i], y = v[2 * i + 1];
    ink.Add(x - half, y - half, x + half, y + half);
    if (i == 0 || i + 1 == points) continue;
    // The directions to the two neighbours; the miter points away from both.
    double ax = v[2 * i - 2] - x, ay = v[2 * i - 1] - y, bx = v[2 * i + 2] - x, by = v[2 * i + 3] - y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la == 0 || lb == 0) continue;
    ax /= la, ay /= la, bx /= lb, by /= lb;
    const double sinHalf = std::sqrt(std::max(0.0, (1 - (ax * bx + ay * by)) / 2));
    const double mx = -(ax + bx), my = -(ay + by), lm = std::hypot(mx, my);
    if (sinHalf == 0 || lm == 0 || 1 / sinHalf > kMiterLimit) continue;
    const double reach = half / sinHalf;
    ink.Add(x + mx / lm * reach, y + my / lm * reach, x + mx / lm * reach, y + my / lm * reach);
  }
}

}  // namespace eps
