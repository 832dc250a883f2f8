/*
 * Looks glyphs up in font files with FreeType, between one-byte codes and glyph names in both
 * directions, and reads a named glyph's outline in font units. Each lookup gets its face from
 * FaceOf, which starts the library on first use and keeps opened faces until the destructor. The
 * code lookups share GlyphIndexOfByte, while GlyphNamed lets FreeType walk the outline and gathers
 * the segments through the Unscaled callbacks. Faces are shared state: a code lookup changes the
 * selected charmap, and loading a glyph overwrites the face's glyph slot.
 */
#include "export/eps/FontGlyphNames.h"

#include "platform/text/MacRoman.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <initializer_list>

namespace eps {

namespace {

constexpr int kMacPlatform = 1;
constexpr int kMacRomanEncoding = 0;
constexpr unsigned kMaxGlyphName = 128;

// A Mac Roman charmap comes first, as it is indexed by the byte itself; if none has a glyph for
// the code, the byte is converted to Unicode and looked up there. The result 0 means no glyph.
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
  // FT_Done_FreeType also frees the faces still open in its library, so closing them after it
  // would free them twice.
  for (auto& [key, face] : m_Faces)
    if (face) FT_Done_Face(static_cast<FT_Face>(face));
  if (m_Library) FT_Done_FreeType(static_cast<FT_Library>(m_Library));
}

void* FontGlyphNames::FaceOf(const std::string& file, int index) {
  if (!m_Library) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    m_Library = library;
  }
  auto key = std::make_pair(file, index);
  auto it = m_Faces.find(key);
  if (it == m_Faces.end()) {
    FT_Face face = nullptr;
    // A failed open is stored as null too, so the same file and index are not tried again.
    if (FT_New_Face(static_cast<FT_Library>(m_Library), file.c_str(), index, &face) != 0) face = nullptr;
    it = m_Faces.emplace(key, face).first;
  }
  return it->second;
}

std::optional<std::string> FontGlyphNames::NameOf(const std::string& file, int index, std::uint8_t code) {
  auto face = static_cast<FT_Face>(FaceOf(file, index));
  if (!face || !FT_HAS_GLYPH_NAMES(face)) return std::nullopt;
  const FT_UInt glyph = GlyphIndexOfByte(face, code);
  if (glyph == 0) return std::nullopt;
  char name[kMaxGlyphName] = {};
  if (FT_Get_Glyph_Name(face, glyph, name, sizeof name) != 0 || name[0] == 0) return std::nullopt;
  return std::string(name);
}

std::optional<std::uint8_t> FontGlyphNames::CodeOfName(const std::string& file, int index, const std::string& name) {
  auto face = static_cast<FT_Face>(FaceOf(file, index));
  if (!face || !FT_HAS_GLYPH_NAMES(face)) return std::nullopt;
  const FT_UInt glyph = FT_Get_Name_Index(face, name.c_str());
  if (glyph == 0) return std::nullopt;
  // The lowest code wins when several lead to the glyph. The counter is wider than a byte so that
  // it can pass 255 and end the loop.
  for (unsigned code = 0; code <= UINT8_MAX; ++code)
    if (GlyphIndexOfByte(face, static_cast<std::uint8_t>(code)) == glyph) return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

namespace {

struct UnscaledSink {
  vorne::GlyphOutline* out;
  // True once a contour has begun: FreeType reports no end of contour, so the next move closes the
  // previous one and GlyphNamed closes the last.
  bool open = false;
};

vorne::PathCommand CommandAt(vorne::PathCommand::Kind kind, std::initializer_list<const FT_Vector*> points) {
  vorne::PathCommand c{kind};
  int i = 0;
  for (const FT_Vector* p : points) {
    c.x[i] = static_cast<double>(p->x);
    c.y[i] = static_cast<double>(p->y);
    ++i;
  }
  return c;
}

int UnscaledMoveTo(const FT_Vector* to, void* user) {
  auto* sink = static_cast<UnscaledSink*>(user);
  if (sink->open) sink->out->push_back({vorne::PathCommand::kClose});
  sink->out->push_back(CommandAt(vorne::PathCommand::kMove, {to}));
  sink->open = true;
  return 0;
}
int UnscaledLineTo(const FT_Vector* to, void* user) {
  static_cast<UnscaledSink*>(user)->out->push_back(CommandAt(vorne::PathCommand::kLine, {to}));
  return 0;
}
int UnscaledConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  static_cast<UnscaledSink*>(user)->out->push_back(CommandAt(vorne::PathCommand::kQuad, {control, to}));
  return 0;
}
int UnscaledCubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  static_cast<UnscaledSink*>(user)->out->push_back(CommandAt(vorne::PathCommand::kCubic, {c1, c2, to}));
  return 0;
}

}  // namespace

std::optional<FontFileGlyph> FontGlyphNames::GlyphNamed(const std::string& file, int index, const std::string& name,
                                                        std::int16_t madeUpFace) {
  auto face = static_cast<FT_Face>(FaceOf(file, index));
  if (!face || !FT_IS_SCALABLE(face) || !FT_HAS_GLYPH_NAMES(face)) return std::nullopt;
  const FT_UInt glyph = FT_Get_Name_Index(face, name.c_str());
  // Index 0 is the missing glyph, found only by its own name.
  if (glyph == 0 && name != ".notdef") return std::nullopt;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return std::nullopt;
  FontFileGlyph result;
  result.unitsPerEm = face->units_per_EM;
  result.advance = static_cast<double>(face->glyph->metrics.horiAdvance);
  // The styles made up in the order and measure the window makes them up.
  FT_Outline& outline = face->glyph->outline;
  if (madeUpFace & vorne::kFaceItalic) {
    // The matrix is in 16.16 fixed point, where 0x10000 is 1: y stays as it is and x shifts in
    // proportion to y.
    FT_Matrix shear{0x10000, vorne::kMadeUpItalicShear, 0, 0x10000};
    FT_Outline_Transform(&outline, &shear);
  }
  if (madeUpFace & vorne::kFaceBold) {
    const auto strength = static_cast<FT_Pos>(std::lround(vorne::kMadeUpBoldStrengthEm * face->units_per_EM));
    // Only the horizontal strength is set, so heights stay; a strength of 20 units passes 40 here
    // and adds the same 40 to the advance.
    FT_Outline_EmboldenXY(&outline, 2 * strength, 0);
    FT_Outline_Translate(&outline, strength, 0);
    result.advance += 2.0 * static_cast<double>(strength);
  }
  FT_Outline_Funcs funcs{UnscaledMoveTo, UnscaledLineTo, UnscaledConicTo, UnscaledCubicTo, 0, 0};
  UnscaledSink sink{&result.outline};
  if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink) != 0) return std::nullopt;
  // A glyph without contours, such as a space, opens none and keeps an empty outline beside its
  // advance.
  if (sink.open) result.outline.push_back({vorne::PathCommand::kClose});
  return result;
}

}  // namespace eps
