/*
 * Converts numbers to and from text with to_chars and from_chars, so the decimal point does not
 * depend on a locale. Integers are accumulated digit by digit, while reals are first scanned for
 * the extent of the number and only that stretch is converted. Parsing stops at the first byte
 * that does not fit and still succeeds if a number came before it. The field helpers add the
 * checks for a missing or blank field.
 */
#include "model/qxf/QxfNumbers.h"

#include "foundation/AsciiClasses.h"
#include "model/qxf/QxfLexer.h"

#include <charconv>
#include <cfloat>
#include <cmath>

namespace qxf {
namespace {

// Room for the longest fixed form of a double with a few decimals.
constexpr int kNumberBufferBytes = 400;
constexpr int kGeneralDigits = 6;

// Wider than the lexer's blanks: vertical tab and form feed count here too.
bool IsScanBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::size_t SkipBlanks(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsScanBlank(s[i])) ++i;
  return i;
}

std::string ToChars(double value, std::chars_format format, int precision) {
  char buffer[kNumberBufferBytes];
  // Not-a-numbers and infinities are spelled out here, which leaves only finite values for the
  // conversion below.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  // Reached when the text does not fit the buffer, as with a very large number of places.
  if (result.ec != std::errc{}) return "0";
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatG(double value) { return ToChars(value, std::chars_format::general, kGeneralDigits); }

std::string FormatFixed(double value, int places) { return ToChars(value, std::chars_format::fixed, places); }

bool ParseInt(std::string_view field, std::int32_t& out) {
  std::size_t i = SkipBlanks(field);
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  if (i >= field.size() || !vorne::IsAsciiDigit(field[i])) return false;
  std::uint64_t value = 0;
  // The number wraps instead of failing: "4294967297" gives 1 and "4294967295" gives -1.
  for (; i < field.size() && vorne::IsAsciiDigit(field[i]); ++i) {
    // Only the low 32 bits survive; keep the accumulator from overflowing.
    value = (value * 10 + static_cast<unsigned>(field[i] - '0')) & 0xFFFFFFFFull;
  }
  std::uint32_t low = static_cast<std::uint32_t>(value);
  // Negating as unsigned is defined for every value; "-2147483648" comes out as the smallest
  // 32-bit integer.
  if (negative) low = 0u - low;
  out = static_cast<std::int32_t>(low);
  return true;
}

bool ParseFloat(std::string_view field, float& out) {
  std::size_t i = SkipBlanks(field);
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  // The conversion starts behind the sign, because from_chars does not accept a plus. The sign is
  // applied at the end.
  std::size_t digitsStart = i;
  bool anyDigit = false;
  while (i < field.size() && vorne::IsAsciiDigit(field[i])) {
    ++i;
    anyDigit = true;
  }
  // Digits may stand on either side of the point, so "5." and ".5" are numbers and "." alone is
  // not.
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && vorne::IsAsciiDigit(field[i])) {
      ++i;
      anyDigit = true;
    }
  }
  if (!anyDigit) return false;
  // An exponent counts only if a digit follows. In "2e+" the scan stays before the e and the value
  // is 2.
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < field.size() && (field[e] == '+' || field[e] == '-')) ++e;
    if (e < field.size() && vorne::IsAsciiDigit(field[e])) {
      while (e < field.size() && vorne::IsAsciiDigit(field[e])) ++e;
      i = e;
    }
  }
  double value = 0;
  auto result = std::from_chars(field.data() + digitsStart, field.data() + i, value, std::chars_format::general);
  // Values a single-precision table cannot hold are refused rather than
  // turned into infinities.
  if (result.ec != std::errc{} || std::fabs(value) > FLT_MAX) return false;
  out = static_cast<float>(negative ? -value : value);
  return true;
}

bool FieldInt(const std::vector<std::string>& fields, std::size_t i, std::int32_t& out) {
  return i < fields.size() && !QxfLexer::is_null_string(fields[i]) && ParseInt(fields[i], out);
}

std::int32_t FieldIntOr(const std::vector<std::string>& fields, std::size_t i, std::int32_t otherwise) {
  std::int32_t v = 0;
  return FieldInt(fields, i, v) ? v : otherwise;
}

}  // namespace qxf
