#include "export/svg/SvgTextFonts.h"

#include "foundation/HFontInfo.h"
#include "foundation/OpenTypeFontNames.h"
#include "model/CEqn.h"
#include "platform/fonts/FontRegistry.h"
#include "platform/text/MacRoman.h"

#include <cstring>

namespace svg {

namespace {

std::string Utf8Of(const HString& name) {
  const char* text = name.text();
  return text ? vorne::MacRomanToUtf8(std::string_view(text, static_cast<std::size_t>(name.length()))) : std::string();
}

bool IsProgramFont(const std::string& family) {
  const vorne::FontRegistry& registry = vorne::FontRegistry::Instance();
  const vorne::FontFamily number = registry.FamilyFromName(family);
  if (number == vorne::kNoFontFamily) return false;
  const std::string folder = vorne::ProgramFontDirectory();
  const std::string& file = registry.Face(number).file;
  return !folder.empty() && file.compare(0, folder.size(), folder) == 0;
}

}  // namespace

std::string FontNameOf(CEqn& eqn, CEq* node) { return Utf8Of(eqn.eq_get_font_name(node)); }

std::string FontSlotName(CEqn& eqn, int slot) {
  const unsigned char* name = eqn.eq_get_font_slot(slot);
  if (!name) return {};
  return vorne::MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
}

TextFont ResolveFamily(const std::string& name, unsigned face) {
  TextFont font{name, face};
  const std::string roman = vorne::Utf8ToMacRoman(name);
  if (roman.empty() || roman.size() > 255) return font;
  HFontInfo info;
  info.m_FontName = roman.c_str();
  info.m_Face = static_cast<std::int16_t>(face);
  if (info.get_font_face_from_OpenType_name() == 0) return font;
  unsigned char source[256], family[256];
  source[0] = static_cast<unsigned char>(roman.size());
  std::memcpy(source + 1, roman.data(), roman.size());
  short outFace = static_cast<short>(face);
  if (!Simplify_OTF_FullName_Into_FamilyAndFace(source, static_cast<short>(face), family, outFace)) return font;
  font.family = vorne::MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(family + 1), family[0]));
  font.face = static_cast<unsigned>(outFace);
  return font;
}

std::string FontKey(const TextFont& font) {
  std::string key = font.family;
  if (font.face & kFaceBoldBit) key += "-bold";
  if (font.face & kFaceItalicBit) key += "-italic";
  return key;
}

std::uint32_t CharacterOfCode(const std::string& family, std::uint16_t code) {
  if (code < 0x80 || IsProgramFont(family)) return code;
  return code <= 0xFF ? vorne::MacRomanToUnicode(static_cast<std::uint8_t>(code)) : 0;
}

}  // namespace svg
