#include "export/eps/FontGlyphNames.h"

#include "platform/text/MacRoman.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace eps {

namespace {

constexpr int kMacPlatform = 1;
constexpr int kMacRomanEncoding = 0;
constexpr unsigned kMaxGlyphName = 128;

FT_UInt GlyphIndexOfByte(FT_Face face, std::uint8_t code) {
  for (int i = 0; i < face->num_charmaps; ++i) {
    FT_CharMap map = face->charmaps[i];
    if (map->platform_id == kMacPlatform && map->encoding_id == kMacRomanEncoding) {
      FT_Set_Charmap(face, map);
      if (FT_UInt index = FT_Get_Char_Index(face, code)) return index;
    }
  }
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return 0;
  return FT_Get_Char_Index(face, vorne::MacRomanToUnicode(code));
}

}  // namespace

FontGlyphNames::~FontGlyphNames() {
  for (auto& [key, face] : m_Faces)
    if (face) FT_Done_Face(static_cast<FT_Face>(face));
  if (m_Library) FT_Done_FreeType(static_cast<FT_Library>(m_Library));
}

std::optional<std::string> FontGlyphNames::NameOf(const std::string& file, int index, std::uint8_t code) {
  if (!m_Library) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    m_Library = library;
  }
  auto key = std::make_pair(file, index);
  auto it = m_Faces.find(key);
  if (it == m_Faces.end()) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(m_Library), file.c_str(), index, &face) != 0) face = nullptr;
    it = m_Faces.emplace(key, face).first;
  }
  auto face = static_cast<FT_Face>(it->second);
  if (!face || !FT_HAS_GLYPH_NAMES(face)) return std::nullopt;
  const FT_UInt glyph = GlyphIndexOfByte(face, code);
  if (glyph == 0) return std::nullopt;
  char name[kMaxGlyphName] = {};
  if (FT_Get_Glyph_Name(face, glyph, name, sizeof name) != 0 || name[0] == 0) return std::nullopt;
  return std::string(name);
}

}  // namespace eps
