// A wide accent stretched over its base.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlWide.h"

using vorne::mathml::AppendElement;

bool CMlWide::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                             const st_export_param& param) {
  const std::string entity = CMlEntities::GetSymbolEntity(m_iWideAccentId, param.entityStyle);
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  CMlXMLElement over = AppendElement(document, target, "mover");
  over.SetAttribute("accent", "true");  // readers take accent-ness from here
  if (!vorne::mathml::WritePart(m_pContentBox, document, over, param)) return false;
  CMlXMLElement style = AppendElement(document, over, "mstyle");
  style.SetAttribute("thickmathspace", "100%");
  CMlXMLElement op = AppendElement(document, style, "mo");
  op.SetAttribute("accent", "true");
  op.SetAttribute("stretchy", "true");  // it spans its whole base
  op.SetAttribute("lspace", "thickmathspace");
  op.SetAttribute("rspace", "thickmathspace");
  AppendEntityReference(entity, document, op);
  return true;
}
