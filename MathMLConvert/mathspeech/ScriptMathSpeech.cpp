// Sub- and superscripts after a base, and scripts and limits on operators.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/mathspeech/MathSpeechWriting.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathspeech::Close;

std::string CMlMultiScript::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  const std::string base = m_pBaseBox->GenerateMathSpeech(param);
  if (m_iLeftColumns > 0 || m_iRightColumns != 1) {
    vorne::asciimath::WarnNotConverted("script");
    return "";
  }
  auto read = [&](CMlBox* box) { return box->GenerateMathSpeech(param); };
  switch (m_rightTemplateNumbers[0]) {
    case EQTEMP_subscript_superscript: {
      const std::string lower = read(GetRightDownScriptBox(0));
      return base + AddDash("sub", param, 3) + lower + AddDash("super", param, 3) + read(GetRightUpScriptBox(0)) +
             Close("end subsuper", param);
    }
    case EQTEMP_subscript:
      return base + AddDash("sub", param, 3) + read(GetRightDownScriptBox(0)) + Close("end sub", param);
    case EQTEMP_superscript: {
      const std::string upper = read(GetRightUpScriptBox(0));
      if (upper == "2") return base + AddDash("squared", param, 1) + " ";
      if (upper == "3") return base + AddDash("cubed", param, 1);
      return base + AddDash("to the power of", param, 3) + upper + ",";
    }
    default: return "";
  }
}

std::string CMlScript::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  auto read = [&](CMlBox* box) { return box->GenerateMathSpeech(param); };
  switch (m_iTemplateNumber) {
    case EQTEMP_under_over_script:
    case EQTEMP_op_under_over: {
      const std::string base = read(m_pBaseBox);
      const std::string lower = read(m_pLowerBox);
      return AddDash("underoverscript", param, 2) + base + AddDash("under", param, 3) + lower +
             AddDash("over", param, 3) + read(m_pUpperBox) + Close("end underoverscript", param);
    }
    case EQTEMP_under_script:
    case EQTEMP_op_under: {
      const std::string base = read(m_pBaseBox);
      return AddDash("underscript", param, 2) + base + AddDash("under", param, 3) + read(m_pLowerBox) +
             Close("end underscript", param);
    }
    case EQTEMP_over_script:
    case EQTEMP_op_over: {
      const std::string base = read(m_pBaseBox);
      return AddDash("overscript", param, 2) + base + AddDash("over", param, 3) + read(m_pUpperBox) +
             Close("end overscript", param);
    }
    case EQTEMP_op_sub_super: {
      const std::string base = read(m_pBaseBox);
      const std::string lower = read(m_pLowerBox);
      return AddDash("subsuperscript", param, 2) + base + AddDash("sub", param, 3) + lower +
             AddDash("super", param, 3) + read(m_pUpperBox) + Close("end subsuperscript", param);
    }
    case EQTEMP_op_sub: {
      const std::string base = read(m_pBaseBox);
      return AddDash("subscript", param, 2) + base + AddDash("sub", param, 3) + read(m_pLowerBox) +
             Close("end subscript", param);
    }
    case EQTEMP_op_super: {
      const std::string base = read(m_pBaseBox);
      return AddDash("superscript", param, 2) + base + AddDash("super", param, 3) + read(m_pUpperBox) +
             Close("end superscript", param);
    }
    default: return "";
  }
}
