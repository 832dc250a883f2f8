/*
 * Converts lengths to points and writes them in a chosen unit. Measured lengths pass through
 * LayoutToPoints and then MeasurementText, while spacing entries already carry their unit and go
 * straight to SpacingText. Both share one writer for decimal numbers and one for picas.
 */
#include "app/toolwindows/SizeInfoTexts.h"

#include "app/dialogs/DialogPanes.h"
#include "foundation/UtilStrings.h"

#include <cmath>
#include <cstdio>

namespace vorne::toolwindows {

namespace {

// Points in one Q (a quarter millimetre), one millimetre, one inch.
constexpr double kPointsPerQ = 0.708661;
constexpr double kPointsPerMillimetre = 2.83465;
constexpr float kPointsPerInch = 72.0f;
constexpr int kSizeInfoPointsPerPica = 12;
// Lengths show two decimals.
constexpr unsigned kSizeInfoDecimals = 2;
// The rate at which layout units are points.
constexpr double kFullRate = 100.0;

std::string PicasText(float points) {
  // Rounding comes before the split so that the points part stays below 12: 35.7 points become 36
  // and read "3p0", and 30.4 read "2p6".
  const long whole = std::lround(points);
  char text[48];
  std::snprintf(text, sizeof text, "%ldp%ld", whole / kSizeInfoPointsPerPica, whole % kSizeInfoPointsPerPica);
  return text;
}

std::string NumberWithUnit(float value, char unit) {
  char number[32] = {};
  float2str(value, kSizeInfoDecimals, number, false);
  return std::string(number) + " " + dialogs::UnitName(unit);
}

}  // namespace

double UsableViewRate(std::int16_t rate) { return rate > 0 ? rate : kFullRate; }

// The rate is divided out: 200 units at 200 percent are 100 points, and at a rate of 0 they are
// 200 points.
float LayoutToPoints(double layoutUnits, std::int16_t rate) {
  return static_cast<float>(layoutUnits * kFullRate / UsableViewRate(rate));
}

std::string MeasurementText(float points, std::uint8_t unit) {
  switch (unit) {
    case kUnitQ: return NumberWithUnit(static_cast<float>(points / kPointsPerQ), kUnitQ);
    case kUnitMillimetre: return NumberWithUnit(static_cast<float>(points / kPointsPerMillimetre), kUnitMillimetre);
    case kUnitInch: return NumberWithUnit(points / kPointsPerInch, kUnitInch);
    case kUnitPica: return PicasText(points);
    default: return NumberWithUnit(points, kUnitPoint);
  }
}

std::string SpacingText(const HUnit& value) {
  // PicasText expects points, so 1.5 picas become 18 points and read "1p6". Other units are
  // written as they are, without conversion.
  if (value.m_Unit == kUnitPica) return PicasText(static_cast<float>(double(value.m_Value) * kSizeInfoPointsPerPica));
  return NumberWithUnit(value.m_Value, static_cast<char>(value.m_Unit));
}

}  // namespace vorne::toolwindows
