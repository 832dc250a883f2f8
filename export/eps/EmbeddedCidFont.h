#pragma once
// A Japanese font embedded in the EPS: a CID-keyed font holding exactly the
// glyphs the equation sets in it, joined with the Shift-JIS CMap so that the
// body's two-byte strings select its glyphs.
#include <cstdint>
#include <set>
#include <string>

namespace eps {

// Results besides 0 (success).
inline constexpr int kDDPSMakeInvalidCharacterErr = 1000;  // a character could not be converted or has no CID
inline constexpr int kDDPSMakeInvalidGlyphSysErr = 1001;   // a glyph's outline could not be read
inline constexpr int kEmbedMissingArgument = -109;

// The characters a CID font is made for: single bytes and two-byte codes
// (high byte first) kept apart, since a single byte such as 0x85 (a letter
// of the one-byte text) would read as the lead byte of a two-byte code.
struct CidFontCharacters {
  std::string oneByte;
  std::string twoByte;
};

// Builds the font of `family` in `face` for `characters` (each character
// once), every glyph taken from the font that draws it on screen (the family
// itself or the installed font that lends it the character), with the styles
// the window makes up for it. `name` is the font's
// PostScript name; on return it is the composite font's name. The CIDFont
// resource is appended to `resource`, the "composefont" line to `setup`.
// `minutes` (a count of minutes from any fixed moment) makes the font's name
// prefix. The codes the font cannot carry (no CID, or no font has the glyph)
// are added to `leftOut`, when given, and the result says why.
int MakeEmbedingFont(std::int16_t family, std::int16_t face, std::string& name, const CidFontCharacters& characters,
                     std::string& resource, std::string& setup, std::uint32_t minutes,
                     std::set<std::uint16_t>* leftOut = nullptr);

}  // namespace eps
