#pragma once
// The main toolbar's line-spacing steps: which value a step changes (the
// equation's line spacing, or the current line's space above or below), by
// how much in its unit, within which limits, and the spacing button's label.
#include "foundation/HUnit.h"

#include <string>

namespace vorne::toolwindows {

enum class SpacingTarget { LineSpacing, SpaceAbove, SpaceBelow };

struct SpacingKeys {
  bool control = false;
  bool shift = false;
  bool option = false;
};

// Option (with or without Shift) changes the space below, Shift alone the
// space above, neither the line spacing.
SpacingTarget TargetOfKeys(const SpacingKeys& keys);

struct SpacingStepInput {
  HUnit value;
  SpacingTarget target = SpacingTarget::LineSpacing;
  bool increase = false;
  bool fine = false;       // Control: the fine step
  bool lineBefore = true;  // the current line has a line before it
  bool lineAfter = true;   // and one after it
};

struct SpacingStepResult {
  float value = 0;
  bool beep = false;  // a first line's space above (last line's below) went below 0
};

SpacingStepResult StepSpacing(const SpacingStepInput& in);

// The label of the spacing button: the line spacing with three decimals and
// its unit, then, when a space of the line is not 0, a blank and one sign
// for each ("+", "-" or "=").
std::string LineSpacingLabel(const HUnit& lineSpacing, float above, float below);
// The label with `places` decimals and no signs (the default spacing).
std::string SpacingValueLabel(const HUnit& value, unsigned places);

}  // namespace vorne::toolwindows
