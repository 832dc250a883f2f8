#include "MathMLConvert/xml/XmlText.h"
#include "platform/text/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <xercesc/util/XMLString.hpp>

static_assert(sizeof(XMLCh) == sizeof(char16_t), "the DOM's characters are UTF-16 units");

namespace vorne::xml {

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
  } else {
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  }
}

}  // namespace

std::u16string ToUtf16(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      length = 1, code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    }
    bool valid = length != 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (!valid) {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    AppendUtf16(out, code);
    i += length;
  }
  return out;
}

namespace {

// The code point of the well-formed sequence at text[i], and its length; 0
// for a malformed one.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0)
    length = 2, code = lead & 0x1F, minimum = 0x80;
  else if ((lead & 0xF0) == 0xE0)
    length = 3, code = lead & 0x0F, minimum = 0x800;
  else if ((lead & 0xF8) == 0xF0)
    length = 4, code = lead & 0x07, minimum = 0x10000;
  else
    return 0;
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

constexpr bool IsAsciiNameStart(char32_t code) {
  return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || code == '_' || code == ':';
}

constexpr bool IsAsciiNameCharacter(char32_t code, bool first) {
  return IsAsciiNameStart(code) || (!first && ((code >= '0' && code <= '9') || code == '.' || code == '-'));
}

// Outside ASCII: the Latin-1 letters and everything from U+0100 that is not
// a private, special or non-character code; the middle dot only after the
// first character.
bool IsWideNameCharacter(char32_t code, bool first) {
  if (code == 0xB7) return !first;
  if (code < 0xC0 || code == 0xD7 || code == 0xF7) return false;
  return code < 0xE000 || (code >= 0xF900 && code <= 0xFFFD);
}

}  // namespace

namespace {

// Where the text's first malformed sequence starts; its size when it has none.
size_t WellFormedLength(const std::string& text) {
  size_t i = 0;
  char32_t code = 0;
  while (i < text.size()) {
    // ASCII bytes need no decoding: skip them eight at a time.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t eight = 0;
    while (i + sizeof eight <= text.size()) {
      std::memcpy(&eight, text.data() + i, sizeof eight);
      if ((eight & kHighBits) != 0) break;
      i += sizeof eight;
    }
    // The ASCII bytes short of eight (all of a short text) need no decoding either.
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    if (i == text.size()) break;
    const size_t length = DecodeUtf8(text, i, code);
    if (length == 0) break;
    i += length;
  }
  return i;
}

// The text with each byte of a malformed sequence replaced, the first of
// which starts at `from`.
std::string CleanedFrom(const std::string& text, size_t from) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  std::string out(text, 0, from);
  char32_t code = 0;
  for (size_t i = from; i < text.size();) {
    const size_t length = DecodeUtf8(text, i, code);
    if (length == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace

void CleanUtf8InPlace(std::string& text) {
  const size_t i = WellFormedLength(text);
  if (i != text.size()) text = CleanedFrom(text, i);
}

std::string CleanUtf8(const std::string& text) {
  const size_t i = WellFormedLength(text);
  return i == text.size() ? text : CleanedFrom(text, i);
}

namespace {

// What a byte may be in an XML name, looked up in one step: an ASCII byte
// is told by the table alone, a byte of a wider character sends the name to
// the decoding check.
enum NameByteRole : unsigned char { kNotInName = 0, kNameStart = 1, kNameCharacter = 2, kWideByte = 4 };

constexpr std::array<unsigned char, 256> NameByteRoles() {
  std::array<unsigned char, 256> roles{};
  for (char32_t code = 0; code < 0x80; ++code) {
    if (IsAsciiNameCharacter(code, true))
      roles[code] = kNameStart | kNameCharacter;
    else if (IsAsciiNameCharacter(code, false))
      roles[code] = kNameCharacter;
  }
  for (unsigned byte = 0x80; byte < roles.size(); ++byte) roles[byte] = kWideByte;
  return roles;
}

constexpr std::array<unsigned char, 256> kNameByteRoles = NameByteRoles();

// The check of a name holding a character outside ASCII, character by character.
bool IsWideXmlName(std::string_view text) {
  size_t i = 0;
  char32_t code = 0;
  while (i < text.size()) {
    const size_t length = DecodeUtf8(text, i, code);
    if (length == 0) return false;
    const bool first = i == 0;
    const bool allowed = code < 0x80 ? IsAsciiNameCharacter(code, first) : IsWideNameCharacter(code, first);
    if (!allowed) return false;
    i += length;
  }
  return true;
}

}  // namespace

bool IsXmlName(std::string_view text) {
  if (text.empty()) return false;
  // The names the writers use are ASCII: told without decoding.
  const unsigned char firstRole = kNameByteRoles[static_cast<unsigned char>(text[0])];
  if ((firstRole & kNameStart) == 0) return (firstRole & kWideByte) != 0 && IsWideXmlName(text);
  for (size_t k = 1; k < text.size(); ++k) {
    const unsigned char role = kNameByteRoles[static_cast<unsigned char>(text[k])];
    if ((role & kNameCharacter) == 0) return (role & kWideByte) != 0 && IsWideXmlName(text);
  }
  return true;
}

bool HoldsOnlyXmlCharacters(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
    // U+FFFE and U+FFFF: EF BF BE and EF BF BF
    if (byte == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE)
      return false;
  }
  return true;
}

std::string ToUtf8(const XMLCh* text, size_t length) {
  std::string out;
  if (text == nullptr) return out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      const char32_t code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      AppendUtf8(out, code);
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      out.push_back('?');
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::string ToUtf8(const XMLCh* text) {
  return text == nullptr ? std::string() : ToUtf8(text, xercesc::XMLString::stringLen(text));
}

std::string FromDom(const XMLCh* text) {
  if (text == nullptr || text[0] == kInvisibleTimes) return std::string();
  return ToUtf8(text);
}

}  // namespace vorne::xml
