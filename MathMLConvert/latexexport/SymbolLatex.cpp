// Symbols by their symbol-table command, as far as the allowed packages and,
// in MediaWiki, the wiki renderer know it.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlSymbol.h"

using namespace vorne::latex;

namespace {
constexpr const char* kNoText = "?";
}  // namespace

std::string CMlSymbol::GenerateLatex(const st_export_param_ltx& param) {
  std::uint32_t needed = 0;
  std::string text = CMlEntities::GetSymbolLatex(m_iSymbolId, param.packageBits, needed);
  if (text == kNoText) text = CMlEntities::GetLatexReplaceableText(m_iSymbolId);
  if (text != kNoText && param.outputMode == kModeMediaWiki && CMlEntities::IsWikiUnavailable(text)) text = kNoText;
  if (text != kNoText) {
    if (text[0] != '\\') text = PutLatexParenthesis(text, kBraces);
    return GenarateLatexAttribute(text, param);
  }
  std::string subject = std::to_string(m_iSymbolId);
  if (IsFullMode(param)) subject += GetAvailablePackageComment(needed);
  return NotConverted(kMlWarnSymbolNotConverted, subject, param);
}
