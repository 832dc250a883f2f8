#include "MathMLConvert/tree/CMlUnicode.h"

#include "MathMLConvert/core/ControlCharacters.h"
#include "platform/text/Utf8.h"

namespace {
constexpr std::uint32_t kPrivateUseFirst = 0xE000;
constexpr std::uint32_t kPrivateUseLast = 0xF8FF;
// The two supplementary private use planes, 15 and 16, up to the last code point.
constexpr std::uint32_t kSupplementaryPrivateUseFirst = 0xF0000;
}  // namespace

std::string CMlUnicode::Utf8() const {
  std::string text;
  vorne::AppendUtf8(text, static_cast<char32_t>(m_uiCode));
  return text;
}

bool CMlUnicode::WrittenAsItself() const {
  if (IsControlCodePoint(m_uiCode)) return false;
  if (m_uiCode >= kPrivateUseFirst && m_uiCode <= kPrivateUseLast) return false;
  return m_uiCode < kSupplementaryPrivateUseFirst;
}
