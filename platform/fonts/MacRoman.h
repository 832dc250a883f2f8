#pragma once
// Single-byte font codes of fonts without an 8-bit table are read as Mac OS Roman.

namespace vorne {

char32_t MacRomanToUnicode(unsigned char code);

}  // namespace vorne
