#include "MathMLConvert/mathml/XmlForbiddenCharacters.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "foundation/ByteLanes.h"

namespace vorne::mathml {

namespace {

constexpr std::uint32_t kLastUnicode = 0x10FFFF;
// A reference longer than this holds no code point (leading zeros aside).
constexpr std::size_t kMaxReferenceDigits = 12;

// Each byte's value as a digit of a reference, up to hex 'f' (either case);
// kNoDigit for a byte that is no digit. A decimal reference takes those
// below ten: the letters' values are not.
constexpr unsigned char kNoDigit = 0xFF;
constexpr std::array<unsigned char, 256> DigitValues() {
  constexpr unsigned char kDecimalDigits = 10;
  constexpr unsigned char kHexLetters = 6;  // a to f
  std::array<unsigned char, 256> values{};
  values.fill(kNoDigit);
  for (unsigned char digit = 0; digit < kDecimalDigits; ++digit) values['0' + digit] = digit;
  for (unsigned char letter = 0; letter < kHexLetters; ++letter) {
    values['a' + letter] = kDecimalDigits + letter;
    values['A' + letter] = kDecimalDigits + letter;
  }
  return values;
}
constexpr std::array<unsigned char, 256> kDigitValues = DigitValues();

}  // namespace

std::string CodePointName(std::uint32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

bool ReadCharacterReference(std::string_view text, std::size_t at, std::uint32_t& codePoint, std::size_t& length) {
  const std::size_t size = text.size();
  if (at + 1 >= size || text[at] != '&' || text[at + 1] != '#') return false;
  std::size_t i = at + 2;
  const bool hex = i < size && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const std::size_t digitsStart = i;
  std::uint64_t value = 0;
  const unsigned base = hex ? 16 : 10;
  for (; i < size && i - digitsStart <= kMaxReferenceDigits; ++i) {
    const unsigned digit = kDigitValues[static_cast<unsigned char>(text[i])];
    if (digit >= base) break;
    value = value * base + digit;
  }
  if (i == digitsStart || i >= size || text[i] != ';') return false;
  codePoint = value > kLastUnicode ? kLastUnicode + 1 : static_cast<std::uint32_t>(value);
  length = i + 1 - at;
  return true;
}

namespace {

// The bytes the search stops at: a reference's '&', the control bytes and
// the lead byte of U+FFFE and U+FFFF. Every other byte is passed in one
// tight loop, as nearly every byte of an export is.
constexpr std::array<bool, 256> StopBytes() {
  std::array<bool, 256> stops{};
  for (unsigned byte = 0; byte < 0x20; ++byte) stops[byte] = true;
  stops['&'] = true;
  stops[0xEF] = true;
  return stops;
}
constexpr std::array<bool, 256> kStopBytes = StopBytes();

constexpr unsigned char kFirstPrintableByte = 0x20;
constexpr unsigned char kNonCharacterLead = 0xEF;

// Whether any of the eight bytes is a stop byte: a control byte, '&' or the
// lead byte of the two non-characters. Most words of an export hold none.
bool HoldsStopByte(const char* bytes) {
  const std::uint64_t word = vorne::lanes::WordAt(bytes);
  return vorne::lanes::HasLaneBelow(word, kFirstPrintableByte) || vorne::lanes::HasLaneEqualTo(word, '&') ||
         vorne::lanes::HasLaneEqualTo(word, kNonCharacterLead);
}

}  // namespace

bool IsXmlCharacter(std::uint32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c == 0xFFFE || c == 0xFFFF) return false;
  return c <= kLastUnicode;
}

std::size_t ReplaceForbiddenXmlCharacters(std::string& text, std::string& first) {
  std::size_t replaced = 0;
  auto forbid = [&](std::uint32_t codePoint) {
    if (replaced++ == 0) first = CodePointName(codePoint);
  };
  std::string out;
  const std::string_view view(text);
  std::size_t copied = 0;  // text before this is in `out` already
  // Words of eight bytes without a stop byte are passed whole; the bytes of
  // any other word one by one, up to its end or past the stop byte's
  // character.
  std::size_t wordEnd = 0;
  for (std::size_t i = 0; i < view.size();) {
    if (i >= wordEnd) {
      if (i + sizeof(std::uint64_t) <= view.size() && !HoldsStopByte(view.data() + i)) {
        i += sizeof(std::uint64_t);
        continue;
      }
      wordEnd = i + sizeof(std::uint64_t);
    }
    const auto byte = static_cast<unsigned char>(view[i]);
    if (!kStopBytes[byte]) {
      ++i;
      continue;
    }
    std::uint32_t codePoint = 0;
    std::size_t length = 1;
    bool bad = false;
    if (byte == '&' && ReadCharacterReference(view, i, codePoint, length)) {
      bad = !IsXmlCharacter(codePoint);
    } else if (byte < 0x20) {
      codePoint = byte;
      bad = !IsXmlCharacter(byte);
    } else if (byte == 0xEF && i + 2 < view.size() && static_cast<unsigned char>(view[i + 1]) == 0xBF &&
               (static_cast<unsigned char>(view[i + 2]) == 0xBE || static_cast<unsigned char>(view[i + 2]) == 0xBF)) {
      // U+FFFE and U+FFFF in UTF-8.
      codePoint = static_cast<unsigned char>(view[i + 2]) == 0xBE ? 0xFFFE : 0xFFFF;
      length = 3;
      bad = true;
    }
    if (bad) {
      forbid(codePoint);
      out.append(view.substr(copied, i - copied));
      out += '?';
      copied = i + length;
    }
    i += length;
  }
  if (replaced == 0) return 0;
  out.append(view.substr(copied));
  text = std::move(out);
  return replaced;
}

std::size_t ReplaceForbiddenCharacterReferences(std::string& text, std::string& first) {
  std::size_t replaced = 0;
  std::string out;
  const std::string_view view(text);
  std::size_t copied = 0;  // text before this is in `out` already
  // Only an ampersand starts a reference: the search goes from one to the
  // next, past each reference read.
  for (std::size_t at = view.find('&'); at != std::string_view::npos;) {
    std::uint32_t codePoint = 0;
    std::size_t length = 1;
    if (ReadCharacterReference(view, at, codePoint, length) && !IsXmlCharacter(codePoint)) {
      if (replaced++ == 0) first = CodePointName(codePoint);
      out.append(view.substr(copied, at - copied));
      out += '?';
      copied = at + length;
    }
    at = view.find('&', at + length);
  }
  if (replaced == 0) return 0;
  out.append(view.substr(copied));
  text = std::move(out);
  return replaced;
}

}  // namespace vorne::mathml
