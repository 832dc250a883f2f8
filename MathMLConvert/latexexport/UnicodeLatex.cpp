// Characters without a symbol id: written only in AMS-LaTeX, whose text
// commands the Unicode map uses. A character the map does not know at all
// is written as itself: LaTeX reads UTF-8 input, and the character comes
// back on import instead of being lost.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnicode.h"

using namespace vorne::latex;

namespace {
constexpr const char* kNoUnicodeText = "?";
}  // namespace

std::string CMlUnicode::GenerateLatex(const st_export_param_ltx& param) {
  if (IsControlCodePoint(m_uiCode)) {
    WarnControlCharacter(m_uiCode);
    return GenarateLatexAttribute("?", param);
  }
  std::uint32_t needed = 0;
  std::string text = CMlEntities::GetLatexSymbolFromUnicode(m_uiCode, param.packageBits, needed);
  if (!CMlEntities::HasUnicodeRow(m_uiCode)) return GenarateLatexAttribute(PutLatexParenthesis(Utf8(), kBraces), param);
  if (text != kNoUnicodeText && param.outputMode == kModeAmsLatex) {
    if (text[0] != '\\') text = PutLatexParenthesis(text, kBraces);
    return GenarateLatexAttribute(text, param);
  }
  // Outside AMS-LaTeX the advice names it first.
  if (!(text == kNoUnicodeText && param.outputMode == kModeAmsLatex)) needed |= kPackageAms;
  std::string subject = CMlEntities::GetCharacterNameForMessage(m_uiCode);
  if (IsFullMode(param)) subject += GetAvailablePackageComment(needed);
  return NotConverted(kMlWarnUnicodeNotConverted, subject, param);
}
