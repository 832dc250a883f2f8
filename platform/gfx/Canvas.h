#pragma once
// A drawing port with the old 2-D library's semantics in integer pixels:
// the pen hangs below and to the right of its path, shapes are framed,
// painted, erased, inverted or filled with an 8x8 pattern in a transfer
// mode, everything is clipped to a region, and text is drawn by font family,
// face and size with an optional separate horizontal and vertical scale.
//
// The port keeps the state and turns every call into one DrawOp carrying the
// geometry in local coordinates and the state it needs; a back end renders
// it (cairo) or keeps it (recording, for tests).
#include "platform/fonts/FontMeasure.h"
#include "platform/fonts/TextPort.h"
#include "platform/gfx/PortTypes.h"
#include "platform/gfx/Region.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorne {

enum class ShapeKind { kRect, kOval, kRoundRect, kArc, kPoly, kRegion };
enum class ShapeVerb { kFrame, kPaint, kErase, kInvert, kFill };

struct Polygon {
  Rect polyBBox;
  std::vector<Point> points;
};
using PolyHandle = Polygon*;

struct DrawOp {
  enum Kind { kLine, kShape, kText, kComment } kind = kLine;
  ShapeKind shape = ShapeKind::kRect;
  ShapeVerb verb = ShapeVerb::kPaint;
  Point from, to;                     // a line's ends
  Rect rect;                          // rectangles, ovals, arcs, round rectangles
  int ovalWidth = 0, ovalHeight = 0;  // round rectangles
  int startAngle = 0, arcAngle = 0;   // degrees, 0 at the top, clockwise
  std::vector<Point> points;          // polygons
  Region region;                      // regions
  Pattern fillPattern;                // the pattern of a fill
  PenState pen;
  RGBColor fore, back;
  // Text: bytes drawn from the pen position with the font and scale.
  std::string text;
  bool twoByte = false;
  bool unicode = false;  // text is UTF-8, drawn by code point
  TextState font;
  TextScale scale;
  // Picture comments pass through to recorded pictures only.
  int commentKind = 0;
  std::vector<std::uint8_t> commentData;
  // An inversion in highlight mode: the background colour and this colour
  // trade places and every other colour stays.
  std::optional<RGBColor> hilite;
  std::optional<Region> clip;  // none: not clipped
  Point origin;                // the port origin when the op was made
};

// The font request for text in `state`, drawn at `scale`.
inline FontRequest RequestFor(const TextState& state, const TextScale& scale = TextScale{}) {
  FontRequest request;
  request.family = state.family;
  request.face = state.face;
  request.size = state.size;
  request.scale = scale;
  return request;
}

class Canvas : public TextPort {
 public:
  Canvas(int width, int height);
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect PortRect() const;

  // Pen.
  void GetPenState(PenState& state) const { state = pen_; }
  void SetPenState(const PenState& state) { pen_ = state; }
  void PenNormal();
  void PenSize(short width, short height);
  void PenMode(short mode) { pen_.pnMode = mode; }
  void PenPat(const Pattern& pattern) { pen_.pnPat = pattern; }
  void HidePen() { --penVisible_; }
  void ShowPen() { ++penVisible_; }
  Point GetPen() const { return pen_.pnLoc; }
  void MoveTo(short h, short v);
  void Move(short dh, short dv);
  void LineTo(short h, short v);
  void Line(short dh, short dv);

  // Colours.
  void RGBForeColor(const RGBColor& c) { fore_ = c; }
  void RGBBackColor(const RGBColor& c) { back_ = c; }
  void GetForeColor(RGBColor& c) const { c = fore_; }
  void GetBackColor(RGBColor& c) const { c = back_; }
  RGBColor ForeColor() const { return fore_; }
  RGBColor BackColor() const { return back_; }

  // Shapes.
  void FrameRect(const Rect& r) { Shape(ShapeKind::kRect, ShapeVerb::kFrame, r); }
  void PaintRect(const Rect& r) { Shape(ShapeKind::kRect, ShapeVerb::kPaint, r); }
  void EraseRect(const Rect& r) { Shape(ShapeKind::kRect, ShapeVerb::kErase, r); }
  void InvertRect(const Rect& r) { Shape(ShapeKind::kRect, ShapeVerb::kInvert, r); }
  void FillRect(const Rect& r, const Pattern& p) { Shape(ShapeKind::kRect, ShapeVerb::kFill, r, &p); }
  void FrameOval(const Rect& r) { Shape(ShapeKind::kOval, ShapeVerb::kFrame, r); }
  void PaintOval(const Rect& r) { Shape(ShapeKind::kOval, ShapeVerb::kPaint, r); }
  void EraseOval(const Rect& r) { Shape(ShapeKind::kOval, ShapeVerb::kErase, r); }
  void InvertOval(const Rect& r) { Shape(ShapeKind::kOval, ShapeVerb::kInvert, r); }
  void FillOval(const Rect& r, const Pattern& p) { Shape(ShapeKind::kOval, ShapeVerb::kFill, r, &p); }
  void FrameRoundRect(const Rect& r, short ow, short oh) { RoundRect(ShapeVerb::kFrame, r, ow, oh, nullptr); }
  void PaintRoundRect(const Rect& r, short ow, short oh) { RoundRect(ShapeVerb::kPaint, r, ow, oh, nullptr); }
  void EraseRoundRect(const Rect& r, short ow, short oh) { RoundRect(ShapeVerb::kErase, r, ow, oh, nullptr); }
  void InvertRoundRect(const Rect& r, short ow, short oh) { RoundRect(ShapeVerb::kInvert, r, ow, oh, nullptr); }
  void FillRoundRect(const Rect& r, short ow, short oh, const Pattern& p) {
    RoundRect(ShapeVerb::kFill, r, ow, oh, &p);
  }
  void FrameArc(const Rect& r, short start, short arc) { Arc(ShapeVerb::kFrame, r, start, arc, nullptr); }
  void PaintArc(const Rect& r, short start, short arc) { Arc(ShapeVerb::kPaint, r, start, arc, nullptr); }
  void EraseArc(const Rect& r, short start, short arc) { Arc(ShapeVerb::kErase, r, start, arc, nullptr); }
  void InvertArc(const Rect& r, short start, short arc) { Arc(ShapeVerb::kInvert, r, start, arc, nullptr); }
  void FillArc(const Rect& r, short start, short arc, const Pattern& p) { Arc(ShapeVerb::kFill, r, start, arc, &p); }

  // Polygons: between OpenPoly and ClosePoly the pen's lines are collected, not drawn.
  PolyHandle OpenPoly();
  void ClosePoly();
  void FramePoly(PolyHandle poly) { Poly(ShapeVerb::kFrame, poly, nullptr); }
  void PaintPoly(PolyHandle poly) { Poly(ShapeVerb::kPaint, poly, nullptr); }
  void ErasePoly(PolyHandle poly) { Poly(ShapeVerb::kErase, poly, nullptr); }
  void InvertPoly(PolyHandle poly) { Poly(ShapeVerb::kInvert, poly, nullptr); }
  void FillPoly(PolyHandle poly, const Pattern& p) { Poly(ShapeVerb::kFill, poly, &p); }

  void FrameRgn(RgnHandle rgn) { Rgn(ShapeVerb::kFrame, rgn, nullptr); }
  void PaintRgn(RgnHandle rgn) { Rgn(ShapeVerb::kPaint, rgn, nullptr); }
  void EraseRgn(RgnHandle rgn) { Rgn(ShapeVerb::kErase, rgn, nullptr); }
  void InvertRgn(RgnHandle rgn) { Rgn(ShapeVerb::kInvert, rgn, nullptr); }
  // Highlight mode for the next inversion only (of any shape).
  void SetHiliteModeOn(const RGBColor& hilite) { hilite_ = hilite; }
  void FillRgn(RgnHandle rgn, const Pattern& p) { Rgn(ShapeVerb::kFill, rgn, &p); }

  // Clipping, in local coordinates.
  void ClipRect(const Rect& r) { clip_ = Region(r); }
  void SetClip(RgnHandle rgn);
  void GetClip(RgnHandle rgn) const;
  void ClipNothing() { clip_.reset(); }  // the wide-open clip of a new port
  const std::optional<Region>& Clip() const { return clip_; }
  // Puts back a clip read earlier through Clip(), wide open included.
  void RestoreClip(const std::optional<Region>& saved) { clip_ = saved; }

  // The local coordinates of the port's top-left corner.
  void SetOrigin(short h, short v) { origin_ = Point{v, h}; }
  Point Origin() const { return origin_; }

  // Text in the port's font (the TextPort state); the pen moves by the advance.
  void TextFont(FontFamily family) { text.family = family; }
  void TextFace(short face) { text.face = face; }
  void TextSize(short size) { text.size = size; }
  void TextMode(short mode) { text.mode = mode; }
  void DrawChar(char ch) { DrawText(&ch, 0, 1); }
  void DrawText(const char* bytes, short first, short count);
  void DrawTwoByte(std::uint16_t code);
  // One character by its code point, in a font that has it (see
  // UnicodeGlyphFamily).
  void DrawUnicode(char32_t code);
  // DrawText at the scale numer / denom (horizontal h, vertical v).
  void StdText(short count, const char* bytes, Point numer, Point denom);
  short TextWidth(const char* bytes, short first, short count) const;

  void PicComment(short kind, short size, const std::uint8_t* data);

  // Updates invalidated by pixel copies that could not be made.
  void InvalRect(const Rect& r);
  const Region& UpdateRegion() const { return update_; }

  // Copies pixels between ports; srcCopy and srcOr are the modes used.
  static void CopyBits(Canvas& src, Canvas& dst, const Rect& srcRect, const Rect& dstRect, short mode);

 protected:
  virtual void Render(const DrawOp& op) = 0;
  virtual void RenderCopy(Canvas& src, const Rect& srcRect, const Rect& dstRect, short mode) = 0;
  DrawOp MakeOp(DrawOp::Kind kind) const;

 private:
  void Shape(ShapeKind kind, ShapeVerb verb, const Rect& r, const Pattern* fill = nullptr);
  void RoundRect(ShapeVerb verb, const Rect& r, short ow, short oh, const Pattern* fill);
  void Arc(ShapeVerb verb, const Rect& r, short start, short arc, const Pattern* fill);
  void Poly(ShapeVerb verb, PolyHandle poly, const Pattern* fill);
  void Rgn(ShapeVerb verb, RgnHandle rgn, const Pattern* fill);
  void Emit(DrawOp& op, ShapeVerb verb, const Pattern* fill);
  void DrawBytes(const std::string& bytes, bool twoByte, const TextScale& scale);

  int width_;
  int height_;
  PenState pen_;
  int penVisible_ = 0;  // the pen draws while this is 0
  RGBColor fore_ = kBlackColor;
  std::optional<RGBColor> hilite_;
  RGBColor back_ = kWhiteColor;
  std::optional<Region> clip_;
  Point origin_;
  Region update_;
  PolyHandle openPoly_ = nullptr;  // the polygon being collected
};

// The port drawing goes to. Without one set, a process-wide port that draws nowhere.
Canvas& CurrentPort();
// Makes `port` current (also for text measuring); returns the previous one (null: none).
Canvas* SetPort(Canvas* port);
Canvas* GetPort();

// Makes a port current for a scope and puts the previous one back.
class PortScope {
 public:
  explicit PortScope(Canvas* port) : previous_(SetPort(port)) {}
  ~PortScope() { SetPort(previous_); }
  PortScope(const PortScope&) = delete;
  PortScope& operator=(const PortScope&) = delete;

 private:
  Canvas* previous_;
};

// A port that keeps its state and draws nothing.
class NullCanvas : public Canvas {
 public:
  NullCanvas() : Canvas(0, 0) {}

 protected:
  void Render(const DrawOp&) override {}
  void RenderCopy(Canvas&, const Rect&, const Rect&, short) override {}
};

void KillPoly(PolyHandle poly);

}  // namespace vorne
