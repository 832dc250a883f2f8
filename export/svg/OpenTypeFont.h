#pragma once
// A small OpenType font (CFF outlines) made from glyph outlines: the fonts an
// SVG carries inside itself, each holding exactly the glyphs the picture
// draws, so that a viewer shows its text as the outlines show it without any
// installed font. Every table a browser's font checker asks for is written.
#include "platform/fonts/FontMeasure.h"

#include <string>
#include <vector>

namespace svg {

struct OpenTypeGlyph {
  char32_t character = 0;       // the character that selects it (first plane)
  double advance = 0;           // font units
  vorne::GlyphOutline outline;  // font units, y upward
};

// Glyph coordinates are written to a tenth of a font unit, as the outline
// form of the SVG writes them: text and outlines then draw the same shapes.
inline constexpr double kOpenTypeCoordinateSteps = 10;

// The font file's bytes: an empty missing glyph, then the glyphs in order.
// `name` (letters and digits) is its family and PostScript name.
std::string OpenTypeFontData(const std::string& name, const std::vector<OpenTypeGlyph>& glyphs, int unitsPerEm);

}  // namespace svg
