#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlSpace.h"

bool CMlSpace::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                              const st_export_param&) {
  if (m_strWidth.empty()) {
    SetError(kMlErrorIllegalQxf, "CMlSpace::GenerateMathML");
    return false;
  }
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  CMlXMLElement space = vorne::mathml::AppendElement(document, target, "mspace");
  space.SetAttribute("width", m_strWidth);
  return true;
}
