// The spoken-math export's output step.
#include "MathMLConvert/qxfreader/CMlQxf.h"

bool CMlQxfMathSpeech::OutputMathSpeech(std::string& out) {
  out = GetTopEquation()->GenerateMathSpeech(m_stParam);
  return true;
}
