// Spaces: wide ones become escaped blanks, thin ones vanish.
#include "MathMLConvert/tree/CMlSpace.h"

std::string CMlSpace::GenerateAsciiMath(const st_export_param_asciimath&) {
  std::string text;
  for (int i = 0; i < GetAsciiMathSpaceCount(m_iKind); ++i) text += "\\ ";
  return text;
}
