#include "export/svg/SvgEmbeddedFonts.h"

#include "export/eps/EmbeddedProgramFont.h"
#include "export/eps/FontNameTable.h"
#include "export/eps/ProgramGlyphCharacters.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/text/MacRoman.h"
#include "platform/fonts/NameEncoding.h"

#include <algorithm>
#include <iterator>

namespace svg {

namespace {

constexpr char kFamilyPrefix[] = "VorneEmbedded";
constexpr char32_t kPrivateUseFirst = 0xE000;
constexpr char32_t kPrivateUseLast = 0xF8FF;
constexpr char32_t kFirstPlaneEnd = 0x10000;
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Text set in the embedded fonts is drawn at its exact size and place, as the outlines are.
constexpr char kTextRule[] = "text{text-rendering:geometricPrecision;white-space:pre}";

// Characters that never stand alone as themselves: a viewer would draw them
// as nothing, join them to a neighbour, or reorder or reshape their run.
struct CharacterRange {
  char32_t first, last;
};
constexpr CharacterRange kNotAlone[] = {
    {0x0000, 0x0020}, {0x007F, 0x00A0}, {0x00AD, 0x00AD},  // controls, blanks, soft hyphen
    {0x0300, 0x036F}, {0x0483, 0x0489},                    // combining marks
    {0x0590, 0x08FF},                                      // right-to-left scripts
    {0x0900, 0x109F},                                      // scripts shaped by syllable
    {0x1100, 0x11FF}, {0x1780, 0x17FF}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x2000, 0x200F},
    {0x2028, 0x202F}, {0x205F, 0x206F},  // blanks and direction marks
    {0x20D0, 0x20FF},                    // combining marks for symbols
    {0x3000, 0x3000}, {0xD800, 0xF8FF},  // ideographic blank, surrogates, private use
    {0xFB1D, 0xFDFF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFE70, 0xFEFF}, {0xFFF0, 0xFFFF},
};

std::string Base64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 2]);
    out.push_back(kBase64Digits[(group >> 18) & 0x3F]);
    out.push_back(kBase64Digits[(group >> 12) & 0x3F]);
    out.push_back(i + 1 < bytes.size() ? kBase64Digits[(group >> 6) & 0x3F] : '=');
    out.push_back(i + 2 < bytes.size() ? kBase64Digits[group & 0x3F] : '=');
  }
  return out;
}

}  // namespace

bool SvgEmbeddedFonts::StandsAlone(char32_t character) {
  if (character >= kFirstPlaneEnd) return false;
  return std::none_of(std::begin(kNotAlone), std::end(kNotAlone),
                      [&](const CharacterRange& range) { return character >= range.first && character <= range.last; });
}

char32_t SvgEmbeddedFonts::CharacterOf(const GlyphKey& key) {
  if (key.twoByte) return vorne::MacJapaneseToUnicode(key.code);
  const vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  if (key.family == vorne::kNoFontFamily || !registry.Exists(key.family))
    return vorne::MacRomanToUnicode(key.code & 0xFF);
  const vorne::FontFace& face = registry.Face(key.family);
  const std::string name = eps::PostScriptNameOfFontFile(face.file, face.index).value_or(std::string());
  // The program's fonts place their glyphs by code whatever their characters.
  if (!name.empty() && !eps::ProgramFontFileOf(name).empty())
    return eps::ProgramGlyphCharacter(name, static_cast<std::uint8_t>(key.code & 0xFF));
  return vorne::MacRomanToUnicode(key.code & 0xFF);
}

std::optional<TextGlyph> SvgEmbeddedFonts::Place(const GlyphKey& key) {
  if (auto known = placed_.find(key); known != placed_.end()) return known->second;
  vorne::FontRequest request;
  request.family = key.family;
  request.face = key.face;
  request.size = kGlyphDefinitionSize;
  OpenTypeGlyph glyph;
  glyph.outline = vorne::GlyphOutlineOf(request, key.code, key.twoByte);
  std::optional<TextGlyph> placed;
  if (!glyph.outline.empty()) {
    const vorne::GlyphInfo measured = key.twoByte ? vorne::MeasureTwoByteGlyph(request, key.code)
                                                  : vorne::MeasureGlyph(request, static_cast<std::uint8_t>(key.code));
    glyph.advance = measured.advance;
    const auto fontKey = std::make_pair(key.family, key.face);
    auto at = fontOf_.find(fontKey);
    if (at == fontOf_.end()) {
      at = fontOf_.emplace(fontKey, fonts_.size()).first;
      fonts_.push_back(Font{kFamilyPrefix + std::to_string(fonts_.size() + 1), {}, {}, kPrivateUseFirst});
    }
    Font& font = fonts_[at->second];
    char32_t character = CharacterOf(key);
    if (!StandsAlone(character) || font.taken.count(character)) {
      while (font.taken.count(font.nextPrivate) && font.nextPrivate < kPrivateUseLast) ++font.nextPrivate;
      character = font.nextPrivate;
    }
    if (!font.taken.count(character)) {
      font.taken.insert(character);
      glyph.character = character;
      font.glyphs.push_back(std::move(glyph));
      placed = TextGlyph{font.family, character};
    }
  }
  placed_.emplace(key, placed);
  return placed;
}

void SvgEmbeddedFonts::AppendFontFaces(CMlXMLDocument& doc, CMlXMLElement& root) const {
  if (fonts_.empty()) return;
  std::string rules = kTextRule;
  for (const Font& font : fonts_) {
    const std::string data = OpenTypeFontData(font.family, font.glyphs, static_cast<int>(kGlyphDefinitionSize));
    rules += "\n@font-face{font-family:\"" + font.family + "\";src:url(\"data:font/otf;base64," + Base64(data) +
             "\") format(\"opentype\")}";
  }
  CMlXMLElement defs = doc.CreateElement("defs");
  CMlXMLElement style = doc.CreateElement("style");
  style.SetAttribute("type", "text/css");
  CMlXMLText text = doc.CreateTextNode(rules);
  style.AppendChild(text);
  defs.AppendChild(style);
  root.InsertFirst(defs);
}

}  // namespace svg
