#include "MathMLConvert/tree/CMlUnicode.h"

#include "platform/text/Utf8.h"

std::string CMlUnicode::Utf8() const {
  std::string text;
  vorne::AppendUtf8(text, static_cast<char32_t>(m_uiCode));
  return text;
}
