#pragma once
// The text of an equation EPS as it is built: lines end with CR, numbers are
// written without the C locale, and every text that comes from outside
// (titles, names) is made safe for the place it lands in.
#include <cstdint>
#include <string>
#include <string_view>

namespace eps {

// Every line of the EPS text ends with this byte.
inline constexpr char kLineEnd = '\r';

// Internal layout units per point during an export (the view rate of 3200 %).
inline constexpr double kUnitsPerPoint = 32.0;

// Points per internal unit.
inline constexpr double kPoint = 1 / kUnitsPerPoint;

// Appends one line of text and its line end.
inline void PutLine(std::string& out, const std::string& text) {
  out += text;
  out += kLineEnd;
}

// printf's "%.Nf" without the locale.
std::string Fixed(double value, int places);
// An internal unit value in points, as every coordinate is written ("%.3f").
std::string Pt(double units);
// printf's "%o".
std::string Octal(unsigned value);

// A text for a DSC comment line: every control character (a line break
// would start a new comment, "%%EOF" among them) becomes a blank.
std::string CommentText(std::string_view text);
// A PostScript name written after '/': only the characters a name may hold
// without ending; anything else (blanks, delimiters, controls) is dropped.
std::string NameText(std::string_view name);
// The inside of a PostScript string: '(', ')' and '\' escaped and every byte
// outside printable ASCII written as '\' and three octal digits.
std::string StringText(std::string_view text);

}  // namespace eps
