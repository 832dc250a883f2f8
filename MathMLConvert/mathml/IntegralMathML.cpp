// Integrals with limits; the sign by kind and count, or by its stretchy shape.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/OperatorLimits.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathml::AppendElement;
using vorne::mathml::WritePart;

namespace {

constexpr std::uint32_t kNoSign = 0;

std::uint32_t SignCodePoint(bool counted, int kind, int count) {
  if (!counted) {
    if (kind == EQVAR_oint_arrowR) return 0x2232;
    if (kind == EQVAR_oint_arrowL) return 0x2233;
    return kNoSign;
  }
  const int signs = count >= 1 && count <= 3 ? count : 1;
  switch (kind) {
    case EQINTEGRAL_INT: return 0x222B + (signs - 1);
    case EQINTEGRAL_OINT: return 0x222E + (signs - 1);
    case EQINTEGRAL_OINT_ARROWR: return 0x2232;
    case EQINTEGRAL_OINT_ARROWL: return 0x2233;
    default: return kNoSign;
  }
}

}  // namespace

void CMlIntegral::SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2,
                                          const double& size3, const std::string& unit3) {
  vorne::mathml::SetScriptedFontSizes(m_pBodyBox, m_pUpperBox, m_pLowerBox, level, size2, unit2, size3, unit3);
}

bool CMlIntegral::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                 const st_export_param& param) {
  const std::uint32_t sign = SignCodePoint(m_bIntegralSymbol, m_iFirstSymbolParameter, m_iSecondSymbolParameter);
  if (sign == kNoSign) {
    SetError(kMlErrorIllegalMathML, "CMlIntegral::GenerateMathML");
    return false;
  }
  const std::string entity = CMlEntities::GetOtherSymbolEntity(sign, param.entityStyle);
  // A size of the integral's own is the size its sign is drawn large from
  // (an equation read from markup holds its text size so): stated, as the
  // size of the whole construct, the sign is not drawn from the page's.
  CMlXMLElement target = MakePresentationSementicsStyle(content, document, parent, param.contentMarkup != 0);
  // The editor draws the sign large with its limits where the template sets
  // them, as a reader does only in display style.
  CMlXMLElement style = vorne::mathml::OpenDisplayStyle(*this, document, target, param);
  CMlXMLElement row = AppendElement(document, style, "mrow");
  const vorne::mathml::LimitsForm* form = vorne::mathml::LimitsFormOf(m_iTemplateNumber, EQTEMP_int_box);
  if (form && !vorne::mathml::WriteOperatorWithLimits(entity, *form, m_pLowerBox, m_pUpperBox, document, row, param))
    return false;
  return WritePart(m_pBodyBox, document, row, param);
}
