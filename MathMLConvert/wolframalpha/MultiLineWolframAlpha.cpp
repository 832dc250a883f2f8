// Lines: one query, the lines separated by commas.
#include "MathMLConvert/tree/CMlMultiLine.h"

std::string CMlMultiLine::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  std::string text;
  for (std::size_t i = 0; i < m_lineBoxes.size(); ++i) {
    if (i > 0) text += ",";
    text += m_lineBoxes[i]->GenerateWolframAlpha(param);
  }
  return text;
}
