#pragma once
// Where an EPS body puts ink, gathered while it is written: the bounding
// box is drawn round it, not round the layout's extents, which take some
// faces' glyphs at their advance or at the font's ascent and descent.
// Coordinates are the body's: internal units, y growing downward.
#include "platform/fonts/FontMeasure.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace eps {

struct InkExtent {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty = true;

  void Add(double l, double t, double r, double b) {
    if (r < l || b < t) return;
    if (empty) {
      *this = InkExtent{l, t, r, b, false};
      return;
    }
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  }
};

// What a glyph's code is read as in its font.
enum class GlyphCodeKind { kSingleByte, kTwoByte, kUnicode };

// Adds the ink of one glyph shown with its origin at (x, y), measured by
// FreeType in the face the window draws the request with (the face the EPS
// carries or names), slanted or emboldened as the window makes those styles
// up. A glyph shown twice for a made-up bold adds its second impression,
// `boldShift` units to the right. A glyph with no ink adds nothing.
void AddGlyphInk(InkExtent& ink, const vorne::FontRequest& request, std::uint32_t code, GlyphCodeKind kind, double x,
                 double y, double boldShift);

// Adds the ink of a glyph outline (y upward) placed with its origin at (x, y).
void AddOutlineInk(InkExtent& ink, const vorne::GlyphOutline& outline, double x, double y);

// Adds the ink of a stroked open polyline: its points (x, y pairs) and the
// line width last, as the line procedures take them. The ends reach half the
// width round their points; each corner its miter's point, which PostScript
// draws up to its default miter limit.
void AddStrokeInk(InkExtent& ink, std::initializer_list<double> pointsAndWidth);

}  // namespace eps
