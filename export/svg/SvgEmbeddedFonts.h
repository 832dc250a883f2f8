#pragma once
// The fonts an SVG carries when asked to embed them: every glyph the picture
// draws becomes a character of a small font made for the picture (one per
// font and face drawn), so that the characters are text a reader can select
// and search, shown in shapes identical to the outline form's (the same
// outlines, made-up styles included), with no installed font needed. The
// fonts travel inside the file as OpenType data in @font-face rules.
#include "export/svg/OpenTypeFont.h"
#include "export/svg/SvgGlyphOutlines.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace svg {

// A glyph as text: the embedded font's family and the character it is in that font.
struct TextGlyph {
  std::string family;
  char32_t character = 0;
};

class SvgEmbeddedFonts {
 public:
  // The font and character that show the glyph; nothing for a glyph without
  // ink, which needs no element. The glyph's character is its own where
  // that is a plain character of the first plane not yet taken in the font,
  // else one of the private-use area.
  std::optional<TextGlyph> Place(const GlyphKey& key);
  // A "defs" element with a style of one @font-face rule per font, put first
  // in the root; nothing when no glyph was placed.
  void AppendFontFaces(CMlXMLDocument& doc, CMlXMLElement& root) const;
  // The character a glyph stands for, or 0 when it stands for none (a piece
  // of a stretched shape).
  static char32_t CharacterOf(const GlyphKey& key);
  // Whether a character can stand for itself in a text element of its own:
  // no control, blank, combining mark, or letter of a script a viewer
  // reorders or reshapes.
  static bool StandsAlone(char32_t character);

 private:
  struct Font {
    std::string family;
    std::vector<OpenTypeGlyph> glyphs;
    std::set<char32_t> taken;
    char32_t nextPrivate;
  };
  std::map<std::pair<vorne::FontFamily, std::int16_t>, std::size_t> fontOf_;
  std::vector<Font> fonts_;
  std::map<GlyphKey, std::optional<TextGlyph>> placed_;
};

}  // namespace svg
