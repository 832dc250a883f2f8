#pragma once
// The size window's texts: the equation's width, height and baseline in the
// chosen unit, and spacing-table entries in their own units.
#include "foundation/HUnit.h"

#include <cstdint>
#include <string>

namespace vorne::toolwindows {

// The unit codes the size window offers: points to picas.
inline constexpr std::uint8_t kFirstSizeInfoUnit = kUnitPoint;
inline constexpr std::uint8_t kLastSizeInfoUnit = kUnitPica;

// A view rate in percent to divide by: a rate of 0 or below counts as 100.
double UsableViewRate(std::int16_t rate);
// A length in layout units at `rate` percent, in points.
float LayoutToPoints(double layoutUnits, std::int16_t rate);
// A length in points written in `unit`: picas as "<picas>p<points>" from the
// length rounded to whole points; points, Q, millimetres and inches with two
// decimals and the unit's name; any other code as points, named "pt".
std::string MeasurementText(float points, std::uint8_t unit);
// A spacing entry in its own unit; picas written as lengths are.
std::string SpacingText(const HUnit& value);

}  // namespace vorne::toolwindows
