#include "MathMLConvert/tree/CMlUnicode.h"

std::string CMlUnicode::GenerateQxf(const st_import_param& param) {
  return "\\u" + GenerateQxfAttribute(param, kMlAttrModeLeaf, true) + "(" + std::to_string(unsigned(m_usCode)) + ")";
}
