#include "MathMLConvert/mathspeech/MathSpeechWriting.h"

#include "MathMLConvert/tree/CMlBase.h"
#include "foundation/QxfFormatNumbers.h"

namespace vorne::mathspeech {

std::string Close(const std::string& endPhrase, const st_export_param_mathspeech& param) {
  return param.allEndClauses == 1 ? CMlBase::AddDash(endPhrase, param, 1) : ",";
}

std::string CloseLimits(const std::string& endPhrase, const st_export_param_mathspeech& param) {
  return param.allEndClauses == 1 ? CMlBase::AddDash(endPhrase, param, 3) : ",";
}

std::string UnderOverScript(const std::string& base, const std::string& script, bool under,
                            const st_export_param_mathspeech& param) {
  const std::string kind = under ? "underscript" : "overscript";
  return CMlBase::AddDash(kind, param, 2) + base + CMlBase::AddDash(under ? "under" : "over", param, 3) + script +
         Close("end " + kind, param);
}

std::string StretchedBracketWord(int shape) {
  switch (shape) {
    case EQVAR_underbrace: return "under curly bracket";
    case EQVAR_underbracket: return "under bracket";
    case EQVAR_underparen: return "under parenthesis";
    case EQVAR_overbrace: return "over curly bracket";
    case EQVAR_overbracket: return "over bracket";
    case EQVAR_overparen: return "over parenthesis";
    default: return "";
  }
}

}  // namespace vorne::mathspeech

std::string CMlBase::AddDash(std::string phrase, const st_export_param_mathspeech& param, int mode) {
  if (param.dashBetweenWords == 1)
    for (char& c : phrase)
      if (c == ' ') c = '-';
  switch (mode) {
    case 1: return " " + phrase;
    case 2: return phrase + " ";
    case 3: return " " + phrase + " ";
    default: return phrase;
  }
}

std::string CMlBase::GetDash(const st_export_param_mathspeech& param) {
  return param.dashBetweenWords == 1 ? "-" : " ";
}
