#pragma once
// The SVG font data files, each read and parsed once per process: an export
// copies the glyphs it needs from the parsed form instead of reading and
// parsing the whole file again for every equation.
#include "MathMLConvert/xml/XmlNodeStore.h"

#include <memory>
#include <string>
#include <vector>

namespace svg {

// One element child of a font's root element.
struct SvgFontChild {
  vorne::xml::XmlNodeIndex node;  // a deep copy in the font's store, outside any tree
  bool isGlyph;                   // a "glyph" element
  long glyphCode;                 // the code its "unicode" value stands for; -1 for none
};

// A parsed font data file: its root element (without children) and every
// element child in document order, all kept in one store.
struct SvgFontData {
  vorne::xml::XmlNodeStore store;
  vorne::xml::XmlNodeIndex root = vorne::xml::kNoXmlNode;
  std::vector<SvgFontChild> children;
};

// The font of the data file at `path`; null when the file is missing, too
// short, too large or not XML (a failure is not remembered, so a file that
// appears later is found). A file changed since it was read is read again.
// Safe from any thread; what it returns stays valid while it is held.
std::shared_ptr<const SvgFontData> LoadSvgFontData(const std::string& path);

// The whole content of a font data file; empty when it is missing, shorter
// than any font or too large for the XML reader.
std::string ReadSvgFontFile(const std::string& path);

// The code a glyph's "unicode" value stands for: one character (the text
// elements write a code as that character), or "&#x" and hex digits; -1 for none.
long GlyphCode(const std::string& value);

}  // namespace svg
