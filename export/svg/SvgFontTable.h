#pragma once
// Which SVG font data file holds the glyphs of a used-font key. The build's
// generator of the data files reads its rows from SvgFontTable.cpp.
#include <string>

namespace svg {

struct SvgFontFile {
  const char* key;   // family, then "-bold" and/or "-italic"
  const char* file;  // data file in the SVG font folder
};

inline constexpr int kSvgFontFileCount = 118;
extern const SvgFontFile g_SvgFontDataResTable[kSvgFontFileCount];

// The file of the first row whose key is exactly `key`; null when none is.
const char* SvgFontFileOf(const std::string& key);

}  // namespace svg
