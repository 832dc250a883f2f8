// Big operators with limits: presentation markup, or content markup (sum
// and product) when the export asks for it.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/OperatorLimits.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tables/SymbolIds.h"
#include "MathMLConvert/tree/CMlSum.h"

using vorne::mathml::AppendElement;
using vorne::mathml::WritePart;

namespace {

// Writes a big operator, its limits and its body along one of two paths, chosen by the export's
// contentMarkup and the operator's symbol. The content path fills an apply with the operator
// element, the limits and the body, in that order. The presentation path looks up the operator's
// entity, then writes operator, limits and body into one row in display style. A part that fails
// ends the writing at once.
constexpr int kOpBox = 35;
constexpr int kOpSubBox = 36;
constexpr int kOpSubSuperBox = 37;
constexpr int kOpUnderBox = 38;
constexpr int kOpUnderOverBox = 39;

// A symbol let through here that is not kSymbolSum is written as product, so an operator that is
// neither must be listed to reach the presentation path.
bool HasContentForm(int symbol) {
  return symbol != kSymbolBigIntersection && symbol != kSymbolBigUnion && symbol != kSymbolCoproduct;
}

}  // namespace

void CMlSum::SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                                     const std::string& unit3) {
  vorne::mathml::SetScriptedFontSizes(m_pBodyBox, m_pUpperBox, m_pLowerBox, level, size2, unit2, size3, unit3);
}

bool CMlSum::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                            const st_export_param& param) {
  if (param.contentMarkup != 0 && HasContentForm(m_iOperatorSymbol)) {
    CMlXMLElement apply = AppendElement(document, parent, "apply");
    AppendElement(document, apply, m_iOperatorSymbol == kSymbolSum ? "sum" : "product");
    // Templates 36 to 39 have a lower limit, 37 and 39 an upper one too: 38 gives lowlimit alone,
    // 39 both, 35 neither.
    const bool lower = m_iTemplateNumber >= kOpSubBox && m_iTemplateNumber <= kOpUnderOverBox;
    const bool upper = m_iTemplateNumber == kOpSubSuperBox || m_iTemplateNumber == kOpUnderOverBox;
    if (m_iTemplateNumber != kOpBox && !lower) return true;
    if (lower) {
      CMlXMLElement lowLimit = AppendElement(document, apply, "lowlimit");
      if (!m_pLowerBox->GenerateMathML(document, lowLimit, true, false, param)) return false;
    }
    if (upper) {
      CMlXMLElement upLimit = AppendElement(document, apply, "uplimit");
      if (!m_pUpperBox->GenerateMathML(document, upLimit, true, false, param)) return false;
    }
    // Unlike the limits, the body is written as an argument: a CMlTemplate with several children
    // then wraps them in one apply.
    return m_pBodyBox->GenerateMathML(document, apply, true, true, param);
  }

  const std::string entity = CMlEntities::GetSymbolEntity(m_iOperatorSymbol, param.entityStyle);
  // Tested before anything is appended, so a failed look-up leaves the parent unchanged.
  if (entity == "?") {
    SetError(kMlErrorIllegalQxf, "CMlSum::GenerateMathML");
    return false;
  }
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  // The editor draws the operator large with its limits where the template
  // sets them, as a reader does only in display style.
  CMlXMLElement style = vorne::mathml::OpenDisplayStyle(*this, document, target, param);
  CMlXMLElement row = AppendElement(document, style, "mrow");
  const vorne::mathml::LimitsForm* form = vorne::mathml::LimitsFormOf(m_iTemplateNumber, kOpBox);
  if (!form) return true;
  if (!vorne::mathml::WriteOperatorWithLimits(entity, *form, m_pLowerBox, m_pUpperBox, document, row, param))
    return false;
  return WritePart(m_pBodyBox, document, row, param);
}
