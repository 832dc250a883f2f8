// Limits under and over a base, and the scripts of an operator.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "foundation/QxfFormatNumbers.h"

using namespace vorne::latex;

namespace {

// An operator with scripts is drawn at this share of its surroundings.
constexpr double kOperatorScale = 1.4;

bool IsOperatorScript(int number) { return number >= EQTEMP_op_sub_super && number <= EQTEMP_op_over; }

}  // namespace

std::string CMlScript::GenerateLatex(const st_export_param_ltx& param) {
  if (IsOperatorScript(m_iTemplateNumber)) {
    // Taken from the surroundings on every call, so a second export agrees.
    if (auto scaled = ScaledAncestorAttribute(*this, kOperatorScale)) m_pBaseBox->SetAttribute(*scaled);
  }
  const bool fullMode = IsFullMode(param);
  std::string text;
  switch (m_iTemplateNumber) {
    case EQTEMP_under_over_script:
    case EQTEMP_op_under_over: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string lower = BracedPart(m_pLowerBox, param);
      const std::string upper = BracedPart(m_pUpperBox, param);
      text = fullMode ? "\\mathop" + base + "\\limits_" + lower + "\\limits^" + upper
                      : "\\underset" + lower + "{\\overset" + upper + base + "}";
      break;
    }
    case EQTEMP_under_script:
    case EQTEMP_op_under: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = fullMode ? "\\mathop" + base + "\\limits_" + lower : "\\underset" + lower + base;
      break;
    }
    case EQTEMP_over_script:
    case EQTEMP_op_over: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string upper = BracedPart(m_pUpperBox, param);
      text = fullMode ? "\\mathop" + base + "\\limits^" + upper : "\\overset" + upper + base;
      break;
    }
    case EQTEMP_op_sub_super: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = "\\mathop" + base + "\\nolimits_" + lower + "\\nolimits^" + BracedPart(m_pUpperBox, param);
      break;
    }
    case EQTEMP_op_sub: {
      const std::string base = BracedPart(m_pBaseBox, param);
      text = "\\mathop" + base + "\\nolimits_" + BracedPart(m_pLowerBox, param);
      break;
    }
    case EQTEMP_op_super: {
      const std::string base = BracedPart(m_pBaseBox, param);
      text = "\\mathop" + base + "\\nolimits^" + BracedPart(m_pUpperBox, param);
      break;
    }
    default: break;
  }
  return GenarateLatexAttribute(text, param);
}
