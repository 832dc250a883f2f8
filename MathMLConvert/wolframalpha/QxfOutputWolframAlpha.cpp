// The query-text export's output step: the root's text, without delimiters.
#include "MathMLConvert/qxfreader/CMlQxf.h"

bool CMlQxfAsciiMath::OutputWolframAlpha(std::string& out) {
  out = GetTopEquation()->GenerateWolframAlpha(m_stParam);
  return true;
}
