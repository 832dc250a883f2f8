// Containers: the children's texts one after another. A phantom's content
// is written like visible content: the query is about the mathematics.
#include "MathMLConvert/tree/CMlTemplate.h"

std::string CMlTemplate::GenerateWolframAlpha(const st_export_param_asciimath& param) {
  std::string text;
  for (CMlBase* child : m_children) text += child->GenerateWolframAlpha(param);
  return text;
}
