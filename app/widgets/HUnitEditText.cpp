/*
 * Judges what the user types into a number field and turns its text into values and back. Rules is
 * built afresh for each change from the pane's limits, the public flags and the pop-up's present
 * unit. Limits given in points are converted once, when they are set, so the pop-up must be
 * attached before them.
 */
#include "app/widgets/HUnitEditText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorne::widgets {

namespace {
// With a pop-up, limits are percent of this many points.
constexpr float kPercentBasePoints = 12;
constexpr float kPercent = 100;

// The pane keeps "no limit" as the widest range; the rules say 0.
std::int32_t RuleLimit(std::int32_t limit) {
  // Either extreme of the 32-bit range becomes 0, so a limit clamped there by LimitFromPoints also
  // counts as none.
  return limit == std::numeric_limits<std::int32_t>::min() || limit == std::numeric_limits<std::int32_t>::max() ? 0
                                                                                                                : limit;
}
}  // namespace

HUnitEditText::HUnitEditText(const ui::PaneDescription& description) : LEditText(description) {
  SetMaxChars(kUnitFieldMaxChars);
}

char HUnitEditText::PopUpUnit() const { return mPopMenu ? static_cast<char>(mPopMenu->GetValue()) : 0; }

UnitFieldRules HUnitEditText::Rules() const {
  UnitFieldRules rules;
  rules.minValue = RuleLimit(GetMinValue());
  rules.maxValue = RuleLimit(GetMaxValue());
  rules.negativeAllowed = mNegativeAllowed;
  rules.decimalAllowed = mDecimalAllowed;
  rules.hexadecimal = mHexadecimal;
  rules.popUpUnit = PopUpUnit();
  rules.maxChars = GetMaxChars() > 0 ? GetMaxChars() : kUnitFieldMaxChars;
  return rules;
}

bool HUnitEditText::AcceptsUserText(const std::string& before, const std::string& after) const {
  return AcceptsUnitFieldText(Rules(), before, after);
}

void HUnitEditText::BeTarget() { BroadcastMessage(GetValueMessage(), this); }

void HUnitEditText::GetValueFromText(float& value) const {
  if (GetText().empty()) {
    // An empty field counts as 0 instead of leaving the value as it was.
    value = 0;
    return;
  }
  if (const std::optional<float> read = UnitFieldValue(GetText())) value = *read;
}

float HUnitEditText::GetValueFromText() const {
  float value = 0;
  GetValueFromText(value);
  return value;
}

void HUnitEditText::SetTextFromValue(float value, int decimals, char unit) {
  SetText(UnitFieldTextFromValue(value, decimals, unit, mHexadecimal));
}

void HUnitEditText::SetTextFromValue(float value, int decimals) { SetTextFromValue(value, decimals, PopUpUnit()); }

std::int32_t HUnitEditText::LimitFromPoints(float points) const {
  // With a pop-up 18 points become 150 percent, and 10 points become 83 after truncation; without
  // one 18 stays 18.
  const double limit = mPopMenu ? static_cast<double>(points) * kPercent / kPercentBasePoints : points;
  if (!std::isfinite(limit)) return 0;
  // Clamping comes before the cast, because converting a double outside the range to an integer is
  // undefined.
  return static_cast<std::int32_t>(std::clamp(std::trunc(limit), double{std::numeric_limits<std::int32_t>::min()},
                                              double{std::numeric_limits<std::int32_t>::max()}));
}

void HUnitEditText::SetMaxValueInPoints(float points) { SetMaxValue(LimitFromPoints(points)); }
void HUnitEditText::SetMinValueInPoints(float points) { SetMinValue(LimitFromPoints(points)); }

}  // namespace vorne::widgets
