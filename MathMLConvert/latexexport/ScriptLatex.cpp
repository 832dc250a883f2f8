// Limits under and over a base, and the scripts of an operator.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlScript.h"

using namespace vorne::latex;

namespace {

constexpr int kTemplateUnderOverScript = 21;
constexpr int kTemplateUnderScript = 22;
constexpr int kTemplateOverScript = 23;
constexpr int kTemplateOpSubSuper = 24;
constexpr int kTemplateOpSub = 25;
constexpr int kTemplateOpSuper = 26;
constexpr int kTemplateOpUnderOver = 27;
constexpr int kTemplateOpUnder = 28;
constexpr int kTemplateOpOver = 29;

// An operator with scripts is drawn at this share of its surroundings.
constexpr double kOperatorScale = 1.4;

bool IsOperatorScript(int number) { return number >= kTemplateOpSubSuper && number <= kTemplateOpOver; }

}  // namespace

std::string CMlScript::GenerateLatex(const st_export_param_ltx& param) {
  if (IsOperatorScript(m_iTemplateNumber)) {
    // Taken from the surroundings on every call, so a second export agrees.
    if (auto scaled = ScaledAncestorAttribute(*this, kOperatorScale)) m_pBaseBox->SetAttribute(*scaled);
  }
  const bool fullMode = IsFullMode(param);
  std::string text;
  switch (m_iTemplateNumber) {
    case kTemplateUnderOverScript:
    case kTemplateOpUnderOver: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string lower = BracedPart(m_pLowerBox, param);
      const std::string upper = BracedPart(m_pUpperBox, param);
      text = fullMode ? "\\mathop" + base + "\\limits_" + lower + "\\limits^" + upper
                      : "\\underset" + lower + "{\\overset" + upper + base + "}";
      break;
    }
    case kTemplateUnderScript:
    case kTemplateOpUnder: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = fullMode ? "\\mathop" + base + "\\limits_" + lower : "\\underset" + lower + base;
      break;
    }
    case kTemplateOverScript:
    case kTemplateOpOver: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string upper = BracedPart(m_pUpperBox, param);
      text = fullMode ? "\\mathop" + base + "\\limits^" + upper : "\\overset" + upper + base;
      break;
    }
    case kTemplateOpSubSuper: {
      const std::string base = BracedPart(m_pBaseBox, param);
      const std::string lower = BracedPart(m_pLowerBox, param);
      text = "\\mathop" + base + "\\nolimits_" + lower + "\\nolimits^" + BracedPart(m_pUpperBox, param);
      break;
    }
    case kTemplateOpSub: {
      const std::string base = BracedPart(m_pBaseBox, param);
      text = "\\mathop" + base + "\\nolimits_" + BracedPart(m_pLowerBox, param);
      break;
    }
    case kTemplateOpSuper: {
      const std::string base = BracedPart(m_pBaseBox, param);
      text = "\\mathop" + base + "\\nolimits^" + BracedPart(m_pUpperBox, param);
      break;
    }
    default: break;
  }
  return GenarateLatexAttribute(text, param);
}
