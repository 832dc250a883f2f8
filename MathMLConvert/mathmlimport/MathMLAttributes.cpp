// Presentation attributes: faces, sizes with their units, colours and font
// names, and the style element that carries them to its content.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "MathMLConvert/core/NumberText.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"

namespace {

struct NamedColour {
  const char* name;
  // Red in the high byte, then green, then blue, the same layout GetAttributeColor builds from
  // hexadecimal digits.
  std::uint32_t rgb;
};

// The sixteen colour names of HTML 4 that MathML 2 takes over.
// clang-format off
constexpr NamedColour kMathColors[] = {
    {"aqua", 0x00FFFF},   {"black", 0x000000}, {"blue", 0x0000FF},   {"fuchsia", 0xFF00FF},
    {"gray", 0x808080},   {"green", 0x008000}, {"lime", 0x00FF00},   {"maroon", 0x800000},
    {"navy", 0x000080},   {"olive", 0x808000}, {"purple", 0x800080}, {"red", 0xFF0000},
    {"silver", 0xC0C0C0}, {"teal", 0x008080},  {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};
// clang-format on

constexpr int kMathMLFaceBoldItalic = kMlFaceBold | kMlFaceItalic;
constexpr int kMathMLFacePlain = 0;
constexpr double kPercent = 100.0;
constexpr std::uint32_t kRgbMask = 0xFFFFFF;

// Keeps only weight and slope of a variant; families such as fraktur or script have no place in
// the face. A variant not listed returns the face passed in, so the inherited one stays.
int FaceOfVariant(const std::string& variant, int face) {
  if (variant == "bold-italic" || variant == "sans-serif-bold-italic") return kMathMLFaceBoldItalic;
  if (variant == "bold" || variant == "bold-fraktur" || variant == "bold-script" || variant == "bold-sans-serif")
    return kMlFaceBold;
  if (variant == "italic" || variant == "sans-serif-italic") return kMlFaceItalic;
  if (variant == "normal") return kMathMLFacePlain;
  return face;
}

// The face a CSS style gives ("font-weight:bold;font-style:italic"), as the
// writer states the face of text for readers that draw no mathvariant; the
// face given when the style names neither.
int FaceOfStyle(const std::string& style, int face) {
  // 0 means named but off, which is not the same as -1: "font-weight:normal" clears an inherited
  // bold, while a style that names neither property leaves the face alone.
  int weight = -1, shape = -1;  // -1: not named
  std::size_t start = 0;
  while (start < style.size()) {
    const std::size_t end = std::min(style.find(';', start), style.size());
    const std::string_view declaration = std::string_view(style).substr(start, end - start);
    // When no semicolon is left, end is the size of the text, so start passes it and the loop
    // ends.
    start = end + 1;
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    auto trimmed = [](std::string_view text) {
      const std::size_t first = text.find_first_not_of(" \t");
      if (first == std::string_view::npos) return std::string_view();
      return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    };
    const std::string_view property = trimmed(declaration.substr(0, colon));
    const std::string_view value = trimmed(declaration.substr(colon + 1));
    if (property == "font-weight") weight = value == "bold" ? kMlFaceBold : 0;
    if (property == "font-style") shape = value == "italic" ? kMlFaceItalic : 0;
  }
  if (weight == -1 && shape == -1) return face;
  // A property the style does not name counts as off here, so "font-weight:bold" on an italic face
  // gives bold alone.
  const int bits = (weight > 0 ? weight : 0) | (shape > 0 ? shape : 0);
  if (bits == (kMlFaceBold | kMlFaceItalic)) return kMathMLFaceBoldItalic;
  return bits == 0 ? kMathMLFacePlain : bits;
}

}  // namespace

// Lays the element's attributes over the inherited values already in attribute; an absent one
// leaves its field as it was. They are applied in sequence and a later one overwrites an earlier
// one, so color wins over mathcolor and a face from the CSS style over mathvariant.
void CMlMathML::GetAttribute(const CMlXMLNode& element, CMlAttribute& attribute) {
  auto setColour = [&](const std::string& value) {
    if (value.empty()) return;
    attribute.m_uiColor = GetAttributeColor(value);
    attribute.m_iColorIndex = m_preference.GetColorIndex(attribute.m_uiColor, true, m_param.platform);
  };
  const std::string variant = element.GetAttrValue("mathvariant");
  if (!variant.empty()) attribute.m_iFace = FaceOfVariant(variant, attribute.m_iFace);
  const std::string mathsize = element.GetAttrValue("mathsize");
  if (!mathsize.empty()) GetUnit(mathsize, attribute);
  setColour(element.GetAttrValue("mathcolor"));
  // Works on the size mathsize has just left: with "50%" in both, 12 becomes 6 and then 3.
  const std::string fontsize = element.GetAttrValue("fontsize");
  if (!fontsize.empty()) GetUnit(fontsize, attribute);
  const std::string weight = element.GetAttrValue("fontweight");
  const std::string style = element.GetAttrValue("fontstyle");
  // A lone bold or italic replaces the whole face instead of adding to it. A lone "normal" matches
  // no branch and changes nothing; both must be normal to clear the face.
  if (!weight.empty() || !style.empty()) {
    if (weight == "bold" && style == "italic")
      attribute.m_iFace = kMathMLFaceBoldItalic;
    else if (weight == "bold")
      attribute.m_iFace = kMlFaceBold;
    else if (style == "italic")
      attribute.m_iFace = kMlFaceItalic;
    else if (weight == "normal" && style == "normal")
      attribute.m_iFace = kMathMLFacePlain;
  }
  setColour(element.GetAttrValue("color"));
  const std::string css = element.GetAttrValue("style");
  if (!css.empty()) attribute.m_iFace = FaceOfStyle(css, attribute.m_iFace);
  const std::string family = element.GetAttrValue("fontfamily");
  if (!family.empty()) attribute.m_strFontName = family;
}

// Splits a size such as "1.5em" into number and unit and resolves it against the size already in
// attribute, so m_dSize must still hold the surrounding size on entry.
void CMlMathML::GetUnit(const std::string& value, CMlAttribute& attribute) {
  const std::size_t run = value.find_first_not_of("0123456789.");
  const std::string number = value.substr(0, run);
  const std::string unit = run == std::string::npos ? std::string() : value.substr(run);
  const double amount = number.empty() ? 0 : ParseLeadingDouble(number);
  if (unit == "%") {
    // "150%" on a size of 12 gives 18. The unit stays as it was, since the size is only scaled.
    attribute.m_dSize = amount / kPercent * attribute.m_dSize;
    return;
  }
  // Lengths become points, the unit the equation's sizes are kept in; an em
  // is the size around the element, an ex half of it.
  struct UnitPoints {
    const char* unit;
    double points;  // per unit; 0 for the relative units
  };
  static constexpr double kPointsPerInch = 72.0;
  static constexpr double kCentimetresPerInch = 2.54;
  static constexpr double kExPerEm = 0.5;
  static constexpr UnitPoints kUnits[] = {
      {"pt", 1.0},
      {"px", kPointsPerInch / 96.0},  // CSS: 96 pixels to the inch
      {"in", kPointsPerInch},
      {"cm", kPointsPerInch / kCentimetresPerInch},
      {"mm", kPointsPerInch / (10 * kCentimetresPerInch)},
      {"pc", 12.0},  // a pica is 12 points
  };
  const double around = attribute.m_dSize > 0 ? attribute.m_dSize : 0;
  double points = -1;
  if (unit == "em")
    points = amount * around;
  else if (unit == "ex")
    points = amount * around * kExPerEm;
  for (const UnitPoints& row : kUnits)
    if (unit == row.unit) points = amount * row.points;
  // "16px" gets here as 16 * 72 / 96 = 12 points. A zero length, an unknown unit, or an em without
  // a surrounding size fails the test and is stored as number and unit, unconverted.
  if (points > 0) {
    attribute.m_dSize = points;
    attribute.m_strSizeUnit = "pt";
    return;
  }
  attribute.m_dSize = amount;
  attribute.m_strSizeUnit = unit;
}

// Turns "#" with hexadecimal digits, or a colour name, into one 24-bit number. A name outside the
// table gives 0, which is black, as does a "#" without digits.
std::uint32_t CMlMathML::GetAttributeColor(const std::string& value) {
  if (!value.empty() && value[0] == '#') {
    // The leading run of hexadecimal digits; a colour holds 24 bits, so a
    // longer run keeps its last six digits.
    std::uint32_t rgb = 0;
    std::size_t digits = 0;
    for (std::size_t i = 1; i < value.size() && std::isxdigit(static_cast<unsigned char>(value[i])); ++i) {
      const char c = value[i];
      // Setting bit 0x20 makes an upper-case letter lower-case, so F and f both give 15. The loop
      // condition has already kept out anything that is not a hexadecimal digit.
      const std::uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
      rgb = ((rgb << 4) | digit) & kRgbMask;
      ++digits;
    }
    // "#rgb": each digit stands for two equal ones.
    constexpr std::size_t kShortFormDigits = 3;
    if (digits == kShortFormDigits) {
      // "#F80" arrives as 0xF80: the digits F, 8 and 0 times 0x11 give FF, 88 and 00, so the
      // result is 0xFF8800.
      const std::uint32_t r = (rgb >> 8) & 0xF, g = (rgb >> 4) & 0xF, b = rgb & 0xF;
      rgb = (r * 0x11 << 16) | (g * 0x11 << 8) | (b * 0x11);
    }
    return rgb;
  }
  for (const NamedColour& colour : kMathColors)
    if (value == colour.name) return colour.rgb;
  return 0;
}

// Trims line ends and spaces at the two ends only; inner ones stay, and a tab is not trimmed. Text
// made of nothing else gives an empty string.
std::string CMlMathML::RemoveSpace(const std::string& text) {
  const char* const trimmed = "\n\r ";
  const std::size_t first = text.find_first_not_of(trimmed);
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(trimmed);
  return text.substr(first, last - first + 1);
}

std::vector<std::string> CMlMathML::SeparateAttrValue(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t space = text.find(' ', start);
    const std::size_t end = space == std::string::npos ? text.size() : space;
    // Leading or repeated spaces would give empty pieces, which are skipped: two spaces between a
    // and b still give just those two.
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// Draws nothing of its own: the children go straight into target, and only the attribute they are
// read with changes.
bool CMlMathML::ReadMStyle(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target) {
  return ReadNodeList(MathMLChildren(element), OwnAttribute(element, inherited), target, 0, false);
}
