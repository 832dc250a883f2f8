// Containers become boxes; the root writes the \CONTENT block.
#include "MathMLConvert/qxf/CMlLineString.h"
#include "MathMLConvert/tree/CMlTopEquation.h"

void CMlTemplate::AppendQxfChildren(std::string& out, const st_import_param& param) {
  // A box inside a box is written once.
  const bool wrapped = !(m_children.size() == 1 && m_children.front()->GetType() == kMlTypeBox);
  if (wrapped) out += "\\B{";
  for (CMlBase* child : m_children) child->AppendQxf(out, param);
  if (wrapped) out += '}';
}

void CMlTemplate::AppendQxf(std::string& out, const st_import_param& param) { AppendQxfChildren(out, param); }

void CMlTopEquation::AppendQxf(std::string& out, const st_import_param& param) {
  out += "\\CONTENT";
  out += kQxfLineEnd;
  out += '{';
  out += kQxfLineEnd;
  // An empty root still writes its (empty) line box: the editor refuses a
  // content block without one.
  const bool alreadyOneBox = (!m_children.empty() && m_children.front()->GetType() == kMlTypeMultiLine) ||
                             (m_children.size() == 1 && m_children.front()->GetType() == kMlTypeBox);
  if (!alreadyOneBox) out += "\\B{";
  for (CMlBase* child : m_children) child->AppendQxf(out, param);
  if (!alreadyOneBox) out += '}';
  out += kQxfLineEnd;
  out += '}';
  out += kQxfLineEnd;
}
