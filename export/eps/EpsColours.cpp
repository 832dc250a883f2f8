#include "export/eps/EpsColours.h"

#include "export/eps/EpsText.h"
#include "foundation/UtilStrings.h"

#include <algorithm>
#include <cmath>

namespace eps {

namespace {

constexpr double kFullValue = 65535.0;
constexpr int16_t kSpotColourKind = 2;
// Overprint settings of a colour; any other value decides by darkness.
constexpr int kOverprintNever = 2;
constexpr int kOverprintAlways = 3;

// The colour table keeps no overprint setting: every colour decides by its darkness.
int OverprintSetting(const COLOR_UNIT&) { return 0; }

std::string PascalName(const unsigned char* name) {
  const unsigned length = std::min<unsigned>(name[0], 63);
  return std::string(reinterpret_cast<const char*>(name + 1), length);
}

bool Lookup(CEqn& eqn, unsigned uid, COLOR_UNIT& colour) {
  return eqn.m_ColorTable && eqn.m_ColorTable->getByUID(uid, &colour) >= 0;
}

Cmyk ProcessValues(const COLOR_UNIT& c) {
  if (c.model == kColorModelRGB || c.model == kColorModelHexRGB) return ConvertRGBtoCMYK(c.red, c.green, c.blue);
  if (c.model == kColorModelCMYK) return Cmyk{c.value[0], c.value[1], c.value[2], c.value[3]};
  return Cmyk{0, 0, 0, static_cast<std::uint16_t>(65535 - c.value[0])};
}

void Line(std::string& out, const std::string& text) {
  out += text;
  out += kLineEnd;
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

std::uint16_t GreyOfRgb(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  // The usual luminance weights of a display's primaries.
  const double grey = 0.299 * red + 0.587 * green + 0.114 * blue;
  return static_cast<std::uint16_t>(std::clamp(std::lround(grey), 0L, 65535L));
}

Cmyk ConvertRGBtoCMYK(std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
  const int c = 65535 - red, m = 65535 - green, y = 65535 - blue;
  const int k = std::min({c, m, y});
  return Cmyk{static_cast<std::uint16_t>(c - k), static_cast<std::uint16_t>(m - k), static_cast<std::uint16_t>(y - k),
              static_cast<std::uint16_t>(k)};
}

void epsf_save_color(EpsContext& context, std::string& out, unsigned colorUID) {
  COLOR_UNIT c{};
  if (!Lookup(context.eqn, colorUID, c)) return;
  const bool spot = c.kind == kSpotColourKind;
  double darkness = 0;
  if (context.settings.mode == kEpsColourMode && !context.eqn.m_Gray) {
    auto greyLine = [&] {
      Line(out, ColourFraction(c.value[0]) + " setgray");
      darkness = 1 - c.value[0] / kFullValue;
    };
    if (context.settings.useRgbColour && !spot) {
      if (c.model == kColorModelGray) {
        greyLine();
      } else {
        Line(out,
             ColourFraction(c.red) + " " + ColourFraction(c.green) + " " + ColourFraction(c.blue) + " setrgbcolor");
        darkness = 1 - GreyOfRgb(c.red, c.green, c.blue) / kFullValue;
      }
    } else if (c.model == kColorModelGray) {
      greyLine();
    } else {
      const Cmyk k = (c.model == kColorModelRGB || c.model == kColorModelHexRGB)
                         ? ConvertRGBtoCMYK(c.red, c.green, c.blue)
                         : Cmyk{c.value[0], c.value[1], c.value[2], c.value[3]};
      const std::string values = ColourFraction(k.cyan) + " " + ColourFraction(k.magenta) + " " +
                                 ColourFraction(k.yellow) + " " + ColourFraction(k.black);
      if (spot) {
        Line(out, values + " (" + StringText(PascalName(c.name)) + ") findcmykcustomcolor 1 setcustomcolor");
      } else {
        Line(out, values + " setcmykcolor");
      }
      darkness = k.black / kFullValue;
    }
  } else {
    Line(out, ColourFraction(GreyOfRgb(c.red, c.green, c.blue)) + " setgray");
    darkness = 1 - c.value[0] / kFullValue;
  }

  const double threshold = context.settings.overprintThreshold / 100.0;
  if (threshold <= 0) return;
  const int setting = OverprintSetting(c);
  bool overprint = false;
  if (setting == kOverprintNever) {
    overprint = false;
  } else if (setting == kOverprintAlways) {
    overprint = true;
  } else {
    overprint = !spot && darkness >= threshold;
  }
  Line(out, overprint ? "true setoverprint" : "false setoverprint");
}

bool isColorUsedInEq(unsigned colorUID, CEq* node) {
  for (CEq* n = node; n; n = n->m_Next) {
    if (n->m_Type == EQ_BOX && static_cast<unsigned>(n->m_BackColor) == colorUID) return true;
    if (n->m_Type != EQ_BOX && n->m_Type != EQ_MULTIBOX && static_cast<unsigned>(n->m_Color) == colorUID) return true;
    if (n->m_Type == EQ_TEMPLATE && n->m_SubType == EQTEMP_temp_box && n->m_Child && n->m_Child->m_Next &&
        static_cast<unsigned>(n->m_Child->m_Next->m_BackColor) == colorUID)
      return true;
    if (n->m_Type == EQ_TEMPLATE && n->m_SubType == EQTEMP_matrix) {
      EQ_MATRIX_INFO* matrix = n->GetMatrixInfo();
      for (int i = 0; i < kMatrixLineCount; ++i) {
        CEq* lines[2] = {matrix->m_HLines[i].m_Line, matrix->m_VLines[i].m_Line};
        for (CEq* line : lines) {
          if (line && static_cast<unsigned>(line->m_Color) == colorUID) return true;
        }
      }
    }
    if (n->m_Child && isColorUsedInEq(colorUID, n->m_Child)) return true;
  }
  return false;
}

unsigned usedCMYKColor(EpsContext& context, CEq* root, std::string& out) {
  unsigned flags = 0;
  CColorTable* table = context.eqn.m_ColorTable;
  if (!table) return flags;
  std::string pending;
  bool firstSpot = true;
  for (unsigned index = 0; index < table->getUsedCount(); ++index) {
    COLOR_UNIT c{};
    if (table->getByIndex(index, &c) != kColorOK) break;
    if (!isColorUsedInEq(static_cast<unsigned>(c.uid), root)) continue;
    const Cmyk k = ProcessValues(c);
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
      Line(out, "%%DocumentCustomColors: (" + name + ")");
      pending += "%%CMYKCustomColor: " + values + " (" + name + ")" + kLineEnd;
      firstSpot = false;
    } else {
      Line(out, "%%+ (" + name + ")");
      pending += "%%+ " + values + " (" + name + ")" + kLineEnd;
    }
  }
  out += pending;
  return flags;
}

}  // namespace eps
