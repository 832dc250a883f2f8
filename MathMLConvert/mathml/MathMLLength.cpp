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

// The size a formula that states none is set in: the editor's factory full
// size, which the MathML import also takes for a formula without a size.
constexpr double kUnstatedSizePoints = 12.0;
constexpr double kPercent = 100.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerPica = 12.0;
constexpr double kPixelsPerInch = 96.0;  // CSS pixels
// Sizes nearer than this share one percentage (a tenth of a percent).
constexpr double kSameSizeTolerance = 0.0005;

}  // namespace

double SizePoints(double value, const std::string& unit) {
  if (unit.empty() || unit == "pt") return value;
  if (unit == "q") return value * kMillimetresPerQ * kPointsPerInch / kMillimetresPerInch;
  if (unit == "mm") return value * kPointsPerInch / kMillimetresPerInch;
  if (unit == "cm") return value * 10 * kPointsPerInch / kMillimetresPerInch;
  if (unit == "inch" || unit == "in") return value * kPointsPerInch;
  if (unit == "pc") return value * kPointsPerPica;
  if (unit == "px") return value * kPointsPerInch / kPixelsPerInch;
  return -1;
}

double UnstatedSizePoints() { return kUnstatedSizePoints; }

namespace {

// A ratio as a percentage with one decimal, none when it is whole ("150%").
std::string PercentText(double ratio) {
  std::string percent = TrimmedFixed(ratio * kPercent, 1);
  if (percent.size() > 2 && percent.compare(percent.size() - 2, 2, ".0") == 0) percent.resize(percent.size() - 2);
  return percent + "%";
}

}  // namespace

std::string EquationSizeText(double value, const std::string& unit) {
  const double points = SizePoints(value, unit);
  if (points < 0) return LengthText(value, unit);
  const double ratio = points / kUnstatedSizePoints;
  if (ratio <= 0 || (ratio > 1 - kSameSizeTolerance && ratio < 1 + kSameSizeTolerance)) return {};
  return PercentText(ratio);
}

std::string RelativeSizeText(double value, const std::string& unit, double around, const std::string& aroundUnit) {
  const double points = SizePoints(value, unit);
  const double aroundPoints = around > 0 ? SizePoints(around, aroundUnit) : kUnstatedSizePoints;
  if (points <= 0 || aroundPoints <= 0) return LengthText(value, unit);
  return PercentText(points / aroundPoints);
}

std::string LengthText(double value, const std::string& unit) {
  if (unit == "q") return TrimmedFixed(value * kMillimetresPerQ, kMillimetreDecimals) + "mm";
  if (unit == "inch") return FormatFixed(value, 1) + "in";
  return FormatFixed(value, 1) + (unit.empty() ? "pt" : unit);
}

}  // namespace vorne::mathml
