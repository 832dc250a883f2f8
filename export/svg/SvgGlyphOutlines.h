#pragma once
// The glyphs of an SVG document as outlines: each glyph the equation draws is
// defined once as a path, from the same font files and with the same made-up
// styles the screen and the bitmap pictures draw with, and placed wherever it
// stands by a "use" element. No viewer needs any of the program's fonts.
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "platform/fonts/FontMeasure.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace svg {

// An outline as SVG path data, each point written by `point` (which places
// and scales it for the document).
std::string SvgPathData(const vorne::GlyphOutline& outline, const std::function<std::string(double, double)>& point);

// One glyph as the font service draws it: family, face bits and code.
struct GlyphKey {
  vorne::FontFamily family = vorne::kNoFontFamily;
  std::int16_t face = 0;
  std::uint16_t code = 0;
  bool twoByte = false;
  bool operator<(const GlyphKey& other) const {
    return std::tie(family, face, code, twoByte) < std::tie(other.family, other.face, other.code, other.twoByte);
  }
};

// Glyph outlines are defined at this size: one unit is a thousandth of the em.
inline constexpr double kGlyphDefinitionSize = 1000;

class SvgGlyphSet {
 public:
  // The identifier of the glyph's path, defined on first use; empty for a
  // glyph without ink (a blank), which needs no element.
  std::string IdOf(const GlyphKey& key);
  // A "defs" element with every glyph used, in order of first use, put first
  // in the root; nothing when no glyph was used.
  void AppendDefinitions(CMlXMLDocument& doc, CMlXMLElement& root) const;
  // The path data of a glyph's outline at the definition size, y downward.
  static std::string PathDataOf(const GlyphKey& key);

 private:
  std::map<GlyphKey, std::string> ids_;                     // empty id: no ink
  std::vector<std::pair<std::string, std::string>> paths_;  // id, path data, in order of first use
};

}  // namespace svg
