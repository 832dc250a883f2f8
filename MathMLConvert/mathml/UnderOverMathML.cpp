// A stretchy arrow, bar or brace under or over a base.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlUnderOver.h"

using vorne::mathml::AppendElement;

namespace {
constexpr int kUnderArrow = 43;
constexpr int kOverArrow = 44;
constexpr int kUnder = 45;
constexpr int kOver = 46;
}  // namespace

bool CMlUnderOver::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                  const st_export_param& param) {
  const std::string entity = CMlEntities::GetVariableEntity(m_iShape, param.entityStyle);
  if (entity == "?") {
    SetError(kMlErrorIllegalQxf, "CMlUnderOver::GenerateMathML");
    return false;
  }
  const char* name = nullptr;
  if (m_iTemplateNumber == kUnderArrow || m_iTemplateNumber == kUnder) name = "munder";
  if (m_iTemplateNumber == kOverArrow || m_iTemplateNumber == kOver) name = "mover";
  if (name == nullptr) return true;
  CMlXMLElement target = MakePresentationSementicsStyle(content, document, parent, param.contentMarkup != 0);
  CMlXMLElement stack = AppendElement(document, target, name);
  // "accent" on munder too: the MathML reader tells this construct from a
  // long arrow with a text under it by it.
  stack.SetAttribute("accent", "true");
  if (!vorne::mathml::WritePart(m_pContentBox, document, stack, param)) return false;
  CMlXMLElement op = AppendElement(document, stack, "mo");
  AppendEntityReference(entity, document, op);
  return true;
}
