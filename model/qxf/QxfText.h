#pragma once
// Small text helpers shared by the writers and readers of the equation text.
#include "foundation/HString.h"

#include <string>
#include <string_view>

namespace qxf {

// Appends bytes with a backslash before every reserved character; two-byte
// characters are copied whole and bytes below 0x20 dropped when asked.
void CatEscaped(HString& out, std::string_view text, bool dropControls = false);
void CatBytes(HString& out, std::string_view bytes);
// A length-prefixed name as bytes.
std::string PascalText(const unsigned char* name);
// Stores `text` as a length-prefixed name in a buffer of `capacity` bytes,
// cut to capacity - 1 characters.
void SetPascal(unsigned char* out, std::size_t capacity, std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);
// A font the program itself installs (its names start with "QX" or "TS").
bool IsProgramFontName(std::string_view name);

}  // namespace qxf
