// Roots: square, cube and fourth roots by name, others with their index.
#include "MathMLConvert/mathspeech/MathSpeechWriting.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathspeech::Close;

std::string CMlRoot::GenerateMathSpeech(const st_export_param_mathspeech& param) {
  switch (m_iTemplateNumber) {
    case EQTEMP_sqrt:
    case EQTEMP_rsqrt:
      return AddDash("squareroot", param, 2) + m_pRadicandBox->GenerateMathSpeech(param) +
             Close("end squareroot", param);
    case EQTEMP_root_of:
    case EQTEMP_rroot_of: {
      const std::string radicand = m_pRadicandBox->GenerateMathSpeech(param);
      const std::string index = m_pIndexBox->GenerateMathSpeech(param);
      std::string text;
      if (index == "3")
        text = AddDash("cuberoot", param, 2) + radicand;
      else if (index == "4")
        text = AddDash("quadroot", param, 2) + radicand;
      else
        text = AddDash("root index", param, 2) + index + AddDash("root", param, 3) + radicand;
      return text + Close("end root", param);
    }
    default: return "";
  }
}
