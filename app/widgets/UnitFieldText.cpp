#include "app/widgets/UnitFieldText.h"

#include "foundation/AsciiClasses.h"
#include "foundation/UtilStrings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vorne::widgets {

namespace {

// Limits given with a unit pop-up are percent of this many points.
constexpr float kUnitFieldPercentBasePoints = 12;
// Points in a pica: the number after a "p" counts twelfths.
constexpr double kUnitFieldPointsPerPica = 12;
// Picas are written as picas and points only when that reads back to the
// same value at this many decimals.
constexpr double kPicaExactness = 10000;
// More decimals than a float holds only write noise.
constexpr int kMaxDecimals = 6;

bool IsHexDigit(char c) { return vorne::IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsPica(char c) { return c == 'p' || c == 'P'; }
bool FitsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

// The decimal number a text starts with ("12.5abc" is 12.5), none when it
// starts with none.
std::optional<double> LeadingDecimal(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

std::optional<double> LeadingHex(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end == text.data()) return std::nullopt;
  return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

// True when `after` is `before` with one run of characters erased.
bool IsErasure(std::string_view before, std::string_view after) {
  if (after.size() >= before.size()) return false;
  std::size_t common = 0;
  while (common < after.size() && after[common] == before[common]) ++common;
  return after.substr(common) == before.substr(before.size() - (after.size() - common));
}

std::size_t MinusesAfterPica(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i] == '-' && IsPica(text[i - 1])) ++count;
  return count;
}

// Digits with at most one decimal point (when allowed); empty is the start of a number.
bool IsNumberPart(std::string_view part, bool decimalAllowed) {
  bool point = false;
  for (char c : part) {
    if (vorne::IsAsciiDigit(c)) continue;
    if (c != '.' || !decimalAllowed || point) return false;
    point = true;
  }
  return true;
}

// The characters and their order: a sign first, a number, and with picas a
// "p" with a second number (which may carry the sign the field writes itself).
bool IsWellFormed(const UnitFieldRules& rules, std::string_view before, std::string_view text) {
  if (!text.empty() && text.front() == '-') {
    if (rules.minValue >= 0) return false;
    text.remove_prefix(1);
  }
  if (rules.hexadecimal) return std::all_of(text.begin(), text.end(), IsHexDigit);
  const std::size_t pica = text.find_first_of("pP");
  if (pica == std::string_view::npos) return IsNumberPart(text, rules.decimalAllowed);
  if (rules.popUpUnit != kUnitPica) return false;
  std::string_view points = text.substr(pica + 1);
  if (!points.empty() && points.front() == '-') points.remove_prefix(1);
  return IsNumberPart(text.substr(0, pica), rules.decimalAllowed) && IsNumberPart(points, rules.decimalAllowed);
}

// The value while typing, 0 for a text that is no number yet; none when it
// is beyond what the field can hold.
std::optional<double> TypedValue(const UnitFieldRules& rules, std::string_view text) {
  if (rules.hexadecimal) {
    const std::optional<double> value = LeadingHex(text);
    if (value && std::fabs(*value) > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return value.value_or(0);
  }
  // Read as doubles first so that a digit run beyond a float is seen as such.
  for (char c : text)
    if (vorne::IsAsciiDigit(c)) {
      const std::optional<float> value = UnitFieldValue(text);
      return value ? std::optional<double>(*value) : std::nullopt;
    }
  return 0.0;
}

bool WithinLimits(const UnitFieldRules& rules, double value) {
  double converted = value;
  if (rules.popUpUnit != 0) {
    HUnit length(rules.popUpUnit, static_cast<float>(value));
    length.convert_unit(kUnitPercent, kUnitFieldPercentBasePoints);
    converted = length.m_Value;
  }
  if (value < 0 && !rules.negativeAllowed) return false;
  if (value >= 0 && rules.maxValue != 0 && converted > rules.maxValue) return false;
  if (rules.minValue != 0 && converted < rules.minValue) return false;
  return true;
}

}  // namespace

bool AcceptsUnitFieldText(const UnitFieldRules& rules, std::string_view before, std::string_view after) {
  if (after == before || IsErasure(before, after)) return true;
  if (static_cast<int>(after.size()) > rules.maxChars) return false;
  if (!IsWellFormed(rules, before, after)) return false;
  // A minus after the "p" is the field's own writing of a negative length; one more is never typed.
  if (MinusesAfterPica(after) > MinusesAfterPica(before)) return false;
  const std::optional<double> value = TypedValue(rules, after);
  return value && WithinLimits(rules, *value);
}

UnitFieldEntry EnterIntoUnitField(const UnitFieldRules& rules, std::string_view before, std::size_t selStart,
                                  std::size_t selEnd, std::string_view inserted) {
  selEnd = std::min(selEnd, before.size());
  selStart = std::min(selStart, selEnd);
  std::string after(before.substr(0, selStart));
  after.append(inserted);
  after.append(before.substr(selEnd));
  if (AcceptsUnitFieldText(rules, before, after)) return {after, false};
  return {std::string(before), true};
}

std::optional<float> UnitFieldValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::optional<double> value;
  const std::size_t pica = text.find_first_of("pP");
  std::string_view points = pica == std::string_view::npos ? std::string_view() : text.substr(pica + 1);
  const bool negativePoints = !points.empty() && points.front() == '-';
  if (negativePoints) points.remove_prefix(1);
  if (!points.empty() && vorne::IsAsciiDigit(points.front())) {
    const double twelfths = LeadingDecimal(points).value_or(0) / kUnitFieldPointsPerPica;
    value = LeadingDecimal(text.substr(0, pica)).value_or(0) + (negativePoints ? -twelfths : twelfths);
  } else {
    value = LeadingDecimal(text);
  }
  if (!value || !FitsFloat(*value)) return std::nullopt;
  return static_cast<float>(*value);
}

std::string UnitFieldTextFromValue(float value, int decimals, char unit, bool hexadecimal) {
  // Nothing a field shows comes from a value that is no number.
  if (!std::isfinite(value)) value = 0;
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  char text[64];
  if (unit == kUnitPica) {
    const double whole = std::trunc(value);
    const double points = std::round((value - whole) * kUnitFieldPointsPerPica);
    const bool exact = std::fabs(whole) < std::numeric_limits<std::int32_t>::max() &&
                       std::round((whole + points / kUnitFieldPointsPerPica) * kPicaExactness) ==
                           std::round(static_cast<double>(value) * kPicaExactness);
    if (exact) {
      std::snprintf(text, sizeof text, "%dp%d", static_cast<int>(whole), static_cast<int>(points));
      return text;
    }
  } else if (hexadecimal) {
    const double whole = std::clamp(std::trunc(static_cast<double>(value)), 0.0,
                                    static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(whole));
    return text;
  }
  float2str(value, static_cast<unsigned>(decimals), text, false);
  return text;
}

}  // namespace vorne::widgets
