// Lines stacked in a multibox: \M(horizontal,vertical){lines}.
#include "MathMLConvert/tree/CMlMultiLine.h"

std::string CMlMultiLine::GenerateQxf(const st_import_param& param) {
  std::string text =
      "\\M(" + std::to_string(m_iHorizontalAlignment) + "," + std::to_string(m_iVerticalAlignment) + "){";
  for (CMlBase* line : m_lineBoxes) text += line->GenerateQxf(param);
  return text + "}";
}
