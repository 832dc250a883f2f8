#include "platform/gfx/Canvas.h"

#include "platform/fonts/UnicodeGlyphs.h"
#include "platform/text/Utf8.h"

#include <algorithm>

namespace vorne {
namespace {

// The port drawing falls back to, and the current port, are each thread's
// own: pictures drawn on different threads never share a pen or a clip.
NullCanvas& ProcessPort() {
  thread_local NullCanvas port;
  return port;
}

thread_local Canvas* gCurrentCanvas = nullptr;

std::int16_t ClampedCoordinate(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

Canvas::Canvas(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {}

Canvas::~Canvas() {
  if (gCurrentCanvas == this) SetPort(nullptr);
  delete openPoly_;
}

Rect Canvas::PortRect() const { return MakeRect(origin_.h, origin_.v, origin_.h + width_, origin_.v + height_); }

void Canvas::PenNormal() {
  pen_.pnSize = Point{1, 1};
  pen_.pnMode = patCopy;
  pen_.pnPat = kBlackPattern;
}

void Canvas::PenSize(short width, short height) {
  pen_.pnSize = Point{std::max<short>(height, 0), std::max<short>(width, 0)};
}

void Canvas::MoveTo(short h, short v) {
  pen_.pnLoc = Point{v, h};
  if (openPoly_) {
    // A move inside an open polygon starts a new outline at that point.
    openPoly_->points.push_back(pen_.pnLoc);
  }
}

void Canvas::Move(short dh, short dv) {
  MoveTo(ClampedCoordinate(pen_.pnLoc.h + dh), ClampedCoordinate(pen_.pnLoc.v + dv));
}

void Canvas::LineTo(short h, short v) {
  Point from = pen_.pnLoc;
  pen_.pnLoc = Point{v, h};
  if (openPoly_) {
    if (openPoly_->points.empty()) openPoly_->points.push_back(from);
    openPoly_->points.push_back(pen_.pnLoc);
    return;
  }
  if (penVisible_ < 0 || pen_.pnSize.h <= 0 || pen_.pnSize.v <= 0) return;
  DrawOp op = MakeOp(DrawOp::kLine);
  op.from = from;
  op.to = pen_.pnLoc;
  Render(op);
}

void Canvas::Line(short dh, short dv) {
  LineTo(ClampedCoordinate(pen_.pnLoc.h + dh), ClampedCoordinate(pen_.pnLoc.v + dv));
}

DrawOp Canvas::MakeOp(DrawOp::Kind kind) const {
  DrawOp op;
  op.kind = kind;
  op.pen = pen_;
  op.fore = fore_;
  op.back = back_;
  op.font = text;
  op.clip = clip_;
  op.origin = origin_;
  return op;
}

void Canvas::Emit(DrawOp& op, ShapeVerb verb, const Pattern* fill) {
  op.verb = verb;
  if (fill) op.fillPattern = *fill;
  if (verb == ShapeVerb::kInvert) {
    op.hilite = hilite_;
    hilite_.reset();
  }
  // Framing draws with the pen, so an invisible or empty pen frames nothing.
  if (verb == ShapeVerb::kFrame && (penVisible_ < 0 || pen_.pnSize.h <= 0 || pen_.pnSize.v <= 0)) return;
  Render(op);
}

void Canvas::Shape(ShapeKind kind, ShapeVerb verb, const Rect& r, const Pattern* fill) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  DrawOp op = MakeOp(DrawOp::kShape);
  op.shape = kind;
  op.rect = r;
  Emit(op, verb, fill);
}

void Canvas::RoundRect(ShapeVerb verb, const Rect& r, short ow, short oh, const Pattern* fill) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  DrawOp op = MakeOp(DrawOp::kShape);
  op.shape = ShapeKind::kRoundRect;
  op.rect = r;
  op.ovalWidth = std::max<short>(ow, 0);
  op.ovalHeight = std::max<short>(oh, 0);
  Emit(op, verb, fill);
}

void Canvas::Arc(ShapeVerb verb, const Rect& r, short start, short arc, const Pattern* fill) {
  if (r.right <= r.left || r.bottom <= r.top || arc == 0) return;
  DrawOp op = MakeOp(DrawOp::kShape);
  op.shape = ShapeKind::kArc;
  op.rect = r;
  op.startAngle = start;
  op.arcAngle = std::clamp<int>(arc, -360, 360);
  Emit(op, verb, fill);
}

PolyHandle Canvas::OpenPoly() {
  delete openPoly_;
  openPoly_ = new Polygon();
  HidePen();
  // The handle returned is the one the caller keeps; the port fills it until ClosePoly.
  return openPoly_;
}

void Canvas::ClosePoly() {
  if (!openPoly_) return;
  Polygon* poly = openPoly_;
  openPoly_ = nullptr;
  ShowPen();
  if (poly->points.empty()) return;
  int l = poly->points[0].h, r = l, t = poly->points[0].v, b = t;
  for (const Point& p : poly->points) {
    l = std::min<int>(l, p.h);
    r = std::max<int>(r, p.h);
    t = std::min<int>(t, p.v);
    b = std::max<int>(b, p.v);
  }
  poly->polyBBox = MakeRect(l, t, r, b);
}

void KillPoly(PolyHandle poly) { delete poly; }

void Canvas::Poly(ShapeVerb verb, PolyHandle poly, const Pattern* fill) {
  if (!poly || poly->points.size() < 2 || poly == openPoly_) return;
  DrawOp op = MakeOp(DrawOp::kShape);
  op.shape = ShapeKind::kPoly;
  op.points = poly->points;
  op.rect = poly->polyBBox;
  Emit(op, verb, fill);
}

void Canvas::Rgn(ShapeVerb verb, RgnHandle rgn, const Pattern* fill) {
  if (!rgn || rgn->Empty()) return;
  DrawOp op = MakeOp(DrawOp::kShape);
  op.shape = ShapeKind::kRegion;
  op.region = *rgn;
  IntRect b = rgn->Bounds();
  op.rect = MakeRect(b.left, b.top, b.right, b.bottom);
  Emit(op, verb, fill);
}

void Canvas::SetClip(RgnHandle rgn) {
  if (rgn) clip_ = *rgn;
}

void Canvas::GetClip(RgnHandle rgn) const {
  if (!rgn) return;
  // A wide-open clip reads back as the largest rectangle the coordinates hold.
  *rgn = clip_ ? *clip_ : Region(IntRect{-32767, -32767, 32767, 32767});
}

void Canvas::DrawBytes(const std::string& bytes, bool twoByte, const TextScale& scale) {
  if (bytes.empty()) return;
  const FontRequest request = RequestFor(text, scale);
  DrawOp op = MakeOp(DrawOp::kText);
  op.text = bytes;
  op.twoByte = twoByte;
  op.scale = scale;
  Render(op);
  int advance = 0;
  if (twoByte) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
      advance += MeasureTwoByteGlyph(
                     request, static_cast<std::uint16_t>((std::uint8_t(bytes[i]) << 8) | std::uint8_t(bytes[i + 1])))
                     .advance;
  } else {
    for (char c : bytes) advance += MeasureGlyph(request, static_cast<std::uint8_t>(c)).advance;
  }
  pen_.pnLoc.h = ClampedCoordinate(pen_.pnLoc.h + advance);
}

void Canvas::DrawText(const char* bytes, short first, short count) {
  if (!bytes || count <= 0 || first < 0) return;
  DrawBytes(std::string(bytes + first, static_cast<std::size_t>(count)), false, TextScale{});
}

void Canvas::DrawTwoByte(std::uint16_t code) {
  char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  DrawBytes(std::string(bytes, 2), true, TextScale{});
}

void Canvas::DrawUnicode(char32_t code) {
  DrawOp op = MakeOp(DrawOp::kText);
  AppendUtf8(op.text, code);
  op.unicode = true;
  Render(op);
  pen_.pnLoc.h = ClampedCoordinate(pen_.pnLoc.h + MeasureUnicodeGlyph(RequestFor(text, TextScale{}), code).advance);
}

void Canvas::StdText(short count, const char* bytes, Point numer, Point denom) {
  if (!bytes || count <= 0) return;
  TextScale scale;
  scale.numerH = numer.h;
  scale.numerV = numer.v;
  scale.denomH = denom.h;
  scale.denomV = denom.v;
  DrawBytes(std::string(bytes, static_cast<std::size_t>(count)), false, scale);
}

short Canvas::TextWidth(const char* bytes, short first, short count) const {
  if (!bytes || count <= 0 || first < 0) return 0;
  const FontRequest request = RequestFor(text);
  int width = 0;
  for (short i = 0; i < count; ++i) width += MeasureGlyph(request, static_cast<std::uint8_t>(bytes[first + i])).advance;
  return ClampedCoordinate(width);
}

void Canvas::PicComment(short kind, short size, const std::uint8_t* data) {
  DrawOp op = MakeOp(DrawOp::kComment);
  op.commentKind = kind;
  if (data && size > 0) op.commentData.assign(data, data + size);
  Render(op);
}

void Canvas::InvalRect(const Rect& r) { update_ = Region::Union(update_, Region(r)); }

void Canvas::CopyBits(Canvas& src, Canvas& dst, const Rect& srcRect, const Rect& dstRect, short mode) {
  dst.RenderCopy(src, srcRect, dstRect, mode);
}

Canvas& CurrentPort() { return gCurrentCanvas ? *gCurrentCanvas : ProcessPort(); }

Canvas* GetPort() { return gCurrentCanvas; }

Canvas* SetPort(Canvas* port) {
  Canvas* previous = gCurrentCanvas;
  gCurrentCanvas = port;
  SetCurrentTextPort(port);
  return previous;
}

}  // namespace vorne
