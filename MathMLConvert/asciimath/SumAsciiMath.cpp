// Big operators: the operator's word with its limits as scripts, then the body.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/tables/SymbolIds.h"
#include "MathMLConvert/tree/CMlSum.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

// Empty for operators AsciiMath has no word for.
std::string OperatorWord(int symbol) {
  switch (symbol) {
    case kSymbolSum: return "sum";
    case kSymbolProduct: return "prod";
    case kSymbolBigUnion: return "bigcup";
    case kSymbolBigIntersection: return "bigcap";
    default: return "";
  }
}

}  // namespace

std::string CMlSum::GenerateAsciiMath(const st_export_param_asciimath& param) {
  const std::string body = m_pBodyBox->GenerateAsciiMath(param);
  if (m_iOperatorSymbol == kSymbolCoproduct) {
    vorne::asciimath::WarnNotConverted("co-product");
    return "";
  }
  const std::string word = OperatorWord(m_iOperatorSymbol);
  if (word.empty()) return "";
  switch (m_iTemplateNumber) {
    case EQTEMP_op_box: return word + body;
    case EQTEMP_op_sub_box:
    case EQTEMP_op_under_box: return word + "_" + PutAsciiMathParenthesis(m_pLowerBox->GenerateAsciiMath(param)) + body;
    case EQTEMP_op_sub_super_box:
    case EQTEMP_op_under_over_box: {
      const std::string lower = PutAsciiMathParenthesis(m_pLowerBox->GenerateAsciiMath(param));
      return word + "_" + lower + "^" + PutAsciiMathParenthesis(m_pUpperBox->GenerateAsciiMath(param)) + body;
    }
    default: return "";
  }
}
