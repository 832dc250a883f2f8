// A stretchy arrow, bar or brace under or over a base.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnderOver.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathml::AppendElement;

bool CMlUnderOver::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                  const st_export_param& param) {
  const std::string entity = CMlEntities::GetVariableEntity(m_iShape, param.entityStyle);
  if (entity == "?") {
    SetError(kMlErrorIllegalQxf, "CMlUnderOver::GenerateMathML");
    return false;
  }
  const char* name = nullptr;
  if (m_iTemplateNumber == EQTEMP_underarrow || m_iTemplateNumber == EQTEMP_under) name = "munder";
  if (m_iTemplateNumber == EQTEMP_overarrow || m_iTemplateNumber == EQTEMP_over) name = "mover";
  if (name == nullptr) return true;
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  CMlXMLElement stack = AppendElement(document, target, name);
  // "accent" on munder too: the MathML reader tells this construct from a
  // long arrow with a text under it by it.
  stack.SetNamedAttribute("accent", "true");
  if (name[1] == 'u') stack.SetNamedAttribute("accentunder", "true");
  if (!vorne::mathml::WritePart(m_pContentBox, document, stack, param)) return false;
  // The bar, brace or arrow spans its whole base.
  CMlXMLElement op = AppendElement(document, stack, "mo");
  op.SetNamedAttribute("stretchy", "true");
  AppendEntityReference(entity, document, op);
  return true;
}
