// Characters without a symbol id: written only in AMS-LaTeX, whose text
// commands the Unicode map uses.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnicode.h"

using namespace vorne::latex;

namespace {
constexpr const char* kNoText = "?";
}  // namespace

std::string CMlUnicode::GenerateLatex(const st_export_param_ltx& param) {
  std::uint32_t needed = 0;
  std::string text = CMlEntities::GetLatexSymbolFromUnicode(m_usCode, param.packageBits, needed);
  if (text != kNoText && param.outputMode == kModeAmsLatex) {
    if (text[0] != '\\') text = PutLatexParenthesis(text, kBraces);
    return GenarateLatexAttribute(text, param);
  }
  // Outside AMS-LaTeX the advice names it first.
  if (!(text == kNoText && param.outputMode == kModeAmsLatex)) needed |= kPackageAms;
  std::string subject = std::to_string(m_usCode);
  if (IsFullMode(param)) subject += GetAvailablePackageComment(needed);
  return NotConverted(kMlWarnUnicodeNotConverted, subject, param);
}
