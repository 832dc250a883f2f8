#include "MathMLConvert/asciimath/IntegralSign.h"

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "foundation/QxfFormatNumbers.h"

namespace vorne::asciimath {

IntegralSign IntegralSignOf(const CMlIntegral& integral) {
  const int kind = integral.m_iFirstSymbolParameter;
  if (!integral.m_bIntegralSymbol) {
    if (kind == EQVAR_oint_arrowR) return {IntegralSign::kClockwise, 1, true};
    if (kind == EQVAR_oint_arrowL) return {IntegralSign::kAnticlockwise, 1, true};
    return {};
  }
  const int count = integral.m_iSecondSymbolParameter;
  switch (kind) {
    case EQINTEGRAL_INT: return {IntegralSign::kPlain, count};
    case EQINTEGRAL_OINT: return {IntegralSign::kContour, count};
    case EQINTEGRAL_OINT_ARROWR: return {IntegralSign::kClockwise, count};
    case EQINTEGRAL_OINT_ARROWL: return {IntegralSign::kAnticlockwise, count};
    default: return {};
  }
}

std::string RefuseUnknownIntegral() {
  SetError(kMlErrorLogic, "CMlIntegral::GenerateLatex");
  return "";
}

}  // namespace vorne::asciimath
