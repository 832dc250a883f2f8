// The row writer: every box of every construct is written through it.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlTemplate.h"

bool CMlTemplate::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                                 const st_export_param& param) {
  if (m_children.empty()) {
    CMlXMLElement target = MakePresentationSementics(content, document, parent);
    vorne::mathml::AppendElement(document, target, "mspace");
    return true;
  }
  CMlXMLElement target = parent;
  if (argument && m_children.size() >= 2)
    target = vorne::mathml::AppendElement(document, parent, content ? "apply" : "mrow");
  for (CMlBase* child : m_children)
    if (!child->GenerateMathML(document, target, content, argument, param)) return false;
  return true;
}
