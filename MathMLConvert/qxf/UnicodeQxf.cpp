#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnicode.h"
#include "platform/text/Utf8.h"

namespace {
constexpr unsigned kQuestionMark = '?';
}  // namespace

void CMlUnicode::AppendQxf(std::string& out, const st_import_param& param) {
  // The editor keeps any character by its code point; only a number that
  // names no character (a lone surrogate half, beyond U+10FFFF) becomes "?",
  // and the reader is told which one.
  unsigned code = m_uiCode;
  if (!vorne::IsCharacterCodePoint(code)) {
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnUnicodeToQuestion,
                                                        CMlEntities::GetCharacterNameForMessage(code));
    code = kQuestionMark;
  }
  out += "\\u";
  out += GenerateQxfAttribute(param, kMlAttrModeLeaf, true);
  out += '(';
  out += std::to_string(code);
  out += ')';
}
