#pragma once
// What an SVG export is asked to do: the import and export options that
// bear on it and the export scale, with their factory values.
#include <cstdint>

namespace svg {

struct SvgOptions {
  bool formatAndIndent = true;            // "Format and Indent MathML": line breaks and indentation
  bool addXmlHeader = true;               // "SVG Add XML Header"
  std::uint16_t exportRatePercent = 100;  // the export scale, in percent
  bool minimumBoundingBox = true;         // "Use Minimum Bounding Box": the box holds the ink alone, as the EPS's
  bool embedFonts = false;                // "SVG Embed Used Fonts": characters as text in fonts the file carries
};

}  // namespace svg
