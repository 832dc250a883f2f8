#pragma once
// Colours of the equation's colour table as PostScript colour operators
// (grey, RGB, CMYK or a custom spot colour, with the overprint decision), and
// the colour comments of the header.
#include "export/eps/EpsContext.h"

#include <string>

namespace eps {

// Bits of the process colours an equation uses.
inline constexpr unsigned kUsesCyan = 1;
inline constexpr unsigned kUsesMagenta = 2;
inline constexpr unsigned kUsesYellow = 4;
inline constexpr unsigned kUsesBlack = 8;

// Appends the operators of one colour; nothing when the equation has no
// colour table or the UID is not in it.
void epsf_save_color(EpsContext& context, std::string& out, unsigned colorUID);

// Whether the equation's colour table holds the colour. A background in a
// colour it does not hold is not filled: the fill would take whatever colour
// is current and hide what it lies under.
bool IsKnownColour(EpsContext& context, unsigned colorUID);

// Appends the custom-colour comments and returns the process colours used.
unsigned usedCMYKColor(EpsContext& context, CEq* root, std::string& out);

// A colour value (0 to 65535) as a fraction with at most three decimals.
std::string ColourFraction(double value);

struct Cmyk {
  std::uint16_t cyan = 0, magenta = 0, yellow = 0, black = 0;
};
// The process values of an RGB screen colour.
Cmyk ProcessOfRgb(std::uint16_t red, std::uint16_t green, std::uint16_t blue);

}  // namespace eps
