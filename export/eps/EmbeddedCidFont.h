#pragma once
// A Japanese font embedded in the EPS: a CID-keyed font holding exactly the
// glyphs the equation sets in it, joined with the Shift-JIS CMap so that the
// body's two-byte strings select its glyphs.
#include <cstdint>
#include <string>

namespace eps {

// Results besides 0 (success).
inline constexpr int kDDPSMakeInvalidCharacterErr = 1000;  // a character could not be converted or has no CID
inline constexpr int kDDPSMakeInvalidGlyphSysErr = 1001;   // a glyph's outline could not be read
inline constexpr int kEmbedMissingArgument = -109;

// Builds the font of `family` for `characters` (Shift-JIS bytes, each
// character once). `name` is the font's PostScript name; on return it is the
// composite font's name. The CIDFont resource is appended to `resource`, the
// "composefont" line to `setup`. `minutes` (a count of minutes from any fixed
// moment) makes the font's name prefix.
int MakeEmbedingFont(std::int16_t family, std::string& name, const std::string& characters, std::string& resource,
                     std::string& setup, std::uint32_t minutes);

}  // namespace eps
