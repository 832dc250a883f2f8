#pragma once
// Number text of the equation format, independent of any locale: the writer
// prints reals the way the classic "%g", "%.3f" and "%2.1f" conversions do in
// the C locale, and the readers convert fields the way "%d" and "%f" do
// (leading blanks skipped, bytes after the number ignored).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qxf {

// "%g": at most six significant digits, the shorter of fixed and exponent form.
std::string FormatG(double value);
// "%.<places>f".
std::string FormatFixed(double value, int places);

// "%d" / "%ld": optional sign and decimal digits after leading blanks. False
// when no digit follows; an out-of-range number keeps its low 32 bits.
bool ParseInt(std::string_view field, std::int32_t& out);
// "%f": optional sign, digits, optional fraction and exponent. Infinities,
// not-a-numbers and hexadecimal forms are refused.
bool ParseFloat(std::string_view field, float& out);

// Field `i` of a record as "%d" reads it; false when the field is missing or
// blank or holds no number.
bool FieldInt(const std::vector<std::string>& fields, std::size_t i, std::int32_t& out);
// Field `i` as a number, or `otherwise`.
std::int32_t FieldIntOr(const std::vector<std::string>& fields, std::size_t i, std::int32_t otherwise);

}  // namespace qxf
