/*
 * Works out one step of a line-spacing value and writes the text that shows it. The unit code
 * picks a row in two parallel tables, one of step sizes and one of limits; the target picks the
 * line or space half of the limits. The functions keep no state: the caller passes in the value
 * and the line's position and applies the returned value and beep itself.
 */
#include "app/toolwindows/LineSpacingSteps.h"

#include "app/dialogs/DialogPanes.h"
#include "foundation/UtilStrings.h"

#include <algorithm>

namespace vorne::toolwindows {

namespace {

struct UnitSteps {
  double step, fine;
};
struct UnitLimits {
  float lineLower, lineUpper, spaceLower, spaceUpper;
};

// Steps of each unit code 1 to 6; index 0 is every other code.
constexpr UnitSteps kSteps[] = {
    {1, 0.1},               // other
    {10, 1},                // percent
    {1, 0.1},               // points
    {1, 0.1},               // Q
    {1, 0.1},               // millimetres
    {0.1, 0.01},            // inches
    {1.0 / 12, 1.0 / 120},  // picas: a point and a tenth of one
};
// The rows follow the order of kSteps, since RowOf indexes both tables. Negative lower limits
// occur only for spaces in a known unit.
constexpr UnitLimits kLimits[] = {
    {0, 120, 0, 60},       // other
    {0, 1000, -100, 200},  // percent
    {0, 120, -30, 60},     // points
    {0, 150, -35, 75},     // Q
    {0, 50, -10, 25},      // millimetres
    {0, 2, -0.5f, 1},      // inches
    {0, 5, -2, 5},         // picas
};

bool KnownUnit(int unit) { return unit >= kUnitPercent && unit <= kUnitPica; }
int RowOf(int unit) { return KnownUnit(unit) ? unit : 0; }

// Label decimals of a stepped value.
constexpr unsigned kLabelDecimals = 3;

char SignOf(float v) { return v > 0 ? '+' : v < 0 ? '-' : '='; }

}  // namespace

SpacingTarget TargetOfKeys(const SpacingKeys& keys) {
  if (keys.option) return SpacingTarget::SpaceBelow;
  if (keys.shift) return SpacingTarget::SpaceAbove;
  return SpacingTarget::LineSpacing;
}

SpacingStepResult StepSpacing(const SpacingStepInput& in) {
  const int unit = in.value.m_Unit;
  const int row = RowOf(unit);
  const bool space = in.target != SpacingTarget::LineSpacing;
  double step = in.fine ? kSteps[row].fine : kSteps[row].step;
  // A space in picas always steps down by a whole point.
  if (space && !in.increase && unit == kUnitPica) step = kSteps[row].step;
  // A value of 995 percent raised by 10 gives 1005, which the clamp below brings back to 1000.
  const double stepped = in.increase ? double(in.value.m_Value) + step : double(in.value.m_Value) - step;
  const UnitLimits& limits = kLimits[row];
  const float lower = space ? limits.spaceLower : limits.lineLower;
  const float upper = space ? limits.spaceUpper : limits.lineUpper;
  SpacingStepResult result;
  result.value = std::clamp(static_cast<float>(stepped), lower, upper);
  if (!space || !KnownUnit(unit) || result.value >= 0) return result;
  // A space may be negative only towards a neighbouring line. With 0.5 points above and a step of
  // 1 down, the result is -0.5 when a line comes before, but 0 with a beep on the first line.
  const bool outerEdge = in.target == SpacingTarget::SpaceAbove ? !in.lineBefore : !in.lineAfter;
  if (outerEdge) {
    result.value = 0;
    result.beep = true;
  }
  return result;
}

std::string SpacingValueLabel(const HUnit& value, unsigned places) {
  char number[32] = {};
  float2str(value.m_Value, places, number, false);
  return std::string(number) + " " + dialogs::UnitName(static_cast<char>(value.m_Unit));
}

std::string LineSpacingLabel(const HUnit& lineSpacing, float above, float below) {
  std::string label = SpacingValueLabel(lineSpacing, kLabelDecimals);
  // One nonzero space is enough to show both signs: 2 above and 0 below add " +=".
  if (above != 0 || below != 0) {
    label += ' ';
    label += SignOf(above);
    label += SignOf(below);
  }
  return label;
}

}  // namespace vorne::toolwindows
