#pragma once
// What an SVG export is asked to do: the import and export options that
// bear on it and the export scale, with their factory values.
#include <cstdint>
#include <string>

namespace svg {

struct SvgOptions {
  bool formatAndIndent = true;            // "Format and Indent MathML": line breaks and indentation
  bool embedUsedFonts = true;             // "SVG Embed Used Fonts"
  bool addXmlHeader = true;               // "SVG Add XML Header"
  std::uint16_t exportRatePercent = 100;  // the export scale, in percent
  std::string fontFolder;                 // the SVG font data files; empty: the program's own folder
};

// The folder of the generated SVG font data files: $VORNE_SVG_FONT_DIR, else the build's own.
std::string ProgramSvgFontDirectory();

}  // namespace svg
