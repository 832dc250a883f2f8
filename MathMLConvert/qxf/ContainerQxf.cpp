// Containers become boxes; the root writes the \CONTENT block.
#include "MathMLConvert/qxf/CMlLineString.h"
#include "MathMLConvert/tree/CMlTopEquation.h"

std::string CMlTemplate::GenerateQxfChildren(const st_import_param& param) {
  std::string body;
  for (CMlBase* child : m_children) body += child->GenerateQxf(param);
  // A box inside a box is written once.
  if (m_children.size() == 1 && m_children.front()->GetType() == kMlTypeBox) return body;
  return "\\B{" + body + "}";
}

std::string CMlTemplate::GenerateQxf(const st_import_param& param) { return GenerateQxfChildren(param); }

std::string CMlTopEquation::GenerateQxf(const st_import_param& param) {
  CMlLineString lines(kQxfLineEnd);
  lines.AddLine("\\CONTENT");
  lines.AddLine("{");
  std::string body;
  for (CMlBase* child : m_children) body += child->GenerateQxf(param);
  // An empty root still writes its (empty) line box: the editor refuses a
  // content block without one.
  const bool alreadyOneBox = (!m_children.empty() && m_children.front()->GetType() == kMlTypeMultiLine) ||
                             (m_children.size() == 1 && m_children.front()->GetType() == kMlTypeBox);
  if (!alreadyOneBox) body = "\\B{" + body + "}";
  lines.AddLine(body);
  lines.AddLine("}");
  return lines.GetString();
}
