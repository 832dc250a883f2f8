#pragma once
// Unicode code points written as UTF-8.
#include <string>
#include <string_view>

namespace vorne {

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);
// The code points of UTF-8 text; a byte that begins no well-formed
// character stands as U+FFFD.
std::u32string Utf8CodePoints(std::string_view text);

// The code points a character can have: surrogates are halves of a UTF-16
// pair, never characters of their own.
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
constexpr bool IsCharacterCodePoint(char32_t c) {
  return c >= 1 && c <= kLastCodePoint && !IsHighSurrogate(c) && !IsLowSurrogate(c);
}
// The code point of a UTF-16 surrogate pair (high half first).
constexpr char32_t JoinSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace vorne
