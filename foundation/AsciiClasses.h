#pragma once
// ASCII letters and digits, whatever the locale: the notations the program
// reads and writes (QXF, LaTeX, TeX, MathML names, spoken math) name their
// commands and numbers in ASCII, and the C library's classes would take
// other letters of the locale's own.
namespace vorne {

constexpr bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace vorne
