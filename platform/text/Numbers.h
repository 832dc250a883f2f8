#pragma once
// Number formatting and parsing that never depends on the C locale.
#include <optional>
#include <string>
#include <string_view>

namespace vorne {

// Shortest text that reads back to the same value ("1.5", "-0.25", "1e+20").
std::string FormatDouble(double value);
// Fixed notation with `places` decimals ("1.50" for 1.5 with 2 places).
std::string FormatFixed(double value, int places);
std::string FormatInt(long long value);

// The whole text must be the number (no blanks, no trailing characters).
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);

}  // namespace vorne
