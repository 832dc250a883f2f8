#pragma once
// PostScript glyph names of single-byte character codes.

namespace eps {

// The name of code 1 to 255 (Mac OS Roman); null for any other code.
const char* PostScriptGlyphName(unsigned code);

}  // namespace eps
