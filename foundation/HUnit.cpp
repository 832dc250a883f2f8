/*
 * Converts a measure between units by way of points and names its unit as text. Percent has no
 * fixed size, so to_point and convert_unit take the base it refers to.
 */
#include "foundation/HUnit.h"

namespace {

// Points in one unit: to_point multiplies by these and convert_unit divides.
constexpr double kPointsPerQ = 0.708661;
constexpr double kPointsPerMillimetre = 2.83465;
constexpr float kPointsPerInch = 72;
constexpr float kPointsPerPica = 12;
constexpr float kDefaultPercentBase = 12;

}  // namespace

float HUnit::to_point(float base) const {
  switch (m_Unit) {
    // With a base of 12, 150 percent gives 18 points.
    case kUnitPercent: return base * m_Value / 100;
    case kUnitPoint: return m_Value;
    case kUnitQ: return static_cast<float>(m_Value * kPointsPerQ);
    case kUnitMillimetre: return static_cast<float>(m_Value * kPointsPerMillimetre);
    case kUnitInch: return m_Value * kPointsPerInch;
    case kUnitPica: return m_Value * kPointsPerPica;
    default: return 0;
  }
}

void HUnit::convert_unit(char unit, float base) {
  // Leaving early keeps the value free of rounding from a trip through points.
  if (unit == m_Unit) return;
  if (base <= 0) base = kDefaultPercentBase;
  // One inch becomes 72 points here and then 6 picas below.
  float p = to_point(base);
  float value;
  // clang-format off
  switch (unit) {
    case kUnitPercent: value = p / base * 100; break;
    case kUnitPoint: value = p; break;
    case kUnitQ: value = static_cast<float>(p / kPointsPerQ); break;
    case kUnitMillimetre: value = static_cast<float>(p / kPointsPerMillimetre); break;
    case kUnitInch: value = p / kPointsPerInch; break;
    case kUnitPica: value = p / kPointsPerPica; break;
    default:
      // An unknown target falls back to points, so the stored unit still matches the value.
      unit = kUnitPoint;
      value = p;
      break;
  }
  // clang-format on
  m_Unit = unit;
  m_Value = value;
}

// The caller's buffer needs three bytes: the longest name has two, plus the terminator. An unknown
// unit gives one space.
void HUnit::get_unit_string(char* out) const {
  if (!out) return;
  const char* text = " ";
  // clang-format off
  switch (m_Unit) {
    case kUnitPercent: text = "%"; break;
    case kUnitPoint: text = "pt"; break;
    case kUnitQ: text = "\x8B\x89"; break;  // the Japanese character for Q, in CP932
    case kUnitMillimetre: text = "mm"; break;
    case kUnitInch: text = "in"; break;
    case kUnitPica: text = "pc"; break;
  }
  // clang-format on
  int i = 0;
  for (; text[i]; ++i) out[i] = text[i];
  out[i] = 0;
}
