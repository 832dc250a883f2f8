#include "MathMLConvert/mathspeech/MathSpeechWriting.h"

#include "MathMLConvert/tree/CMlBase.h"

namespace vorne::mathspeech {

std::string Close(const std::string& endPhrase, const st_export_param_mathspeech& param) {
  return param.allEndClauses == 1 ? CMlBase::AddDash(endPhrase, param, 1) : ",";
}

std::string CloseLimits(const std::string& endPhrase, const st_export_param_mathspeech& param) {
  return param.allEndClauses == 1 ? CMlBase::AddDash(endPhrase, param, 3) : ",";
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
