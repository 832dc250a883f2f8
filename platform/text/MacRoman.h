#pragma once
// Mac OS Roman, the program's single-byte text encoding, and its conversion
// to and from Unicode and UTF-8 at the program's boundaries.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorne {

// The Unicode value of each byte 128..255 (Apple's published mapping).
extern const std::uint16_t kMacRomanHigh[128];

// The Unicode value of a Mac OS Roman byte.
inline std::uint16_t MacRomanToUnicode(std::uint8_t byte) { return byte < 128 ? byte : kMacRomanHigh[byte - 128]; }
// The byte of a Unicode value, or 0 when Mac OS Roman has none.
std::uint8_t UnicodeToMacRoman(std::uint32_t codePoint);

std::string MacRomanToUtf8(std::string_view macRoman);
// Characters without a Mac OS Roman byte (and malformed UTF-8) become `replacement`.
std::string Utf8ToMacRoman(std::string_view utf8, char replacement = '?');

}  // namespace vorne
