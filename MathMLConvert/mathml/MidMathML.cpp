// A bar between two parts: an mfenced of its own whose one separator is the bar.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlMid.h"

using vorne::mathml::WritePart;

bool CMlMid::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                            const st_export_param& param) {
  const std::string entity = CMlEntities::GetVariableEntity(m_iSeparatorShape, param.entityStyle);
  CMlXMLElement target = MakePresentationSementicsStyle(content, document, parent, param.contentMarkup != 0);
  CMlXMLElement fenced = vorne::mathml::AppendElement(document, target, "mfenced");
  fenced.SetAttribute("open", "");
  fenced.SetAttribute("close", "");
  fenced.SetAttribute("separators", vorne::mathml::AmpersandForm(entity));
  if (!WritePart(m_pLeftBox, document, fenced, param)) return false;
  return WritePart(m_pRightBox, document, fenced, param);
}
