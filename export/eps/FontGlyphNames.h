#pragma once
// The names a font file gives its glyphs: a glyph shown by name must be
// named as the font names it, which for the program's own fonts is not the
// standard name of the character.
#include "platform/fonts/FontMeasure.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace eps {

// A glyph as its font file holds it: outline and advance in the font's own units.
struct FontFileGlyph {
  double unitsPerEm = 0;
  double advance = 0;
  vorne::GlyphOutline outline;  // y upward
};

class FontGlyphNames {
 public:
  FontGlyphNames() = default;
  ~FontGlyphNames();
  FontGlyphNames(const FontGlyphNames&) = delete;
  FontGlyphNames& operator=(const FontGlyphNames&) = delete;

  // The name of the glyph a single-byte (Mac OS Roman) code shows in the
  // font file; nothing when the font has no such glyph or keeps no names.
  std::optional<std::string> NameOf(const std::string& file, int index, std::uint8_t code);
  // The single-byte code that shows the glyph of this name, the lowest when
  // several do; nothing when no code shows it.
  std::optional<std::uint8_t> CodeOfName(const std::string& file, int index, const std::string& name);
  // The glyph of that name in the font file, unscaled and unhinted; nothing
  // when the font has no glyph of the name. `madeUpFace` (kFaceBold,
  // kFaceItalic) slants and thickens it as the window makes up those styles.
  std::optional<FontFileGlyph> GlyphNamed(const std::string& file, int index, const std::string& name,
                                          std::int16_t madeUpFace = 0);

 private:
  // The opened face of the file, null when it cannot be opened.
  void* FaceOf(const std::string& file, int index);

  void* m_Library = nullptr;                             // the font library, opened on first use
  std::map<std::pair<std::string, int>, void*> m_Faces;  // opened faces (null: could not be opened)
};

}  // namespace eps
