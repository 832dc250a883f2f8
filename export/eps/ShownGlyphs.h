#pragma once
// The glyphs an EPS body shows, font by font: read back from the body's own
// text, so that every writer's characters are found whichever way it shows
// them (a string by codes, an array of glyph names).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eps {

struct FontGlyphUse {
  std::set<std::uint8_t> codes;  // shown by code in strings
  std::set<std::string> names;   // shown by glyph name
};

// Font name (as the body selects it) to the glyphs shown in it.
using ShownGlyphs = std::map<std::string, FontGlyphUse>;

// Reads the body's font selections (`/Name BUZ0sf`, `/Name BUZ0vsf`), its
// shows (a string before `BUZ0sh` or `BUZ0bsh`, an array of names before
// `BUZ0gsh`) and the graphics state saves and restores that bring a font back.
ShownGlyphs ScanShownGlyphs(std::string_view body);

}  // namespace eps
