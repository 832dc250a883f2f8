#pragma once
// A drawing made of outlines, for a printer that keeps it as vectors (and
// its text sharp at any resolution) instead of one picture: filled and
// stroked outlines in points, y downward, each clipped or not.
#include "platform/fonts/FontMeasure.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vorne::print {

// One closed or open outline; its commands are in the drawing's points,
// y downward (not a glyph outline's pixels, y upward).
struct VectorOutline {
  std::vector<PathCommand> commands;
  bool evenOdd = false;  // the fill rule: even-odd, else non-zero winding
};

struct VectorColour {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const VectorColour&) const = default;
};

struct VectorShape {
  VectorOutline outline;
  std::optional<VectorColour> fill;  // none: not filled
  std::optional<VectorColour> stroke;
  double strokeWidth = 1;  // points; butt ends, mitred corners up to 4 widths
  // The shape shows only inside the union of these areas; empty: everywhere.
  std::vector<VectorOutline> clip;
};

// What a drawing shows: the rectangle from (0, 0) to (width, height) points,
// and what is on it.
struct VectorDrawing {
  double width = 0, height = 0;
  std::vector<VectorShape> shapes;
};

}  // namespace vorne::print
