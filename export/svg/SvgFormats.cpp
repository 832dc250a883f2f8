// The number and colour formats every attribute of the document uses.
#include "export/svg/SvgGenerator.h"

#include "model/CColorTable.h"
#include "model/CEqn.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace svg {

namespace {

// Significant digits of a plain attribute number, as a default-formatted stream writes it.
constexpr int kAttributeDigits = 6;
// Decimals of path data.
constexpr int kPathDecimals = 3;

// The luminance weights of a colour's grey value.
std::uint16_t GreyOf(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  const double grey = 0.299 * red + 0.587 * green + 0.114 * blue;
  return static_cast<std::uint16_t>(std::lround(std::fmin(grey, 65535.0)));
}

}  // namespace

std::string svg_generator::convertToString(float value) {
  // Nothing in a document may read "nan" or "inf".
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general,
                              kAttributeDigits);
  std::string text(buffer, result.ptr);
  return text == "-0" ? "0" : text;
}

std::string svg_generator::PathNumber(double value) {
  if (!std::isfinite(value)) return "0.000";
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kPathDecimals);
  std::string text(buffer, result.ptr);
  // A value that rounds to zero is written without its sign.
  if (text == "-0.000") text = "0.000";
  return text;
}

std::string svg_generator::getColorString(unsigned colourId) const {
  COLOR_UNIT colour{};
  if (!eqn || !eqn->m_ColorTable || eqn->m_ColorTable->getByUID(colourId, &colour) < 0) return "#000000";
  std::uint16_t red = colour.red, green = colour.green, blue = colour.blue;
  if (eqn->m_Gray) red = green = blue = GreyOf(red, green, blue);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", red >> 8, green >> 8, blue >> 8);
  return text;
}

}  // namespace svg
