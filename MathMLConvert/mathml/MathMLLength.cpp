#include "MathMLConvert/mathml/MathMLLength.h"

#include "MathMLConvert/core/NumberText.h"

namespace vorne::mathml {

namespace {

// One Q is a quarter of a millimetre.
constexpr double kMillimetresPerQ = 0.25;
// A tenth of a Q needs three decimals in millimetres (0.025mm).
constexpr int kMillimetreDecimals = 3;

// Fixed notation with the given decimals, trailing zeros dropped down to one.
std::string TrimmedFixed(double value, int decimals) {
  std::string text = FormatFixed(value, decimals);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  while (text.size() > point + 2 && text.back() == '0') text.pop_back();
  return text;
}

}  // namespace

std::string LengthText(double value, const std::string& unit) {
  if (unit == "q") return TrimmedFixed(value * kMillimetresPerQ, kMillimetreDecimals) + "mm";
  if (unit == "inch") return FormatFixed(value, 1) + "in";
  return FormatFixed(value, 1) + (unit.empty() ? "pt" : unit);
}

}  // namespace vorne::mathml
