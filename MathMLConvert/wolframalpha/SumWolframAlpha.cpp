// Big operators in words: "sum f from i=1 to n". A lower limit alone runs
// to infinity.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tables/SymbolIds.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "MathMLConvert/wolframalpha/WolframAlphaWords.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

std::string OperatorName(int symbol) {
  switch (symbol) {
    case kSymbolBigIntersection: return "intersect";
    case kSymbolBigUnion: return "union";
    case kSymbolProduct: return "prod";
    case kSymbolSum: return "sum";
    default: return "";
  }
}

}  // namespace

std::string CMlSum::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  const std::string body = m_pBodyBox->GenerateWolframAlpha(param);
  if (m_iOperatorSymbol == kSymbolCoproduct) {
    vorne::asciimath::WarnNotConverted("co-product");
    return "";
  }
  const std::string name = OperatorName(m_iOperatorSymbol);
  if (name.empty()) return "";
  auto from = [&] { return name + " " + body + " from " + TrimString(m_pLowerBox->GenerateWolframAlpha(param)); };
  switch (m_iTemplateNumber) {
    case EQTEMP_op_box: return name + body;
    case EQTEMP_op_sub_box:
    case EQTEMP_op_under_box: return from() + " to " + kWolframAlphaInfinity;
    case EQTEMP_op_sub_super_box: {
      const std::string lower = from();
      return lower + " to " + TrimString(PutAsciiMathParenthesis(m_pUpperBox->GenerateWolframAlpha(param)));
    }
    case EQTEMP_op_under_over_box: {
      const std::string lower = from();
      return lower + " to " + TrimString(m_pUpperBox->GenerateWolframAlpha(param));
    }
    default: return "";
  }
}
