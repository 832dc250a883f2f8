// Integrals and large operators: the sign's word, the limits, their end,
// then the operand.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/asciimath/IntegralSign.h"
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathspeech/MathSpeechWriting.h"
#include "MathMLConvert/tables/SymbolIds.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::asciimath::IntegralSign;
using vorne::mathspeech::CloseLimits;

namespace {

// The operator followed by its limits and operand, by the template's form.
enum class LimitsForm { kNone, kSub, kSubSuper, kUnder, kUnderOver, kUnknown };

LimitsForm FormOf(int templateNumber, int firstTemplate) {
  switch (templateNumber - firstTemplate) {
    case 0: return LimitsForm::kNone;
    case 1: return LimitsForm::kSub;
    case 2: return LimitsForm::kSubSuper;
    case 3: return LimitsForm::kUnder;
    case 4: return LimitsForm::kUnderOver;
    default: return LimitsForm::kUnknown;
  }
}

std::string WithLimits(const std::string& sign, LimitsForm form, CMlBox* lower, CMlBox* upper,
                       const std::string& operand, const st_export_param_mathspeech& param) {
  auto read = [&](CMlBox* box) { return box->GenerateMathSpeech(param); };
  switch (form) {
    case LimitsForm::kNone: return sign + " " + operand;
    case LimitsForm::kSub:
      return sign + CMlBase::AddDash("sub", param, 3) + read(lower) + CloseLimits("end sub", param) + operand;
    case LimitsForm::kSubSuper: {
      const std::string below = read(lower);
      return sign + CMlBase::AddDash("sub", param, 3) + below + CMlBase::AddDash("super", param, 3) + read(upper) +
             CloseLimits("end subsuper", param) + operand;
    }
    case LimitsForm::kUnder:
      return sign + CMlBase::AddDash("under", param, 3) + read(lower) + CloseLimits("end under", param) + operand;
    case LimitsForm::kUnderOver: {
      const std::string below = read(lower);
      return sign + CMlBase::AddDash("under", param, 3) + below + CMlBase::AddDash("over", param, 3) + read(upper) +
             CloseLimits("end underover", param) + operand;
    }
    default: return "";
  }
}

}  // namespace

std::string CMlIntegral::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  const IntegralSign sign = vorne::asciimath::IntegralSignOf(*this);
  // Spoken math names plain integrals alone: a contour integral, with or
  // without its arrow, is spoken as the plain integral of as many signs,
  // its nearest form, with its limits and integrand, and a warning.
  switch (sign.form) {
    case IntegralSign::kPlain: break;
    case IntegralSign::kContour:
      if (sign.count >= 1 && sign.count <= 3) vorne::asciimath::WarnNotConverted("contour integral");
      break;
    case IntegralSign::kClockwise: vorne::asciimath::WarnNotConverted("right arrow integral"); break;
    case IntegralSign::kAnticlockwise: vorne::asciimath::WarnNotConverted("left arrow integral"); break;
    default: SetError(kMlErrorLogic, "CMlIntegral::GenerateMathSpeech"); return "";
  }
  const std::string word = sign.count == 1   ? AddDash("integral", param, 0)
                           : sign.count == 2 ? AddDash("double integral", param, 0)
                           : sign.count == 3 ? AddDash("triple integral", param, 0)
                                             : "";
  const std::string integrand = m_pBodyBox->GenerateMathSpeech(param);
  return WithLimits(word, FormOf(m_iTemplateNumber, EQTEMP_int_box), m_pLowerBox, m_pUpperBox, integrand, param);
}

std::string CMlSum::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  const std::string operand = m_pBodyBox->GenerateMathSpeech(param);
  std::string word;
  // clang-format off
  switch (m_iOperatorSymbol) {
    case kSymbolBigIntersection: word = "intersection"; break;
    case kSymbolBigUnion: word = "union"; break;
    case kSymbolCoproduct: word = "coproduct"; break;
    case kSymbolProduct: word = "product"; break;
    case kSymbolSum: word = "sum"; break;
    default: return "";
  }
  // clang-format on
  return WithLimits(word, FormOf(m_iTemplateNumber, EQTEMP_op_box), m_pLowerBox, m_pUpperBox, operand, param);
}
