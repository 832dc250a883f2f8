// Version 5 records that build nothing themselves: definitions of fonts,
// styles, colours and encodings, size and colour changes, rulers and the
// equation's preferences. Version 3 reads its size records with the same rules.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/mathtype/CMlMathType.h"
#include "MathMLConvert/mathtype/MtefNumbers.h"

namespace {

// SIZE forms: an index with a difference, a point size, or a fixed size.
constexpr int kSizeIndexAndDifference = 100;
constexpr int kSizePoints = 101;
constexpr int kFixedSizeSmall = 5, kFixedSizeLarge = 6;  // sizes 5 and 6 points themselves
// Sizes and differences are stored in 32nds of a point; the one-byte
// difference is offset by 128.
constexpr double kSizeUnitsPerPoint = 32;
constexpr int kShortDifferenceBias = 128;
// Colour channels of a definition run from 0 to 1000.
constexpr int kColourScale = 1000;
constexpr double kChannelPerColourUnit = 0.255;
constexpr int kColorDefCmyk = 0x01;
constexpr int kColorDefNamed = 0x04;
// The font-style number that announces a 16-bit number.
constexpr int kWideDefinitionNumber = 255;
// Face of a FONT_STYLE_DEF whose style byte is 0, and the style bits kept.
constexpr int kFacePlainDefinition = 1;
constexpr int kFontStyleBits = 0x1F;
// Nibbles of a preference dimension.
constexpr int kNibbleDecimalPoint = 0xA;
constexpr int kNibbleMinus = 0xB;
constexpr int kNibbleEnd = 0xF;
// Points per unit of the size list's units (Q, millimetre, inch, pica).
constexpr double kPointsPerQ = 0.708661;
constexpr double kPointsPerMillimetre = 2.83465;
constexpr double kPointsPerInch = 72;
constexpr double kPointsPerPica = 12;
constexpr double kMtefPercent = 100;

}  // namespace

void CMlMathType::SetSize(CMlAttribute& attribute, double points) {
  attribute.m_dSize = points;
  if (m_pListener) m_pListener->OnSize(points);
}

int CMlMathType::Read_v5_attribute(CMlAttribute& attribute, bool build) {
  if (m_iOffset == m_iLength) return 0;
  if (m_iOffset > m_iLength) return Refuse("Read_v5_attribute");
  const int tag = m_data[static_cast<std::size_t>(m_iOffset)];
  if (tag < kMtefRuler || tag > kMtefEncodingDef) return 1;
  ++m_iOffset;
  int result = 1;
  // clang-format off
  switch (tag) {
    case kMtefRuler: result = SkipRuler("Read_v5_attribute") ? 1 : -1; break;
    case kMtefFontStyleDef: result = Read_v5_font_style_def(attribute, build); break;
    case kMtefSize: result = Read_v5_size(attribute, build); break;
    case kMtefFull:
    case kMtefSub:
    case kMtefSub2:
    case kMtefSym:
    case kMtefSubSym: SetSize(attribute, GetFontSize(tag - kMtefFull, kSizeUnitPoints, m_dFullSize)); break;
    case kMtefColor: result = Read_v5_color(attribute, build); break;
    case kMtefColorDef: result = Read_v5_color_def(); break;
    case kMtefFontDef: result = Read_v5_font_def(); break;
    case kMtefEqnPrefs: result = Read_v5_eqn_prefs(); break;
    case kMtefEncodingDef: result = Read_v5_encoding_def(); break;
    default: break;
  }
  // clang-format on
  return result < 0 ? -1 : 2;
}

int CMlMathType::Read_v5_font_style_def(CMlAttribute& attribute, bool) {
  int number = 0, style = 0;
  if (!ReadByte(number, "Read_v5_font_style_def")) return -1;
  if (number == kWideDefinitionNumber && !ReadWord(number, "Read_v5_font_style_def")) return -1;
  if (!ReadByte(style, "Read_v5_font_style_def")) return -1;
  if (number < 1) return Refuse("Read_v5_font_style_def");
  if (static_cast<std::size_t>(number) <= m_vFontDef.size())
    attribute.m_iFontIndex = m_preference.GetFontNameIndex(m_vFontDef[static_cast<std::size_t>(number) - 1].name, true);
  attribute.m_iFace = style == 0 ? kFacePlainDefinition : (style & kFontStyleBits) * 2;
  return 1;
}

// The published layout: the index forms carry a difference in 32nds of a
// point, signed (the long form) or offset by 128 (the one byte after the
// index); the point form a size in 32nds of a point, taken in whole points.
int CMlMathType::Read_v5_size(CMlAttribute& attribute, bool) {
  int form = 0;
  if (!ReadSignedByte(form, "Read_v5_size")) return -1;
  if (form == kSizeIndexAndDifference) {
    int index = 0, difference = 0;
    if (!ReadSignedByte(index, "Read_v5_size") || !ReadWord(difference, "Read_v5_size")) return -1;
    SetSize(attribute, GetFontSize(index, kSizeUnitPoints, m_dFullSize) +
                           static_cast<std::int16_t>(difference) / kSizeUnitsPerPoint);
  } else if (form == kSizePoints) {
    int size = 0;
    if (!ReadWord(size, "Read_v5_size")) return -1;
    SetSize(attribute, std::floor(size / kSizeUnitsPerPoint));  // whole points
  } else {
    int difference = 0;
    if (!ReadByte(difference, "Read_v5_size")) return -1;
    SetSize(attribute, form == kFixedSizeSmall || form == kFixedSizeLarge
                           ? form
                           : GetFontSize(form, kSizeUnitPoints, m_dFullSize) +
                                 (difference - kShortDifferenceBias) / kSizeUnitsPerPoint);
  }
  return 1;
}

int CMlMathType::Read_v5_color(CMlAttribute& attribute, bool) {
  int number = 0;
  if (!ReadSignedByte(number, "Read_v5_color")) return -1;
  std::uint32_t rgb = 0;
  if (number == 0) {
    if (!m_preference.GetColor(0, rgb, m_param.platform)) return Refuse("Read_v5_color");
  } else if (number > 0 && static_cast<std::size_t>(number) <= m_vColorDef.size()) {
    rgb = m_vColorDef[static_cast<std::size_t>(number) - 1].rgb;
  } else {
    return 1;  // no such definition: nothing changes
  }
  attribute.m_uiColor = rgb;
  attribute.m_iColorIndex = m_preference.GetColorIndex(rgb, true, m_param.platform);
  return 1;
}

int CMlMathType::Read_v5_color_def() {
  int options = 0;
  if (!ReadByte(options, "Read_v5_color_def")) return -1;
  const int count = (options & kColorDefCmyk) ? 4 : 3;
  int value[4] = {};
  for (int i = 0; i < count; ++i)
    if (!ReadWord(value[i], "Read_v5_color_def")) return -1;
  if (options & kColorDefCmyk) {
    const int key = value[3];
    for (int i = 0; i < 3; ++i) value[i] = kColourScale - std::min(kColourScale, value[i] + key);
  }
  std::string name;
  if ((options & kColorDefNamed) && !ReadName(name, kMtefMaxNameBytes, "Read_v5_color_def")) return -1;
  std::uint32_t rgb = 0;
  for (int i = 0; i < 3; ++i) {
    // Values beyond the scale are kept to it, so a channel stays one byte.
    const int channel = static_cast<int>(std::min(value[i], kColourScale) * kChannelPerColourUnit);
    rgb = (rgb << 8) | static_cast<std::uint32_t>(channel);
  }
  m_vColorDef.push_back(StColorDef{static_cast<int>(m_vColorDef.size()), rgb});
  return 1;
}

bool CMlMathType::ReadName(std::string& name, int limit, const char* functionName) {
  name.clear();
  for (;;) {
    int c = 0;
    if (!ReadByte(c, functionName)) return false;
    if (c == 0) return true;
    if (static_cast<int>(name.size()) + 1 >= limit) return Fail(functionName);
    name += static_cast<char>(c);
  }
}

int CMlMathType::Read_v5_font_def() {
  StFontDef definition;
  if (!ReadByte(definition.encodingIndex, "Read_v5_font_def") ||
      !ReadName(definition.name, kMtefMaxNameBytes, "Read_v5_font_def"))
    return -1;
  m_vFontDef.push_back(std::move(definition));
  return 1;
}

int CMlMathType::Read_v5_encoding_def() {
  std::string name;
  return ReadName(name, kMtefMaxKeyBytes, "Read_v5_encoding_def") ? 1 : -1;
}

bool CMlMathType::Read_nibble(int& nibble, const char* functionName) {
  if (m_bNibblePending) {
    m_bNibblePending = false;
    nibble = m_iNibbleByte & 0x0F;
    return true;
  }
  if (!ReadByte(m_iNibbleByte, functionName)) return false;
  m_bNibblePending = true;
  nibble = m_iNibbleByte >> 4;
  return true;
}

// A count, then that many dimensions in half bytes: a unit, digits, "."
// and "-", and an end mark. The values are checked, not kept.
bool CMlMathType::SkipDimensions(const char* functionName) {
  m_bNibblePending = false;
  m_iNibbleByte = 0;
  int count = 0;
  if (!ReadByte(count, functionName)) return false;
  for (int i = 0; i < count; ++i) {
    int nibble = 0;
    if (!Read_nibble(nibble, functionName)) return false;  // the unit
    std::string text;
    for (;;) {
      if (!Read_nibble(nibble, functionName)) return false;
      if (nibble == kNibbleEnd) break;
      if (nibble > kNibbleMinus || static_cast<int>(text.size()) >= kMtefMaxDimensionNibbles) return Fail(functionName);
      text += nibble <= 9 ? static_cast<char>('0' + nibble) : nibble == kNibbleDecimalPoint ? '.' : '-';
    }
    if (text.empty()) return Fail(functionName);
  }
  return true;
}

int CMlMathType::Read_v5_eqn_prefs() {
  constexpr const char* kName = "Read_v5_eqn_prefs";
  if (!SkipBytes(1, kName) || !SkipDimensions(kName) || !SkipDimensions(kName)) return -1;
  int styles = 0;
  if (!ReadByte(styles, kName)) return -1;
  if (styles != kMtefPrefsStyleCount) return Refuse(kName);
  for (int i = 0; i < styles; ++i) {
    int entry = 0;
    if (!ReadByte(entry, kName)) return -1;
    if (entry != 0 && !SkipBytes(1, kName)) return -1;
  }
  return 1;
}

double CMlMathType::GetFontSize(int sizeIndex, unsigned unit, double base) const {
  st_fontsize entry;
  if (!m_preference.GetFontSize(sizeIndex, entry)) return m_dFullSize;
  double points = entry.value;
  // clang-format off
  switch (entry.unit) {
    case kSizeUnitPercent: points = entry.value * base / kMtefPercent; break;
    case kSizeUnitQ: points = entry.value * kPointsPerQ; break;
    case kSizeUnitMillimetres: points = entry.value * kPointsPerMillimetre; break;
    case kSizeUnitInches: points = entry.value * kPointsPerInch; break;
    case kSizeUnitPicas: points = entry.value * kPointsPerPica; break;
    default: break;
  }
  // clang-format on
  switch (unit) {
    case kSizeUnitPercent: return base != 0 ? points * kMtefPercent / base : points;
    case kSizeUnitQ: return points / kPointsPerQ;
    case kSizeUnitMillimetres: return points / kPointsPerMillimetre;
    case kSizeUnitInches: return points / kPointsPerInch;
    case kSizeUnitPicas: return points / kPointsPerPica;
    default: return points;
  }
}
