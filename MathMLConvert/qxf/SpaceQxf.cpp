#include "MathMLConvert/tree/CMlSpace.h"

// A space carries no attribute.
void CMlSpace::AppendQxf(std::string& out, const st_import_param&) {
  out += "\\SP(";
  out += std::to_string(m_iKind);
  out += ')';
}
