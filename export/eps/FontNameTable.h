#pragma once
// The PostScript name a font file gives itself in its naming table.
#include <optional>
#include <string>

namespace eps {

// The first name record of ID 6: one of platforms 1 to 3 taken as it is, else
// one of platform 0 (UTF-16) turned into Mac OS Roman. `index` picks the face
// of a collection. Nothing when the file cannot be read or holds no such name.
std::optional<std::string> PostScriptNameOfFontFile(const std::string& path, int index);

}  // namespace eps
