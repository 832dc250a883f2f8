// The AsciiMath export's output step: the root's text in the chosen delimiters.
#include "MathMLConvert/asciimath/AsciiMathWriting.h"
#include "MathMLConvert/qxfreader/CMlQxf.h"

bool CMlQxfAsciiMath::OutputAsciiMath(std::string& out) {
  const std::string text = GetTopEquation()->GenerateAsciiMath(m_stParam);
  // clang-format off
  switch (m_stParam.delimiter) {
    case kAsciiMathDelimiterBackquotes: out = "`" + text + "`"; break;
    case kAsciiMathDelimiterAmathPair: out = "amath " + text + " endamath"; break;
    case kAsciiMathDelimiterAmathOpen: out = "amath " + text; break;
    default: out = text; break;
  }
  // clang-format on
  return true;
}
