// Characters without a symbol id: written only in AMS-LaTeX, whose text
// commands the Unicode map uses. A character the map does not know at all
// is written as itself: LaTeX reads UTF-8 input, and the character comes
// back on import instead of being lost.
#include <string_view>

#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/core/ControlCharacters.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/TextLigatures.h"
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
  // A quote or dash of text is typed back as the ligature that prints it.
  if (const std::string_view typed = TypedLigatureOf(m_uiCode);
      !typed.empty() && m_Attribute.m_bExist && m_Attribute.m_iStyle == EQSTYLE_TEXT)
    return GenarateLatexAttribute("\\mbox{" + WithTextFace(std::string(typed), m_Attribute.m_iFace) + "}", param, true);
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
