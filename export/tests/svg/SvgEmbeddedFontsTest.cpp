// The SVG form with its fonts embedded: the characters are text in fonts the
// file carries, each font one a font library reads, holding every character
// the text asks of it.
#include "export/svg/SvgEmbeddedFonts.h"
#include "export/tests/svg/SvgTestSupport.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <regex>

namespace svg::test {
namespace {

// Checks which characters may be written as plain text, then whether the fonts embedded in an
// export really hold the characters its text uses. For each example the second test takes the
// fonts out of the SVG with a regular expression, decodes them in memory, opens them with FreeType
// and looks up each text element's character in the font it names. Both patterns depend on the
// exact attribute order and the decimal character references of the output.
TEST(SvgEmbeddedFonts, CharactersStandForThemselvesOnlyWhereAViewerDrawsThemAlone) {
  const std::pair<char32_t, bool> cases[] = {
      {U'A', true},       {U'\u0411', true},  {U'\u79C1', true},  {U'\u2211', true},  {U' ', false},
      {U'\u0301', false}, {U'\u05D0', false}, {U'\u0915', false}, {U'\uE000', false}, {U'\U0001D400', false},
  };
  for (const auto& [character, alone] : cases)
    EXPECT_EQ(SvgEmbeddedFonts::StandsAlone(character), alone) << std::hex << static_cast<unsigned>(character);
}

// Each digit adds six bits, and a byte is taken from the top as soon as eight are waiting. "QQ=="
// gives 16, then 16 * 64 + 16 = 1040 with 12 bits waiting; shifting by 4 leaves 65, the letter A.
// Decoding stops at the first "=", and the leftover bits are dropped.
std::string Base64Decoded(const std::string& text) {
  static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0, count = 0;
  for (char c : text) {
    const std::size_t at = digits.find(c);
    if (at == std::string::npos) break;
    bits = (bits << 6) | static_cast<unsigned>(at);
    if ((count += 6) >= 8) out.push_back(static_cast<char>((bits >> (count -= 8)) & 0xFF));
  }
  return out;
}

TEST(SvgEmbeddedFonts, EveryTextCharacterIsAGlyphOfTheFontTheFileCarries) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const fs::path& file : ExampleFiles()) {
    auto eqn = LoadEquation(Slurp(file));
    ASSERT_TRUE(eqn) << file;
    SvgOptions options;
    options.embedFonts = true;
    const std::string svgText = epsf_save_svg(eqn.get(), options).value_or("");
    EXPECT_EQ(svgText.find("<use"), std::string::npos) << file << ": a glyph is still an outline";
    // Each embedded font, read by the font library.
    std::map<std::string, FT_Face> faces;
    // FreeType reads a memory face from the caller's buffer without copying it, so the decoded
    // bytes must outlive the faces. When the vector grows, strings of this size are moved and keep
    // their heap buffers.
    std::vector<std::string> keep;
    const std::regex fontFace("font-family:\"([A-Za-z0-9]+)\";src:url\\(\"data:font/otf;base64,([A-Za-z0-9+/=]+)\"");
    for (std::sregex_iterator it(svgText.begin(), svgText.end(), fontFace), end; it != end; ++it) {
      keep.push_back(Base64Decoded((*it)[2]));
      FT_Face face = nullptr;
      ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(keep.back().data()),
                                   static_cast<FT_Long>(keep.back().size()), 0, &face),
                0)
          << file << ": " << (*it)[1];
      faces[(*it)[1]] = face;
    }
    // Each text element's character has a glyph with ink in its font.
    const std::regex text("font-family=\"([A-Za-z0-9]+)\"[^>]*>&#([0-9]+);</text>");
    int texts = 0;
    for (std::sregex_iterator it(svgText.begin(), svgText.end(), text), end; it != end; ++it, ++texts) {
      const auto face = faces.find((*it)[1]);
      ASSERT_NE(face, faces.end()) << file << ": no font " << (*it)[1];
      const FT_UInt glyph = FT_Get_Char_Index(face->second, std::stoul((*it)[2]));
      // Index 0 is FreeType's answer for a character the font does not map.
      ASSERT_NE(glyph, 0u) << file << ": " << (*it)[2];
      // Unscaled loading gives the outline in font units, so no character size has to be set on
      // the face first.
      ASSERT_EQ(FT_Load_Glyph(face->second, glyph, FT_LOAD_NO_SCALE), 0);
      EXPECT_GT(face->second->glyph->outline.n_points, 0) << file << ": " << (*it)[2];
    }
    // Without this count, a pattern that no longer fits the output would match nothing and let the
    // loop above pass.
    EXPECT_GT(texts, 0) << file;
    // The faces go before the buffers in keep and before the library.
    for (auto& [name, face] : faces) FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

}  // namespace
}  // namespace svg::test
