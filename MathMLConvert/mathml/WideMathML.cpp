// A wide accent stretched over its base.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlWide.h"

using vorne::mathml::AppendElement;

// Builds a mover whose first child is the content box and whose second is an mstyle around the
// accent's mo, so the spacing set there reaches that operator and not the base.
bool CMlWide::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                             const st_export_param& param) {
  const std::string entity = CMlEntities::GetSymbolEntity(m_iWideAccentId, param.entityStyle);
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  CMlXMLElement over = AppendElement(document, target, "mover");
  over.SetNamedAttribute("accent", "true");  // readers take accent-ness from here
  if (!vorne::mathml::WritePart(m_pContentBox, document, over, param)) return false;
  CMlXMLElement style = AppendElement(document, over, "mstyle");
  // Redefines the named space within this mstyle; lspace and rspace below refer to it by name, so
  // the three attributes have to change together.
  style.SetNamedAttribute("thickmathspace", "100%");
  CMlXMLElement op = AppendElement(document, style, "mo");
  op.SetNamedAttribute("accent", "true");
  op.SetNamedAttribute("stretchy", "true");  // it spans its whole base
  op.SetNamedAttribute("lspace", "thickmathspace");
  op.SetNamedAttribute("rspace", "thickmathspace");
  AppendEntityReference(entity, document, op);
  return true;
}
