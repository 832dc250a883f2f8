#pragma once
// Number conversions shared by every layout rule. Layout values are integer
// view pixels; the rules compute in float or double and store integers. A
// NaN, an infinity or a value beyond the 32-bit range must never reach a
// plain cast (undefined behaviour), so every conversion goes through here.
#include <cmath>
#include <cstdint>
#include <limits>

namespace vorne::layout {

// Toward zero, saturating at the int32 range; NaN gives 0.
inline std::int32_t TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kMax = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  constexpr double kMin = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  if (v >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (v <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Nearest integer, halves away from zero, in double precision.
inline std::int32_t RoundToInt(double v) {
  if (std::isnan(v)) return 0;
  return TruncToInt(std::round(v));
}

// Nearest integer, halves away from zero, rounding the single-precision value.
inline std::int32_t RoundToIntF(float v) {
  if (std::isnan(v)) return 0;
  return TruncToInt(static_cast<double>(std::round(v)));
}

// The low 16 bits as a signed value, as the rules that keep "a 16-bit value" ask.
inline std::int16_t Low16(std::int32_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFFu));
}

// A ratio whose divisor may be zero (an empty size, a zero rate or unit count):
// the rules then fall back to no scaling contribution rather than dividing.
inline double SafeRatio(double num, double den) {
  if (den == 0.0 || std::isnan(den) || std::isnan(num)) return 0.0;
  double r = num / den;
  return std::isfinite(r) ? r : 0.0;
}

// Integer halving and division toward zero that never divides by zero.
inline std::int32_t SafeIntDiv(std::int32_t num, std::int32_t den) {
  if (den == 0) return 0;
  if (num == std::numeric_limits<std::int32_t>::min() && den == -1) return std::numeric_limits<std::int32_t>::max();
  return num / den;
}

// Absolute value of an int32 difference without overflow.
inline std::int32_t AbsDiff(std::int32_t a, std::int32_t b) {
  std::int64_t d = static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
  if (d < 0) d = -d;
  return d > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                      : static_cast<std::int32_t>(d);
}

// Sum of two int32 saturating at the range, for moving frames by untrusted amounts.
inline std::int32_t SatAdd(std::int32_t a, std::int32_t b) {
  std::int64_t s = static_cast<std::int64_t>(a) + b;
  if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(s);
}

}  // namespace vorne::layout
