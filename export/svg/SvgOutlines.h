#pragma once
// An SVG document of the program's own export read back as outlines, for a
// printer that keeps vectors: the paths, the glyphs placed by "use", the
// rectangles (rounded too), circles and ellipses, filled and stroked, and
// the clip paths that cut them.
#include "platform/print/VectorDrawing.h"

#include <optional>
#include <string>

namespace svg {

// A drawing larger than this many points across or down (about 35 metres)
// is refused: no page holds it and its numbers would lose their meaning.
inline constexpr double kLargestOutlineDrawing = 100000;

// The drawing in points, its top left at (0, 0), its size the document's.
// Nothing when the text is not well-formed, has no size or view box, or
// holds an element, attribute or value the export does not write (what it
// cannot draw faithfully it does not draw at all).
std::optional<vorne::print::VectorDrawing> OutlinesOfSvg(const std::string& svgText);

}  // namespace svg
