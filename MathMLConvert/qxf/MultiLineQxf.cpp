// Lines stacked in a multibox: \M(horizontal,vertical){lines}.
#include "MathMLConvert/tree/CMlMultiLine.h"

void CMlMultiLine::AppendQxf(std::string& out, const st_import_param& param) {
  out += "\\M(";
  out += std::to_string(m_iHorizontalAlignment);
  out += ',';
  out += std::to_string(m_iVerticalAlignment);
  out += "){";
  for (CMlBase* line : m_lineBoxes) line->AppendQxf(out, param);
  out += '}';
}
