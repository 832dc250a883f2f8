#pragma once
// The program's own fonts carried inside the EPS: nothing outside this
// program has them, so every one the body shows glyphs in is written as a
// Type 1 font holding exactly those glyphs, under the name the body selects
// it by, taken from the same font file the screen draws with.
#include "export/eps/FontGlyphNames.h"
#include "export/eps/ShownGlyphs.h"

#include <cstdint>
#include <string>

namespace eps {

// The program font file that gives itself this PostScript name; empty for a
// name no program font has.
std::string ProgramFontFileOf(const std::string& postScriptName);

// The font resource (DSC-bracketed, lines ending with the EPS line end) that
// defines `name` as a Type 1 font with the glyphs of `use` from `file`: codes
// through the encoding, names as they are. Glyphs the file lacks are left out.
// `madeUpFace` gives the glyphs the styles the window makes up for a face the
// file has not (see FontGlyphNames::GlyphNamed).
std::string ProgramFontResource(const std::string& name, const std::string& file, const FontGlyphUse& use,
                                FontGlyphNames& glyphNames, std::int16_t madeUpFace = 0);

}  // namespace eps
