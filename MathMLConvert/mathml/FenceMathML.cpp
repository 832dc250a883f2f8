// Fence pairs as mfenced with their open and close texts.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlFence.h"

std::string CMlFence::GetFenceString(int shape, int entityStyle) {
  switch (shape) {
    case 3: return "(";
    case 4: return ")";
    case 5: return "[";
    case 6: return "]";
    case 7: return "{";
    case 8: return "}";
    case 22:  // line
    case 57:  // vertical triple line
      return "|";
    default: return vorne::mathml::AmpersandForm(CMlEntities::GetVariableEntity(shape, entityStyle));
  }
}

bool CMlFence::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                              const st_export_param& param) {
  const bool left = m_iTemplateNumber == EQTEMP_left_right || m_iTemplateNumber == EQTEMP_left;
  const bool right = m_iTemplateNumber == EQTEMP_left_right || m_iTemplateNumber == EQTEMP_right;
  const std::string open = left ? GetFenceString(m_iLeftShape, param.entityStyle) : "";
  const std::string close = right ? GetFenceString(m_iRightShape, param.entityStyle) : "";
  CMlXMLElement target = MakePresentationSementicsStyle(content, document, parent, param.contentMarkup != 0);
  CMlXMLElement fenced = vorne::mathml::AppendElement(document, target, "mfenced");
  fenced.SetAttribute("open", open);
  fenced.SetAttribute("close", close);
  return CMlTemplate::GenerateMathML(document, fenced, false, true, param);
}
