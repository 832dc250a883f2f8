#include "MathMLConvert/tree/CMlAttribute.h"

#include <string_view>

namespace {
// Alphabet styles whose look is never matched by size, face and colour alone.
bool IsAttributeAlphabetStyle(int style) { return style == 33 || style == 34 || style == 35; }
}  // namespace

bool CMlAttribute::IsEqualSizeFaceColor(const CMlAttribute& other) const {
  return m_uiColor == other.m_uiColor && (m_dSize == other.m_dSize || m_dSize == -1) &&
         (m_iFace == other.m_iFace || m_iFace == kMlFaceUnset) && !IsAttributeAlphabetStyle(m_iStyle);
}

bool CMlAttribute::IsItalicOfPlainFamily(const CMlAttribute& other) const {
  // Compared in place: this runs for every character a reader makes.
  constexpr std::string_view kItalicSuffix = " Italic";
  const std::string_view otherName = other.m_strFontName;
  return m_iFace == kMlFaceItalic && other.m_iFace == 0 &&
         otherName.size() == m_strFontName.size() + kItalicSuffix.size() && otherName.starts_with(m_strFontName) &&
         otherName.ends_with(kItalicSuffix) && m_iFontIndex == other.m_iFontIndex;
}

double CMlAttribute::GetUnitRatio(const std::string& unit) {
  if (unit == "em") return 220;
  if (unit == "ex") return 140;
  if (unit == "pt") return 50;
  if (unit == "in") return 0.7;
  if (unit == "mm") return 0.028;
  if (unit == "cm") return 0.0028;
  if (unit == "pc") return 4.17;
  // A math unit ("\\mkern3mu") is an eighteenth of the em.
  constexpr double kMathUnitsPerEm = 18;
  if (unit == "mu") return GetUnitRatio("em") / kMathUnitsPerEm;
  return 1.0;
}
