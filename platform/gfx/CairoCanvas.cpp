#include "platform/gfx/CairoCanvas.h"

#include "platform/core/Limits.h"
#include "platform/gfx/TextAntialias.h"
#include "platform/fonts/UnicodeGlyphs.h"
#include "platform/text/Utf8.h"

#include <optional>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace vorne {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct DevicePoint {
  double x, y;
};

std::uint8_t Channel8(std::uint16_t c) { return static_cast<std::uint8_t>(c >> 8); }

std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

std::uint32_t Pack(const RGBColor& c) { return Pack(Channel8(c.red), Channel8(c.green), Channel8(c.blue)); }

constexpr std::uint32_t kColourBits = 0xFFFFFF;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF, kBlackPixel = 0;
constexpr int kFullCoverage = 255;

// `src` over `dst` at coverage `a` (0..254), channel by channel, rounded.
constexpr std::uint32_t BlendChannels(std::uint32_t dst, std::uint32_t src, int a) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = static_cast<int>((dst >> shift) & 0xFF), s = static_cast<int>((src >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>(d + ((s - d) * a + 127) / kFullCoverage) << shift;
  }
  return out;
}

// Black ink over white at every coverage, worked out once by the rule above:
// most of the smoothed edges of an equation's picture are just that.
struct InkOnWhite {
  std::uint32_t grey[kFullCoverage];
  constexpr InkOnWhite() : grey() {
    for (int a = 0; a < kFullCoverage; ++a) grey[a] = BlendChannels(kWhitePixel, kBlackPixel, a);
  }
};
constexpr InkOnWhite kInkOnWhite;

std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, int a) {
  if (a >= kFullCoverage) return src & kColourBits;
  if (a >= 0 && (dst & kColourBits) == kWhitePixel && (src & kColourBits) == kBlackPixel) return kInkOnWhite.grey[a];
  return BlendChannels(dst, src, a);
}

// Convex hull (counter-clockwise in device space) of the pen rectangle at both ends of a line.
std::vector<DevicePoint> PenSweep(double x1, double y1, double x2, double y2, double pw, double ph) {
  std::vector<DevicePoint> pts = {{x1, y1}, {x1 + pw, y1}, {x1, y1 + ph}, {x1 + pw, y1 + ph},
                                  {x2, y2}, {x2 + pw, y2}, {x2, y2 + ph}, {x2 + pw, y2 + ph}};
  std::sort(pts.begin(), pts.end(),
            [](const DevicePoint& a, const DevicePoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  auto cross = [](const DevicePoint& o, const DevicePoint& a, const DevicePoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<DevicePoint> hull(2 * pts.size());
  std::size_t k = 0;
  for (const DevicePoint& p : pts) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

void AddHull(cairo_t* cr, const std::vector<DevicePoint>& hull) {
  if (hull.empty()) return;
  cairo_move_to(cr, hull[0].x, hull[0].y);
  for (std::size_t i = 1; i < hull.size(); ++i) cairo_line_to(cr, hull[i].x, hull[i].y);
  cairo_close_path(cr);
}

void AddEllipse(cairo_t* cr, double l, double t, double r, double b, bool reverse) {
  if (r <= l || b <= t) return;
  cairo_save(cr);
  cairo_translate(cr, (l + r) / 2, (t + b) / 2);
  cairo_scale(cr, (r - l) / 2, (b - t) / 2);
  cairo_new_sub_path(cr);
  if (reverse)
    cairo_arc_negative(cr, 0, 0, 1, 2 * kPi, 0);
  else
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void AddRoundRect(cairo_t* cr, double l, double t, double r, double b, double ow, double oh) {
  if (r <= l || b <= t) return;
  double rx = std::min(ow / 2, (r - l) / 2), ry = std::min(oh / 2, (b - t) / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    return;
  }
  auto corner = [&](double cx, double cy, double a0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a0 + kPi / 2);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  corner(r - rx, t + ry, -kPi / 2);
  corner(r - rx, b - ry, 0);
  corner(l + rx, b - ry, kPi / 2);
  corner(l + rx, t + ry, kPi);
  cairo_close_path(cr);
}

// Angles of the old library: degrees, 0 at the top, clockwise. In cairo's
// downward y, 0 radians points right and positive angles turn clockwise.
double CairoAngle(int degrees) { return (degrees - 90) * kPi / 180.0; }

void AddArcPath(cairo_t* cr, double l, double t, double r, double b, int start, int arc, bool wedge) {
  if (r <= l || b <= t) return;
  cairo_save(cr);
  cairo_translate(cr, (l + r) / 2, (t + b) / 2);
  cairo_scale(cr, (r - l) / 2, (b - t) / 2);
  double a0 = CairoAngle(start), a1 = CairoAngle(start + arc);
  if (wedge) cairo_move_to(cr, 0, 0);
  if (arc >= 0)
    cairo_arc(cr, 0, 0, 1, a0, a1);
  else
    cairo_arc_negative(cr, 0, 0, 1, a0, a1);
  if (wedge) cairo_close_path(cr);
  cairo_restore(cr);
}

FontRequest RequestOf(const DrawOp& op) { return RequestFor(op.font, op.scale); }

// Adds the outlines of a text op's glyphs, the first one's origin at (x, y), to the path of `cr`.
void AddTextPath(cairo_t* cr, const DrawOp& op, double x, double y) {
  const FontRequest request = RequestOf(op);
  auto glyph = [&](const GlyphOutline& outline) {
    for (const PathCommand& c : outline) {
      // clang-format off
      switch (c.kind) {
        case PathCommand::kMove: cairo_move_to(cr, x + c.x[0], y - c.y[0]); break;
        case PathCommand::kLine: cairo_line_to(cr, x + c.x[0], y - c.y[0]); break;
        case PathCommand::kQuad: {
          double cx0, cy0;
          cairo_get_current_point(cr, &cx0, &cy0);
          double qx = x + c.x[0], qy = y - c.y[0], ex = x + c.x[1], ey = y - c.y[1];
          cairo_curve_to(cr, cx0 + 2.0 / 3 * (qx - cx0), cy0 + 2.0 / 3 * (qy - cy0), ex + 2.0 / 3 * (qx - ex),
                         ey + 2.0 / 3 * (qy - ey), ex, ey);
          break;
        }
        case PathCommand::kCubic:
          cairo_curve_to(cr, x + c.x[0], y - c.y[0], x + c.x[1], y - c.y[1], x + c.x[2], y - c.y[2]);
          break;
        case PathCommand::kClose: cairo_close_path(cr); break;
      }
      // clang-format on
    }
  };
  if (op.unicode) {
    for (char32_t code : Utf8CodePoints(op.text)) {
      glyph(UnicodeGlyphOutline(request, code));
      x += MeasureUnicodeGlyph(request, code).advance;
    }
  } else if (op.twoByte) {
    for (std::size_t i = 0; i + 1 < op.text.size(); i += 2) {
      auto code = static_cast<std::uint16_t>((std::uint8_t(op.text[i]) << 8) | std::uint8_t(op.text[i + 1]));
      glyph(GlyphOutlineOf(request, code, true));
      x += MeasureTwoByteGlyph(request, code).advance;
    }
  } else {
    for (char ch : op.text) {
      glyph(GlyphOutlineOf(request, static_cast<std::uint8_t>(ch), false));
      x += MeasureGlyph(request, static_cast<std::uint8_t>(ch)).advance;
    }
  }
}

// A context only for finding how far a path reaches; it never draws. One per
// thread, kept for the thread's life, since making one costs a surface.
cairo_t* MeasuringContext() {
  struct Scratch {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
  };
  thread_local Scratch scratch;
  return scratch.cr;
}

// The coverage of a text run drawn with its pen at (0, 0), or of an outline
// drawn with its anchor there, unclipped. Runs are drawn on whole pixels and
// outlines anchored on them, so such coverage is the same wherever it lands
// and clipping to whole-pixel rectangles only cuts it.
struct CoverageMask {
  int left = 0, top = 0, width = 0, height = 0;  // relative to the pen or anchor
  std::vector<std::uint8_t> coverage;            // width * height, row by row
};

// Everything the coverage depends on: the font request, the code table and the bytes.
std::string TextMaskKey(const DrawOp& op) {
  const FontRequest request = RequestOf(op);
  std::string key(reinterpret_cast<const char*>(&request.family), sizeof request.family);
  key.append(reinterpret_cast<const char*>(&request.face), sizeof request.face);
  key.append(reinterpret_cast<const char*>(&request.size), sizeof request.size);
  for (std::int16_t v : {request.scale.numerH, request.scale.numerV, request.scale.denomH, request.scale.denomV})
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
  key += op.unicode ? 'u' : op.twoByte ? '2' : '1';
  key += AntiAliasedTextEnabled() ? 's' : 'h';
  key += op.text;
  return key;
}

// Fills the path `addPath` adds to a context, less the whole-pixel `origin`,
// into a mask reaching one pixel past the path's box on every side.
template <typename AddPath>
CoverageMask RasteriseCoverage(AddPath addPath, Point origin, bool antialias) {
  CoverageMask mask;
  cairo_t* measure = MeasuringContext();
  cairo_new_path(measure);
  addPath(measure);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_path_extents(measure, &x1, &y1, &x2, &y2);
  cairo_new_path(measure);
  if (x2 <= x1 || y2 <= y1) return mask;
  x1 -= origin.h, x2 -= origin.h, y1 -= origin.v, y2 -= origin.v;
  mask.left = static_cast<int>(std::floor(x1)) - 1;
  mask.top = static_cast<int>(std::floor(y1)) - 1;
  mask.width = static_cast<int>(std::ceil(x2)) + 1 - mask.left;
  mask.height = static_cast<int>(std::ceil(y2)) + 1 - mask.top;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return CoverageMask{};
  }
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -mask.left - origin.h, -mask.top - origin.v);
  if (!antialias) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  addPath(cr);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  mask.coverage.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
  for (int y = 0; y < mask.height; ++y)
    std::memcpy(mask.coverage.data() + static_cast<std::size_t>(y) * mask.width, data + y * stride, mask.width);
  cairo_surface_destroy(surface);
  return mask;
}

CoverageMask RasteriseText(const DrawOp& op) {
  return RasteriseCoverage([&](cairo_t* cr) { AddTextPath(cr, op, 0, 0); }, Point{}, AntiAliasedTextEnabled());
}

// Masks already rasterised under their keys, one table per thread; emptied
// when it holds too many masks or too many coverage bytes.
template <typename Rasterise>
const CoverageMask& CachedMask(std::string key, Rasterise rasterise) {
  constexpr std::size_t kMaxMasks = 1024;
  constexpr std::size_t kMaxBytes = 16u << 20;
  struct Cache {
    std::unordered_map<std::string, CoverageMask> masks;
    std::size_t bytes = 0;
  };
  thread_local Cache cache;
  auto it = cache.masks.find(key);
  if (it != cache.masks.end()) return it->second;
  CoverageMask mask = rasterise();
  if (cache.masks.size() >= kMaxMasks || cache.bytes + mask.coverage.size() > kMaxBytes) {
    cache.masks.clear();
    cache.bytes = 0;
  }
  cache.bytes += mask.coverage.size();
  return cache.masks.emplace(std::move(key), std::move(mask)).first->second;
}

const CoverageMask& TextMaskOf(const DrawOp& op) {
  return CachedMask('t' + TextMaskKey(op), [&] { return RasteriseText(op); });
}

// The outline of a shape op, in local coordinates, added to the path of `cr`.
// A framed shape is the ring between its outline and the outline inset by the pen.
void AddShapeOutline(cairo_t* cr, const DrawOp& op) {
  const double left = op.rect.left, top = op.rect.top, right = op.rect.right, bottom = op.rect.bottom;
  const double penWidth = op.pen.pnSize.h, penHeight = op.pen.pnSize.v;
  const bool framed = op.verb == ShapeVerb::kFrame;
  switch (op.shape) {
    case ShapeKind::kRect:
      cairo_rectangle(cr, left, top, right - left, bottom - top);
      if (framed && right - left > 2 * penWidth && bottom - top > 2 * penHeight) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, left + penWidth, top + penHeight, right - left - 2 * penWidth,
                        bottom - top - 2 * penHeight);
      }
      break;
    case ShapeKind::kOval:
      AddEllipse(cr, left, top, right, bottom, false);
      if (framed) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        AddEllipse(cr, left + penWidth, top + penHeight, right - penWidth, bottom - penHeight, true);
      }
      break;
    case ShapeKind::kRoundRect:
      AddRoundRect(cr, left, top, right, bottom, op.ovalWidth, op.ovalHeight);
      if (framed) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        AddRoundRect(cr, left + penWidth, top + penHeight, right - penWidth, bottom - penHeight,
                     op.ovalWidth - 2 * penWidth, op.ovalHeight - 2 * penHeight);
      }
      break;
    case ShapeKind::kArc:
      if (framed) {
        // The ring between the oval and the oval inset by the pen, over the arc's angles.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        AddArcPath(cr, left, top, right, bottom, op.startAngle, op.arcAngle, true);
        AddArcPath(cr, left + penWidth, top + penHeight, right - penWidth, bottom - penHeight, op.startAngle,
                   op.arcAngle, true);
      } else {
        AddArcPath(cr, left, top, right, bottom, op.startAngle, op.arcAngle, true);
      }
      break;
    case ShapeKind::kPoly:
      if (framed) {
        for (std::size_t i = 0; i + 1 < op.points.size(); ++i)
          AddHull(cr, PenSweep(op.points[i].h, op.points[i].v, op.points[i + 1].h, op.points[i + 1].v, penWidth,
                               penHeight));
      } else {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, op.points[0].h, op.points[0].v);
        for (std::size_t i = 1; i < op.points.size(); ++i) cairo_line_to(cr, op.points[i].h, op.points[i].v);
        cairo_close_path(cr);
      }
      break;
    case ShapeKind::kRegion: {
      Region shape = op.region;
      if (framed) {
        Region inner = shape;
        inner.Inset(static_cast<int>(penWidth), static_cast<int>(penHeight));
        shape = Region::Difference(shape, inner);
      }
      for (const IntRect& q : shape.Rects()) cairo_rectangle(cr, q.left, q.top, q.right - q.left, q.bottom - q.top);
      break;
    }
  }
}

// Adds the op's outline, in local coordinates, to the path of `cr`, with the
// fill rule it is filled by and an opaque source.
void AddOpOutline(cairo_t* cr, const DrawOp& op) {
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  switch (op.kind) {
    case DrawOp::kLine:
      AddHull(cr, PenSweep(op.from.h, op.from.v, op.to.h, op.to.v, op.pen.pnSize.h, op.pen.pnSize.v));
      break;
    case DrawOp::kShape: AddShapeOutline(cr, op); break;
    case DrawOp::kText: AddTextPath(cr, op, op.pen.pnLoc.h, op.pen.pnLoc.v); break;
    case DrawOp::kComment: break;
  }
}

// How an op's coverage goes onto the pixels under it: through a pattern, by
// a transfer mode, in the fore and back colours.
struct InkTransfer {
  int mode = 0;  // of the pattern modes: 0 copy, 1 or, 2 exclusive-or, 3 bit clear
  Pattern pattern;
  bool invertPattern = false;
  std::uint32_t fore = 0, back = 0;
  std::optional<std::uint32_t> hilite;  // highlight mode: back and this trade places

  // Whether every pixel simply takes the fore colour at its coverage, as
  // text and black strokes do: copying or or-ing through a solid pattern.
  bool SolidFore() const {
    return !hilite && ((pattern == kBlackPattern && !invertPattern) || (pattern == kWhitePattern && invertPattern)) &&
           (mode == 0 || mode == 1);
  }

  // Puts a pixel's coverage (1..255) of the op onto it.
  void Combine(std::uint32_t& pixel, int x, int y, int coverage) const {
    if (hilite) {
      const std::uint32_t colour = pixel & 0xFFFFFF;
      if (colour == back)
        pixel = Blend(pixel, *hilite, coverage);
      else if (colour == *hilite)
        pixel = Blend(pixel, back, coverage);
      return;
    }
    const bool bit = pattern.Bit(x, y) != invertPattern;
    // clang-format off
    switch (mode) {
      case 0: pixel = Blend(pixel, bit ? fore : back, coverage); break;                // copy
      case 1: if (bit) pixel = Blend(pixel, fore, coverage); break;                    // or
      case 2: if (bit) pixel = Blend(pixel, ~pixel & 0xFFFFFF, coverage); break;       // exclusive-or inverts
      case 3: if (bit) pixel = Blend(pixel, back, coverage); break;                    // bit clear
    }
    // clang-format on
  }
};

InkTransfer TransferOf(const DrawOp& op) {
  InkTransfer transfer;
  int mode = op.kind == DrawOp::kText ? op.font.mode : op.pen.pnMode;
  transfer.pattern = op.pen.pnPat;
  if (op.kind == DrawOp::kText) {
    transfer.pattern = kBlackPattern;  // the glyph's ink is the source
  } else if (op.verb == ShapeVerb::kErase) {
    mode = patCopy;
    transfer.pattern = kWhitePattern;
  } else if (op.verb == ShapeVerb::kInvert) {
    mode = patXor;
    transfer.pattern = kBlackPattern;
    if (op.hilite) transfer.hilite = Pack(*op.hilite);
  } else if (op.verb == ShapeVerb::kFill) {
    mode = patCopy;
    transfer.pattern = op.fillPattern;
  }
  mode &= 7;  // the source modes act as the pattern modes here
  transfer.invertPattern = mode >= 4;
  transfer.mode = mode & 3;
  transfer.fore = Pack(op.fore);
  transfer.back = Pack(op.back);
  return transfer;
}

// The pixels of an image surface, one 32-bit word each, row by row.
struct SurfaceRows {
  unsigned char* data;
  int stride;
  std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(data + y * stride); }
};

// The rows of `surface`, with what cairo still holds back written into them.
SurfaceRows RowsOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  return SurfaceRows{cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface)};
}

// Where an op's local coordinates lie on the image: minus the port origin
// the op was made at.
struct DeviceShift {
  int dx, dy;
};

// The device pixels the op may touch: the image's, cut by the op's clip.
Region DeviceClip(const DrawOp& op, int imageWidth, int imageHeight, DeviceShift shift) {
  Region clip(IntRect{0, 0, imageWidth, imageHeight});
  if (op.clip) {
    Region opClip = *op.clip;
    opClip.Offset(shift.dx, shift.dy);
    clip = Region::Intersect(clip, opClip);
  }
  return clip;
}

// A rectangle on whole pixels covers each of its pixels fully and no other:
// it needs no mask rasterised (erasing a whole image is one).
bool IsWholePixelRect(const DrawOp& op) {
  return op.kind == DrawOp::kShape && op.shape == ShapeKind::kRect && op.rect.right > op.rect.left &&
         op.rect.bottom > op.rect.top && op.pen.pnSize.h >= 0 && op.pen.pnSize.v >= 0;
}

// Puts the op's ink fully on every pixel of `q`.
void PutWholePixelRun(const SurfaceRows& pixels, const IntRect& q, const InkTransfer& transfer) {
  for (int y = q.top; y < q.bottom; ++y) {
    std::uint32_t* row = pixels.Row(y);
    const std::uint8_t rowBits =
        transfer.pattern.pat[static_cast<unsigned>(y) & 7] ^ (transfer.invertPattern ? 0xFF : 0);
    if (transfer.mode == 0 && (rowBits == 0xFF || rowBits == 0)) {
      // A solid copy (erasing, painting black) sets the whole run to one colour.
      std::fill(row + q.left, row + q.right, rowBits ? transfer.fore : transfer.back);
      continue;
    }
    for (int x = q.left; x < q.right; ++x) transfer.Combine(row[x], x, y, 255);
  }
}

// Puts the op's ink fully on every pixel of `shape` within the clip.
void PutWholePixels(cairo_surface_t* image, const Region& shape, const Region& clip, const InkTransfer& transfer) {
  const SurfaceRows pixels = RowsOf(image);
  const Region covered = Region::Intersect(shape, clip);
  for (const IntRect& q : covered.Rects()) PutWholePixelRun(pixels, q, transfer);
  cairo_surface_mark_dirty(image);
}

// The same for a shape of one rectangle: the clip's rectangles are disjoint,
// so cutting the box by each of them visits every pixel of their overlap once.
void PutWholePixelBox(cairo_surface_t* image, const IntRect& box, const Region& clip, const InkTransfer& transfer) {
  const SurfaceRows pixels = RowsOf(image);
  for (const IntRect& q : clip.Rects()) {
    const IntRect cut{std::max(box.left, q.left), std::max(box.top, q.top), std::min(box.right, q.right),
                      std::min(box.bottom, q.bottom)};
    if (!cut.Empty()) PutWholePixelRun(pixels, cut, transfer);
  }
  cairo_surface_mark_dirty(image);
}

void PutWholePixelRect(cairo_surface_t* image, const DrawOp& op, DeviceShift shift, const Region& clip,
                       const InkTransfer& transfer) {
  const IntRect rect{op.rect.left + shift.dx, op.rect.top + shift.dy, op.rect.right + shift.dx,
                     op.rect.bottom + shift.dy};
  const int penWidth = op.pen.pnSize.h, penHeight = op.pen.pnSize.v;
  if (op.verb != ShapeVerb::kFrame || rect.right - rect.left <= 2 * penWidth ||
      rect.bottom - rect.top <= 2 * penHeight) {
    PutWholePixelBox(image, rect, clip, transfer);
    return;
  }
  const Region ring = Region::Difference(Region(rect), Region(IntRect{rect.left + penWidth, rect.top + penHeight,
                                                                      rect.right - penWidth, rect.bottom - penHeight}));
  PutWholePixels(image, ring, clip, transfer);
}

// The box of the pen swept along a line, on the image: both ends' pen
// rectangles and everything between them.
IntRect LineBox(const DrawOp& op, DeviceShift shift) {
  return IntRect{std::min(op.from.h, op.to.h) + shift.dx, std::min(op.from.v, op.to.v) + shift.dy,
                 std::max(op.from.h, op.to.h) + op.pen.pnSize.h + shift.dx,
                 std::max(op.from.v, op.to.v) + op.pen.pnSize.v + shift.dy};
}

// A level or upright line sweeps its pen over a rectangle on whole pixels:
// it covers each of them fully, as a rectangle does (most rules, bars and
// frame sides are such lines).
bool IsWholePixelLine(const DrawOp& op) {
  return op.kind == DrawOp::kLine && (op.from.h == op.to.h || op.from.v == op.to.v) && op.pen.pnSize.h > 0 &&
         op.pen.pnSize.v > 0;
}

// Puts the coverage of the pixels from `left` to `right` of row y onto them
// (`coverage` starts at column `coverageLeft`). A solid fore colour is
// blended straight in, without asking the pattern and the mode at every pixel.
void PutCoverageRow(std::uint32_t* row, const std::uint8_t* coverage, int coverageLeft, int left, int right, int y,
                    const InkTransfer& transfer, bool solid) {
  if (solid) {
    for (int x = left; x < right; ++x)
      if (const int ink = coverage[x - coverageLeft]) row[x] = Blend(row[x], transfer.fore, ink);
    return;
  }
  for (int x = left; x < right; ++x)
    if (const int ink = coverage[x - coverageLeft]) transfer.Combine(row[x], x, y, ink);
}

// A mask put down with its pen or anchor at device (x, y), through the clip.
void PutMask(cairo_surface_t* image, const CoverageMask& mask, int x, int y, const Region& clip,
             const InkTransfer& transfer) {
  if (mask.coverage.empty()) return;
  const int maskLeft = x + mask.left, maskTop = y + mask.top;
  const SurfaceRows pixels = RowsOf(image);
  const bool solid = transfer.SolidFore();
  for (const IntRect& q : clip.Rects()) {
    const int left = std::max(q.left, maskLeft), right = std::min(q.right, maskLeft + mask.width);
    const int top = std::max(q.top, maskTop), bottom = std::min(q.bottom, maskTop + mask.height);
    for (int row = top; row < bottom; ++row) {
      const std::uint8_t* coverageRow = mask.coverage.data() + static_cast<std::size_t>(row - maskTop) * mask.width;
      PutCoverageRow(pixels.Row(row), coverageRow, maskLeft, left, right, row, transfer, solid);
    }
  }
  cairo_surface_mark_dirty(image);
}

// A text run: its coverage put down at the pen, through the clip.
void PutTextRun(cairo_surface_t* image, const DrawOp& op, DeviceShift shift, const Region& clip,
                const InkTransfer& transfer) {
  PutMask(image, TextMaskOf(op), op.pen.pnLoc.h + shift.dx, op.pen.pnLoc.v + shift.dy, clip, transfer);
}

// The whole-pixel point an outline's geometry is kept relative to: a line's
// start, a shape's top-left corner.
Point OutlineAnchor(const DrawOp& op) { return op.kind == DrawOp::kLine ? op.from : Point{op.rect.top, op.rect.left}; }

// Lines and shapes other than regions, clipped to one rectangle: their
// outlines are the same wherever their anchor lies, and the same strokes and
// shapes recur in a picture and from picture to picture. A region's
// rectangles are not worth a key. A clip of many rectangles is cut into the
// outline by cairo itself, which moves its edges there by a little: such a
// fill is not the kept mask cut by the clip.
bool HasRepeatableOutline(const DrawOp& op, const Region& clip) {
  return clip.Rects().size() == 1 &&
         (op.kind == DrawOp::kLine || (op.kind == DrawOp::kShape && op.shape != ShapeKind::kRegion));
}

void AppendKeyNumbers(std::string& key, std::initializer_list<int> numbers) {
  for (int n : numbers) key.append(reinterpret_cast<const char*>(&n), sizeof n);
}

// Everything an outline's coverage depends on, relative to its anchor.
std::string OutlineMaskKey(const DrawOp& op, Point anchor) {
  std::string key = "o";
  AppendKeyNumbers(key,
                   {op.kind, static_cast<int>(op.shape), static_cast<int>(op.verb), op.pen.pnSize.h, op.pen.pnSize.v});
  if (op.kind == DrawOp::kLine) {
    AppendKeyNumbers(key, {op.to.h - anchor.h, op.to.v - anchor.v});
    return key;
  }
  AppendKeyNumbers(key, {op.rect.right - anchor.h, op.rect.bottom - anchor.v, op.ovalWidth, op.ovalHeight,
                         op.startAngle, op.arcAngle});
  if (op.shape == ShapeKind::kPoly)
    for (const Point& p : op.points) AppendKeyNumbers(key, {p.h - anchor.h, p.v - anchor.v});
  return key;
}

// A line or shape whose coverage is kept: its mask put down at its anchor, through the clip.
void PutRepeatableOutline(cairo_surface_t* image, const DrawOp& op, DeviceShift shift, const Region& clip,
                          const InkTransfer& transfer) {
  const Point anchor = OutlineAnchor(op);
  const CoverageMask& mask = CachedMask(OutlineMaskKey(op, anchor), [&] {
    return RasteriseCoverage([&](cairo_t* cr) { AddOpOutline(cr, op); }, anchor, true);
  });
  PutMask(image, mask, anchor.h + shift.dx, anchor.v + shift.dy, clip, transfer);
}

// The device pixels the op's outline can reach within `area`; empty when none.
// The box of the path's points holds every pixel the fill can cover; finding
// the exact filled box would cost a tessellation of its own.
IntRect OutlineReach(const DrawOp& op, DeviceShift shift, const IntRect& area) {
  if (op.kind == DrawOp::kLine) {
    // The swept pen's outline has the corners of the pen at both ends: its box is theirs.
    const IntRect box = LineBox(op, shift);
    return IntRect{std::max(area.left, box.left - 1), std::max(area.top, box.top - 1),
                   std::min(area.right, box.right + 1), std::min(area.bottom, box.bottom + 1)};
  }
  cairo_t* measure = MeasuringContext();
  cairo_new_path(measure);
  AddOpOutline(measure, op);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_path_extents(measure, &x1, &y1, &x2, &y2);
  cairo_new_path(measure);
  if (x2 <= x1 || y2 <= y1) return IntRect{};
  // One pixel more on every side, a margin for the antialiased edge.
  const IntRect reach{static_cast<int>(std::floor(x1 + shift.dx)) - 1, static_cast<int>(std::floor(y1 + shift.dy)) - 1,
                      static_cast<int>(std::ceil(x2 + shift.dx)) + 1, static_cast<int>(std::ceil(y2 + shift.dy)) + 1};
  return IntRect{std::max(area.left, reach.left), std::max(area.top, reach.top), std::min(area.right, reach.right),
                 std::min(area.bottom, reach.bottom)};
}

// The op's outline filled into a coverage mask of `reach`, through the clip,
// then put onto the image's pixels there.
void PutOutline(cairo_surface_t* image, const DrawOp& op, DeviceShift shift, const Region& clip, const IntRect& reach,
                const InkTransfer& transfer) {
  cairo_surface_t* mask =
      cairo_image_surface_create(CAIRO_FORMAT_A8, reach.right - reach.left, reach.bottom - reach.top);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  cairo_t* cr = cairo_create(mask);
  cairo_translate(cr, -reach.left, -reach.top);
  cairo_new_path(cr);
  for (const IntRect& q : clip.Rects()) cairo_rectangle(cr, q.left, q.top, q.right - q.left, q.bottom - q.top);
  cairo_clip(cr);
  cairo_translate(cr, shift.dx, shift.dy);
  AddOpOutline(cr, op);
  cairo_fill(cr);
  cairo_destroy(cr);

  const SurfaceRows coverage = RowsOf(mask);
  const SurfaceRows pixels = RowsOf(image);
  const bool solid = transfer.SolidFore();
  for (int y = reach.top; y < reach.bottom; ++y) {
    std::uint32_t* row = pixels.Row(y);
    const unsigned char* coverageRow = coverage.data + (y - reach.top) * coverage.stride;
    PutCoverageRow(row, coverageRow, reach.left, reach.left, reach.right, y, transfer, solid);
  }
  cairo_surface_mark_dirty(image);
  cairo_surface_destroy(mask);
}

// An image surface of white pixels over pixels of its own, which it frees:
// written white at once, instead of cleared by cairo and then painted white
// through a context made for it (a picture's canvas is made for every export).
cairo_surface_t* NewWhiteImage(int width, int height) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  if (stride <= 0) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  auto* pixels = static_cast<unsigned char*>(std::malloc(bytes));
  if (!pixels) return nullptr;
  std::memset(pixels, 0xFF, bytes);
  cairo_surface_t* s = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride);
  static const cairo_user_data_key_t kOwnedPixels{};
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(s, &kOwnedPixels, pixels, std::free) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    std::free(pixels);
    return nullptr;
  }
  return s;
}

}  // namespace

CairoCanvas::CairoCanvas(int width, int height) : Canvas(width, height) {
  if (width <= 0 || height <= 0 ||
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 > limits::kMaxMemoryBlockBytes)
    return;
  surface_ = NewWhiteImage(width, height);
}

CairoCanvas::~CairoCanvas() {
  if (surface_) cairo_surface_destroy(surface_);
}

RGBColor CairoCanvas::GetPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return kWhiteColor;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
  auto wide = [](std::uint32_t c) { return static_cast<std::uint16_t>((c & 0xFF) * 0x101); };
  return RGBColor{wide(p >> 16), wide(p >> 8), wide(p)};
}

bool CairoCanvas::WritePng(const std::string& path) const {
  return surface_ && cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool CairoCanvas::EncodePng(std::string& bytes) const {
  bytes.clear();
  if (!surface_) return false;
  auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  return cairo_surface_write_to_png_stream(surface_, append, &bytes) == CAIRO_STATUS_SUCCESS;
}

void CairoCanvas::Render(const DrawOp& op) {
  if (!surface_ || op.kind == DrawOp::kComment) return;
  const DeviceShift shift{-op.origin.h, -op.origin.v};
  const Region clip = DeviceClip(op, Width(), Height(), shift);
  if (clip.Empty()) return;
  const InkTransfer transfer = TransferOf(op);
  if (IsWholePixelRect(op)) {
    PutWholePixelRect(surface_, op, shift, clip, transfer);
    return;
  }
  if (IsWholePixelLine(op)) {
    PutWholePixelBox(surface_, LineBox(op, shift), clip, transfer);
    return;
  }
  if (op.kind == DrawOp::kText) {
    PutTextRun(surface_, op, shift, clip, transfer);
    return;
  }
  if (HasRepeatableOutline(op, clip)) {
    PutRepeatableOutline(surface_, op, shift, clip, transfer);
    return;
  }
  const IntRect reach = OutlineReach(op, shift, clip.Bounds());
  if (reach.Empty()) return;
  PutOutline(surface_, op, shift, clip, reach, transfer);
}

void CairoCanvas::RenderCopy(Canvas& src, const Rect& srcRect, const Rect& dstRect, short mode) {
  auto* from = dynamic_cast<CairoCanvas*>(&src);
  if (!surface_ || !from || !from->surface_) return;
  int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
  int dw = dstRect.right - dstRect.left, dh = dstRect.bottom - dstRect.top;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  // Rectangles are in each port's local coordinates.
  int sx0 = srcRect.left - src.Origin().h, sy0 = srcRect.top - src.Origin().v;
  int dx0 = dstRect.left - Origin().h, dy0 = dstRect.top - Origin().v;
  Region clip(IntRect{0, 0, Width(), Height()});
  if (Clip()) {
    Region c = *Clip();
    c.Offset(-Origin().h, -Origin().v);
    clip = Region::Intersect(clip, c);
  }
  cairo_surface_flush(from->surface_);
  cairo_surface_flush(surface_);
  const unsigned char* sdata = cairo_image_surface_get_data(from->surface_);
  int sstride = cairo_image_surface_get_stride(from->surface_);
  // A port copying onto itself reads the old pixels from a copy of them;
  // any other source is read in place (a window's redraw copies its whole
  // offscreen image, and a fresh buffer of that size per redraw is costly).
  std::vector<unsigned char> oldPixels;
  if (from == this) {
    oldPixels.assign(sdata, sdata + static_cast<std::size_t>(sstride) * static_cast<std::size_t>(from->Height()));
    sdata = oldPixels.data();
  }
  // The source column of each destination column, -1 outside the source.
  std::vector<int> sourceColumn(static_cast<std::size_t>(dw));
  for (int x = 0; x < dw; ++x) {
    int sx = sx0 + static_cast<int>(static_cast<long>(x) * sw / dw);
    sourceColumn[static_cast<std::size_t>(x)] = sx < 0 || sx >= from->Width() ? -1 : sx;
  }
  constexpr std::uint32_t kWhite = 0xFFFFFF;  // what lies outside the source
  const bool inkOver = (mode & 3) == srcOr;
  unsigned char* ddata = cairo_image_surface_get_data(surface_);
  int dstride = cairo_image_surface_get_stride(surface_);
  // The clip's rectangles are disjoint: each destination pixel is visited once.
  for (const IntRect& q : clip.Rects()) {
    int left = std::max(q.left, dx0), right = std::min(q.right, dx0 + dw);
    int top = std::max(q.top, dy0), bottom = std::min(q.bottom, dy0 + dh);
    for (int py = top; py < bottom; ++py) {
      int sy = sy0 + static_cast<int>(static_cast<long>(py - dy0) * sh / dh);
      const auto* srow =
          sy < 0 || sy >= from->Height() ? nullptr : reinterpret_cast<const std::uint32_t*>(sdata + sy * sstride);
      auto* to = reinterpret_cast<std::uint32_t*>(ddata + py * dstride);
      for (int px = left; px < right; ++px) {
        const int sx = sourceColumn[static_cast<std::size_t>(px - dx0)];
        const std::uint32_t s = srow != nullptr && sx >= 0 ? srow[sx] & 0xFFFFFF : kWhite;
        if (!inkOver) {
          to[px] = s;
          continue;
        }
        // Ink over what is there: with black fore and white back the darker channel wins.
        std::uint32_t d = to[px];
        std::uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) out |= std::min((d >> shift) & 0xFF, (s >> shift) & 0xFF) << shift;
        to[px] = out;
      }
    }
  }
  cairo_surface_mark_dirty(surface_);
}

}  // namespace vorne
