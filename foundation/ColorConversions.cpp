/*
 * Converts 16-bit colour values between RGB and CMYK and reduces RGB to grey, working in fractions
 * of full scale. Black is simply subtracted from the other inks one way and added back the other,
 * with no rescaling by 1 - k.
 */
#include "foundation/ColorConversions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFullScale = 65535.0;
constexpr float kFullScaleF = 65535.0f;

// Share of full scale, computed in double and kept in single precision as
// the stored colours were first converted.
float Fraction(std::uint16_t value) { return static_cast<float>(value / kFullScale); }

std::uint16_t ScaledF(float x) { return static_cast<std::uint16_t>(std::roundf(x * kFullScaleF)); }

}  // namespace

void ConvertRGBtoCMYK(const std::uint16_t* in, std::uint16_t* out) {
  if (!in || !out) return;
  const float r = static_cast<float>(1.0 - in[0] / kFullScale);
  const float g = static_cast<float>(1.0 - in[1] / kFullScale);
  const float b = static_cast<float>(1.0 - in[2] / kFullScale);
  // The ink shared by all three becomes black. Pure red (65535, 0, 0) has shares 0, 1, 1, so k is
  // 0 and the result is 0, 65535, 65535, 0.
  float k = std::min({1.0f, r, g, b});
  float c = 0, m = 0, y = 0;
  if (k < 1.0f) {
    c = std::clamp(r - k, 0.0f, 1.0f);
    m = std::clamp(g - k, 0.0f, 1.0f);
    y = std::clamp(b - k, 0.0f, 1.0f);
    k = std::clamp(k, 0.0f, 1.0f);
  } else {
    k = 1.0f;
  }
  out[0] = ScaledF(c);
  out[1] = ScaledF(m);
  out[2] = ScaledF(y);
  out[3] = ScaledF(k);
}

void ConvertCMYKtoRGB(const std::uint16_t* in, std::uint16_t* out) {
  if (!in || !out) return;
  const float k = Fraction(in[3]);
  float ink[3];
  // Ink plus black is capped at full: 0.5 + 0.7 counts as 1 and gives 0 for that channel.
  for (int i = 0; i < 3; ++i) ink[i] = std::min(1.0f, Fraction(in[i]) + k);
  for (int i = 0; i < 3; ++i)
    out[i] = static_cast<std::uint16_t>(std::lround((1.0 - static_cast<double>(ink[i])) * kFullScale));
  out[3] = 0;
}

std::uint16_t GrayOfRGB(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  // The weights add up to 1, so white stays 65535; pure red gives 19595.
  const double grey = 0.299 * red + 0.587 * green + 0.114 * blue;
  return static_cast<std::uint16_t>(std::clamp(std::lround(grey), 0L, 65535L));
}
