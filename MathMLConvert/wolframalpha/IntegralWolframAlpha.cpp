// Integrals in words: "int f from a to b"; the contour forms by the
// service's named characters.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/asciimath/IntegralSign.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/wolframalpha/WolframAlphaWords.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::asciimath::IntegralSign;

namespace {

struct SignName {
  std::string name;
  std::string refusal;  // non-empty: the sign has no form
};

SignName SignNameOf(const IntegralSign& sign) {
  if (sign.stretchy)
    return {"", sign.form == IntegralSign::kClockwise ? "right arrow integral" : "left arrow integral"};
  switch (sign.form) {
    case IntegralSign::kPlain:
      if (sign.count == 1) return {"int", ""};
      if (sign.count == 2) return {"int int", ""};
      if (sign.count == 3) return {"", "integral"};
      return {"", ""};
    case IntegralSign::kContour:
      if (sign.count == 1) return {"\\[ContourIntegral]", ""};
      if (sign.count == 2) return {"\\[DoubleContourIntegral]", ""};
      if (sign.count == 3) return {"", "contour integral"};
      return {"", ""};
    case IntegralSign::kClockwise: return {"\\[ClockwiseContourIntegral]", ""};
    default: return {"\\[CounterClockwiseContourIntegral]", ""};
  }
}

}  // namespace

std::string CMlIntegral::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  const IntegralSign sign = vorne::asciimath::IntegralSignOf(*this);
  if (sign.form == IntegralSign::kUnknown) return vorne::asciimath::RefuseUnknownIntegral();
  const SignName signName = SignNameOf(sign);
  if (!signName.refusal.empty()) {
    vorne::asciimath::WarnNotConverted(signName.refusal);
    return "";
  }
  const std::string& name = signName.name;
  const std::string body = m_pBodyBox->GenerateWolframAlpha(param);
  auto from = [&] { return name + " " + body + " from " + TrimString(m_pLowerBox->GenerateWolframAlpha(param)); };
  switch (m_iTemplateNumber) {
    case EQTEMP_int_box: return name + body;
    case EQTEMP_int_sub_box:
    case EQTEMP_int_under_box: return from() + " to " + kWolframAlphaInfinity;
    case EQTEMP_int_sub_super_box:
    case EQTEMP_int_under_over_box: {
      const std::string lower = from();
      return lower + " to " + TrimString(m_pUpperBox->GenerateWolframAlpha(param));
    }
    default: return "";
  }
}
