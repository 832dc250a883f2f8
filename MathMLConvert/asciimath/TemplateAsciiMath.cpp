// Containers and rows: the children's texts one after another. A phantom is
// not seen, so it writes nothing.
#include "MathMLConvert/tree/CMlPhantom.h"
#include "MathMLConvert/tree/CMlTemplate.h"

std::string CMlTemplate::GenerateAsciiMath(const st_export_param_asciimath& param) {
  std::string text;
  for (CMlBase* child : m_children) text += child->GenerateAsciiMath(param);
  return text;
}

std::string CMlPhantom::GenerateAsciiMath(const st_export_param_asciimath&) { return ""; }
