#include "platform/gfx/RecordingCanvas.h"

#include <string>

namespace vorne {
namespace {

std::string Num(int v) { return std::to_string(v); }

std::string RecordedRectText(const Rect& r) {
  return Num(r.left) + "," + Num(r.top) + "," + Num(r.right) + "," + Num(r.bottom);
}

std::string PenText(const PenState& pen) {
  return " pen " + Num(pen.pnSize.h) + "x" + Num(pen.pnSize.v) + " mode " + Num(pen.pnMode);
}

const char* VerbName(ShapeVerb verb) {
  switch (verb) {
    case ShapeVerb::kFrame: return "Frame";
    case ShapeVerb::kPaint: return "Paint";
    case ShapeVerb::kErase: return "Erase";
    case ShapeVerb::kInvert: return "Invert";
    case ShapeVerb::kFill: return "Fill";
  }
  return "?";
}

const char* ShapeName(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::kRect: return "Rect";
    case ShapeKind::kOval: return "Oval";
    case ShapeKind::kRoundRect: return "RoundRect";
    case ShapeKind::kArc: return "Arc";
    case ShapeKind::kPoly: return "Poly";
    case ShapeKind::kRegion: return "Rgn";
  }
  return "?";
}

}  // namespace

std::string RecordingCanvas::Describe(const DrawOp& op) {
  switch (op.kind) {
    case DrawOp::kLine:
      return "LineTo " + Num(op.from.h) + "," + Num(op.from.v) + " -> " + Num(op.to.h) + "," + Num(op.to.v) +
             PenText(op.pen);
    case DrawOp::kShape: {
      std::string s = std::string(VerbName(op.verb)) + ShapeName(op.shape) + " ";
      if (op.shape == ShapeKind::kPoly) {
        for (std::size_t i = 0; i < op.points.size(); ++i)
          s += (i ? " " : "") + Num(op.points[i].h) + "," + Num(op.points[i].v);
      } else if (op.shape == ShapeKind::kRegion) {
        for (std::size_t i = 0; i < op.region.Rects().size(); ++i) {
          const IntRect& r = op.region.Rects()[i];
          s += (i ? " " : "") + ("[" + Num(r.left) + "," + Num(r.top) + "," + Num(r.right) + "," + Num(r.bottom) + "]");
        }
      } else {
        s += RecordedRectText(op.rect);
      }
      if (op.shape == ShapeKind::kRoundRect) s += " oval " + Num(op.ovalWidth) + "x" + Num(op.ovalHeight);
      if (op.shape == ShapeKind::kArc) s += " angles " + Num(op.startAngle) + "," + Num(op.arcAngle);
      if (op.verb == ShapeVerb::kFrame || op.verb == ShapeVerb::kPaint) s += PenText(op.pen);
      return s;
    }
    case DrawOp::kText: {
      std::string s = "Text \"";
      for (char c : op.text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') {
          s += c;
        } else {
          static const char kHex[] = "0123456789ABCDEF";
          s += "\\x";
          s += kHex[u >> 4];
          s += kHex[u & 15];
        }
      }
      s += op.unicode ? "\" unicode at " : "\" at ";
      s += Num(op.pen.pnLoc.h) + "," + Num(op.pen.pnLoc.v) + " font " + Num(op.font.family) + " face " +
           Num(op.font.face) + " size " + Num(op.font.size);
      if (op.scale.numerH != op.scale.denomH || op.scale.numerV != op.scale.denomV)
        s += " scale " + Num(op.scale.numerH) + "/" + Num(op.scale.denomH) + "," + Num(op.scale.numerV) + "/" +
             Num(op.scale.denomV);
      return s;
    }
    case DrawOp::kComment: {
      std::string s = "PicComment " + Num(op.commentKind);
      for (std::uint8_t b : op.commentData) s += " " + Num(b);
      return s;
    }
  }
  return "?";
}

std::vector<std::string> RecordingCanvas::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(ops_.size());
  for (const DrawOp& op : ops_) lines.push_back(Describe(op));
  return lines;
}

void RecordingCanvas::RenderCopy(Canvas&, const Rect& srcRect, const Rect& dstRect, short mode) {
  copies_.push_back("CopyBits " + RecordedRectText(srcRect) + " -> " + RecordedRectText(dstRect) + " mode " +
                    Num(mode));
}

}  // namespace vorne
