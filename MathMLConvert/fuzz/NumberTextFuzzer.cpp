// Reads arbitrary texts as numbers the way documents' sizes and values are
// read, and checks the results against the C library's own reading in the C
// locale wherever the text holds only decimal-number characters.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "MathMLConvert/core/NumberText.h"
#include "platform/text/Numbers.h"

namespace {

bool DecimalCharactersOnly(const std::string& text) {
  return text.find_first_not_of("0123456789+-.eE \t") == std::string::npos;
}

bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (std::memchr(text.data(), 0, text.size())) return 0;

  const double leading = ParseLeadingDouble(text);
  const auto whole = vorne::ParseDouble(text);
  const auto integer = vorne::ParseInt(text);
  FormatFixed(leading, 1);
  FormatShortest6(leading);
  if (whole) vorne::FormatFixed(*whole, static_cast<int>(size % 200));

  if (!DecimalCharactersOnly(text)) return 0;
  errno = 0;
  char* end = nullptr;
  const double expected = std::strtod(text.c_str(), &end);
  if (errno == ERANGE) return 0;
  if (!Same(leading, expected)) __builtin_trap();
  const bool wholeText = end == text.c_str() + text.size() && !text.empty() && text[0] != ' ' && text[0] != '\t';
  if (whole.has_value() != wholeText || (whole && !Same(*whole, expected))) __builtin_trap();

  errno = 0;
  const long long expectedInt = std::strtoll(text.c_str(), &end, 10);
  const bool wholeInt = end == text.c_str() + text.size() && !text.empty() && text[0] != ' ' && text[0] != '\t';
  if (errno != ERANGE && (integer.has_value() != wholeInt || (integer && *integer != expectedInt))) __builtin_trap();
  return 0;
}
