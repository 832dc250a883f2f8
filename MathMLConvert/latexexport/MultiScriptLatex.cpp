// A base with columns of pre-scripts on its left and scripts on its right.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

// "_" {lower} "^" {upper}, or the one script the column's template has.
std::string ScriptsText(bool withLower, bool withUpper, CMlBox* lower, CMlBox* upper,
                        const st_export_param_ltx& param) {
  std::string text;
  if (withLower) text += "_" + BracedPart(lower, param);
  if (withUpper) text += "^" + BracedPart(upper, param);
  return text;
}

}  // namespace

std::string CMlMultiScript::GenerateLatex(const st_export_param_ltx& param) {
  const std::string base = BracedPart(m_pBaseBox, param);
  std::string text;
  for (std::size_t column = 0; column < m_leftTemplateNumbers.size(); ++column) {
    const int number = m_leftTemplateNumbers[column];
    const bool lower = number == EQTEMP_lsubscript_lsuperscript || number == EQTEMP_lsubscript;
    const bool upper = number == EQTEMP_lsubscript_lsuperscript || number == EQTEMP_lsuperscript;
    // An empty group carries the pre-scripts, which need a base of their own.
    const int at = static_cast<int>(column);
    if (lower || upper)
      text += "{}" + ScriptsText(lower, upper, GetLeftDownScriptBox(at), GetLeftUpScriptBox(at), param);
  }
  if (m_rightTemplateNumbers.empty()) text += base;
  for (std::size_t column = 0; column < m_rightTemplateNumbers.size(); ++column) {
    const int number = m_rightTemplateNumbers[column];
    const bool lower = number == EQTEMP_subscript_superscript || number == EQTEMP_subscript;
    const bool upper = number == EQTEMP_subscript_superscript || number == EQTEMP_superscript;
    // Only the first column follows the base; a later one gets an empty group.
    if (column == 0)
      text += base;
    else if (lower || upper)
      text += "{}";
    const int at = static_cast<int>(column);
    text += ScriptsText(lower, upper, GetRightDownScriptBox(at), GetRightUpScriptBox(at), param);
  }
  return GenarateLatexAttribute(text, param);
}
