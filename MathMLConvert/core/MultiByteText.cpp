#include "MathMLConvert/core/MultiByteText.h"

#include <iconv.h>

std::size_t Utf8CharacterLength(const std::string& text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  return length;
}

bool IsWellFormedMultibyte(const std::string& text, std::size_t i) {
  return static_cast<unsigned char>(text[i]) >= 0x80 && Utf8CharacterLength(text, i) > 1;
}

bool IsGeneralPunctuation(const std::string& character) {
  constexpr std::uint32_t kGeneralPunctuationFirst = 0x2000;
  constexpr std::uint32_t kGeneralPunctuationLast = 0x206F;
  const std::uint32_t code = Utf8CodePoint(character);
  return code >= kGeneralPunctuationFirst && code <= kGeneralPunctuationLast;
}

std::uint32_t Utf8CodePoint(const std::string& character) {
  static constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  if (character.empty() || character.size() > 4) return 0;
  if (character.size() == 1) return static_cast<unsigned char>(character[0]);
  std::uint32_t code = static_cast<unsigned char>(character[0]) & kLeadBits[character.size()];
  for (std::size_t k = 1; k < character.size(); ++k)
    code = (code << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
  return code;
}

namespace {

// The two-byte code of one UTF-8 character through an open converter, or
// empty; the converter is left in its initial state.
std::string TwoByteCodeThrough(iconv_t converter, const std::string& character) {
  char converted[8];
  char* in = const_cast<char*>(character.data());
  std::size_t inLeft = character.size();
  char* out = converted;
  std::size_t outLeft = sizeof converted;
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (result != 0 || inLeft != 0 || sizeof converted - outLeft != 2) return {};
  // A code that reads back as another character is not the character's
  // (CP932 gives U+2014 EM DASH the code of U+2015 HORIZONTAL BAR).
  std::string code(converted, 2);
  if (Cp932ToUtf8(code) != character) return {};
  return code;
}

}  // namespace

std::string TwoByteCode(const std::string& character) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  std::string code = TwoByteCodeThrough(converter, character);
  iconv_close(converter);
  return code;
}

bool IsUtf8WithMultibyte(const std::string& text) {
  bool multibyte = false;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(text, i);
    if (length == 1) return false;
    multibyte = true;
    i += length;
  }
  return multibyte;
}

bool Utf8ToTwoByteCodes(const std::string& text, std::string& codes, std::uint32_t& missing,
                        MissingTwoByteSpelling spelling) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  codes.clear();
  codes.reserve(text.size());
  bool converted = true;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, i);
    if (length == 1) {
      codes += text[i++];
      continue;
    }
    const std::string character = text.substr(i, length);
    const std::string code = TwoByteCodeThrough(converter, character);
    if (code.empty() && spelling != nullptr && spelling(Utf8CodePoint(character), codes)) {
      i += length;
      continue;
    }
    if (code.empty()) {
      missing = Utf8CodePoint(character);
      converted = false;
      break;
    }
    codes += code;
    i += length;
  }
  iconv_close(converter);
  return converted;
}

std::string Cp932ToUtf8(const std::string& text) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text.size() / 2, '?');
  // A two-byte CP932 code is at most three bytes of UTF-8.
  std::string out(text.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0 && iconv(converter, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1)) {
    if (outLeft == 0) break;
    const std::size_t skipped = inLeft < 2 ? inLeft : 2;
    in += skipped;
    inLeft -= skipped;
    *to++ = '?';
    --outLeft;
  }
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  return out;
}
