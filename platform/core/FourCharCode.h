#pragma once
// Four-character codes name file kinds, resource types, clipboard flavours
// and exception reasons. They are stored big-endian: 'QXFF' is 0x51584646.
#include <cstdint>
#include <string>
#include <string_view>

namespace vorne {

using FourCharCode = std::uint32_t;

constexpr FourCharCode MakeFourCharCode(char a, char b, char c, char d) {
  return (FourCharCode(std::uint8_t(a)) << 24) | (FourCharCode(std::uint8_t(b)) << 16) |
         (FourCharCode(std::uint8_t(c)) << 8) | FourCharCode(std::uint8_t(d));
}

// "QXFF" -> 'QXFF'; shorter text is padded with spaces ("PDF" -> 'PDF ').
constexpr FourCharCode FourCharCodeFromText(std::string_view text) {
  char c[4] = {' ', ' ', ' ', ' '};
  for (std::size_t i = 0; i < 4 && i < text.size(); ++i) c[i] = text[i];
  return MakeFourCharCode(c[0], c[1], c[2], c[3]);
}

inline std::string FourCharCodeToText(FourCharCode code) {
  return {char(code >> 24), char((code >> 16) & 0xFF), char((code >> 8) & 0xFF), char(code & 0xFF)};
}

}  // namespace vorne
