/*
 * Turns entries of the equation's colour table into PostScript colour operators and into the
 * colour comments of the header. Both jobs copy an entry out of the table, reduce it to components
 * of 0 to 65535 and print these as fractions through ColourFraction. epsf_save_color handles one
 * UID: it writes the operator, remembers how dark the result is and ends with the overprint
 * decision taken from that darkness. usedCMYKColor walks the used entries instead, gathers the
 * process inks as bits and raises context.used.spot when it meets a spot colour the equation uses.
 */
#include "export/eps/EpsColours.h"

#include "export/eps/EpsText.h"
#include "foundation/ColorConversions.h"
#include "foundation/UtilStrings.h"
#include "model/ColorUsage.h"

#include <algorithm>
#include <cmath>

namespace eps {

namespace {

// Dividing by this maps a 16-bit component to the 0 to 1 range of the PostScript operators: 13107
// becomes 0.2.
constexpr double kFullValue = 65535.0;
constexpr int16_t kSpotColourKind = 2;
// Overprint settings of a colour; any other value decides by darkness.
constexpr int kOverprintNever = 2;
constexpr int kOverprintAlways = 3;

// The colour table keeps no overprint setting: every colour decides by its darkness.
int OverprintSetting(const COLOR_UNIT&) { return 0; }

// The first byte is the length and the text follows it. The length is capped, so a stored 200
// still reads 63 characters.
std::string PascalName(const unsigned char* name) {
  const unsigned length = std::min<unsigned>(name[0], 63);
  return std::string(reinterpret_cast<const char*>(name + 1), length);
}

bool Lookup(CEqn& eqn, unsigned uid, COLOR_UNIT& colour) {
  return eqn.m_ColorTable && eqn.m_ColorTable->getByUID(uid, &colour) >= 0;
}

// The model is tested first because equal values in a CMYK entry would not mean a colour without
// hue.
bool IsNeutralRgb(const COLOR_UNIT& c) {
  return (c.model == kColorModelRGB || c.model == kColorModelHexRGB) && c.red == c.green && c.green == c.blue;
}

Cmyk ProcessValues(const COLOR_UNIT& c) {
  if (c.model == kColorModelRGB || c.model == kColorModelHexRGB) return ProcessOfRgb(c.red, c.green, c.blue);
  if (c.model == kColorModelCMYK) return Cmyk{c.value[0], c.value[1], c.value[2], c.value[3]};
  // What is left is read as a grey, where 65535 is white. Ink runs the other way, so 49151 gives
  // 16384 of black.
  return Cmyk{0, 0, 0, static_cast<std::uint16_t>(65535 - c.value[0])};
}

}  // namespace

bool IsKnownColour(EpsContext& context, unsigned colorUID) {
  COLOR_UNIT c{};
  return Lookup(context.eqn, colorUID, c);
}

std::string ColourFraction(double value) {
  char buffer[32];
  float2str(static_cast<float>(value / kFullValue), 3, buffer, false);
  return buffer;
}

Cmyk ProcessOfRgb(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  // The converter is handed arrays of kColorValueCount values, so the three components are padded
  // with a zero.
  const std::uint16_t rgb[kColorValueCount] = {red, green, blue, 0};
  std::uint16_t cmyk[kColorValueCount];
  ConvertRGBtoCMYK(rgb, cmyk);
  return Cmyk{cmyk[0], cmyk[1], cmyk[2], cmyk[3]};
}

void epsf_save_color(EpsContext& context, std::string& out, unsigned colorUID) {
  COLOR_UNIT c{};
  if (!Lookup(context.eqn, colorUID, c)) return;
  // The tests on this flag below keep a spot colour out of the RGB branch and the hueless branch,
  // where its name would be lost.
  const bool spot = c.kind == kSpotColourKind;
  double darkness = 0;
  if (context.settings.mode == kEpsColourMode && !context.eqn.m_Gray) {
    auto greyLine = [&] {
      PutLine(out, ColourFraction(c.value[0]) + " setgray");
      // Darkness is the complement of the grey level: a value of 13107 is written as 0.2 and
      // counts as 0.8 dark.
      darkness = 1 - c.value[0] / kFullValue;
    };
    if (context.settings.useRgbColour && !spot) {
      if (c.model == kColorModelGray) {
        greyLine();
      } else {
        PutLine(out,
                ColourFraction(c.red) + " " + ColourFraction(c.green) + " " + ColourFraction(c.blue) + " setrgbcolor");
        darkness = 1 - GrayOfRGB(c.red, c.green, c.blue) / kFullValue;
      }
    } else if (c.model == kColorModelGray) {
      greyLine();
    } else if (IsNeutralRgb(c) && !spot) {
      // A screen colour without hue (the black a reader gives text it makes
      // bold or coloured) is drawn as the grey the plain text is drawn in:
      // as process black alone, a colour-managed viewer shows it lighter.
      PutLine(out, ColourFraction(c.red) + " setgray");
      darkness = 1 - c.red / kFullValue;
    } else {
      // Grey has been dealt with above, so a model other than RGB is taken to hold its four
      // process values already.
      const Cmyk k = (c.model == kColorModelRGB || c.model == kColorModelHexRGB)
                         ? ProcessOfRgb(c.red, c.green, c.blue)
                         : Cmyk{c.value[0], c.value[1], c.value[2], c.value[3]};
      const std::string values = ColourFraction(k.cyan) + " " + ColourFraction(k.magenta) + " " +
                                 ColourFraction(k.yellow) + " " + ColourFraction(k.black);
      if (spot) {
        // The first operator builds a custom colour from the four process values and the name; the
        // second selects it at a tint of 1, its full strength.
        PutLine(out, values + " (" + StringText(PascalName(c.name)) + ") findcmykcustomcolor 1 setcustomcolor");
      } else {
        PutLine(out, values + " setcmykcolor");
      }
      // Black ink alone counts here. A strong blue mixed from cyan and magenta has a darkness of 0
      // and does not overprint.
      darkness = k.black / kFullValue;
    }
  } else {
    PutLine(out, ColourFraction(GrayOfRGB(c.red, c.green, c.blue)) + " setgray");
    darkness = 1 - c.value[0] / kFullValue;
  }

  // The setting is a percentage, so 95 becomes 0.95. At zero or below no overprint operator is
  // written and the current state stays as it is.
  const double threshold = context.settings.overprintThreshold / 100.0;
  if (threshold <= 0) return;
  const int setting = OverprintSetting(c);
  bool overprint = false;
  if (setting == kOverprintNever) {
    overprint = false;
  } else if (setting == kOverprintAlways) {
    overprint = true;
  } else {
    // With a threshold of 0.95, full black (1.0) overprints and a half grey (0.5) does not. A spot
    // colour knocks out however dark it is.
    overprint = !spot && darkness >= threshold;
  }
  // False is written out as well, since the setting belongs to the graphics state and a true from
  // an earlier colour would otherwise carry over.
  PutLine(out, overprint ? "true setoverprint" : "false setoverprint");
}

unsigned usedCMYKColor(EpsContext& context, CEq* root, std::string& out) {
  unsigned flags = 0;
  CColorTable* table = context.eqn.m_ColorTable;
  if (!table) return flags;
  // The value comments wait here until the walk is over. A "%%+" line continues the comment
  // directly before it, so the names must form one unbroken group and the values another.
  std::string pending;
  bool firstSpot = true;
  for (unsigned index = 0; index < table->getUsedCount(); ++index) {
    COLOR_UNIT c{};
    if (table->getByIndex(index, &c) != kColorOK) break;
    if (!IsColorUsedInEq(static_cast<unsigned>(c.uid), root)) continue;
    const Cmyk k = ProcessValues(c);
    // Any trace of an ink sets its bit, and a spot colour contributes the inks of its process
    // values too.
    if (k.cyan) flags |= kUsesCyan;
    if (k.magenta) flags |= kUsesMagenta;
    if (k.yellow) flags |= kUsesYellow;
    if (k.black) flags |= kUsesBlack;
    if (c.kind != kSpotColourKind) continue;
    context.used.spot = true;
    const std::string name = StringText(PascalName(c.name));
    const std::string values = ColourFraction(k.cyan) + " " + ColourFraction(k.magenta) + " " +
                               ColourFraction(k.yellow) + " " + ColourFraction(k.black);
    if (firstSpot) {
      PutLine(out, "%%DocumentCustomColors: (" + name + ")");
      pending += "%%CMYKCustomColor: " + values + " (" + name + ")" + kLineEnd;
      firstSpot = false;
    } else {
      PutLine(out, "%%+ (" + name + ")");
      pending += "%%+ " + values + " (" + name + ")" + kLineEnd;
    }
  }
  out += pending;
  return flags;
}

}  // namespace eps
