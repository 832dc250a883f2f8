// Long arrows with texts under and over them, at the script size a reader
// gives under- and overscripts by itself; a pair of arrows of different
// lengths is stacked from two arrows at different script levels.
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tables/CMlEntities.h"
#include "MathMLConvert/tree/CMlLongArrow.h"
#include "foundation/QxfFormatNumbers.h"

using vorne::mathml::AppendElement;

namespace {

bool WriteText(CMlBox* box, CMlXMLDocument& document, CMlXMLElement& parent, const st_export_param& param) {
  return vorne::mathml::WritePart(box, document, parent, param);
}

// The signed scriptLevel is added to the level in force: "+1" draws the arrow one script step
// smaller, and so shorter, and "-1" one step larger.
void AppendArrow(const std::string& entity, const char* scriptLevel, CMlXMLDocument& document, CMlXMLElement& parent) {
  CMlXMLElement style = AppendElement(document, parent, "mstyle");
  style.SetNamedAttribute("scriptlevel", scriptLevel);
  CMlXMLElement op = AppendElement(document, style, "mo");
  CMlBase::AppendEntityReference(entity, document, op);
}

}  // namespace

// The entity and the element name are settled before anything is opened, so an arrow that can't be
// written leaves no empty stack behind.
bool CMlLongArrow::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                  const st_export_param& param) {
  const std::string entity = CMlEntities::GetVariableEntity(m_iShape, param.entityStyle);
  if (entity == "?") {
    // The arrow is named in words, never by its shape number.
    const std::string subject = CMlEntities::GetVariableNameForMessage(m_iShape);
    if (vorne::mathml::WantsWarningComments(param))
      AppendWarningComment(kMlWarnVariableIgnored, subject, document, parent);
    CMlSingleton<CMlWarning>::GetInstance()->SetWarning(kMlWarnVariableIgnored, subject);
    // An arrow without a spelling is left out together with its texts, yet counts as success, so
    // that the caller doesn't take it for a failure.
    return true;
  }
  // The name fixes how many children must follow: three for munderover, two for munder and mover.
  // The tests that write the texts at the end have to agree with it.
  const char* name = m_iTemplateNumber == EQTEMP_longarrow_under_over ? "munderover"
                     : m_iTemplateNumber == EQTEMP_longarrow_under    ? "munder"
                     : m_iTemplateNumber == EQTEMP_longarrow_over     ? "mover"
                                                                      : nullptr;
  if (name == nullptr) return true;
  CMlXMLElement target = MakePresentationSementicsColour(content, document, parent);
  CMlXMLElement stack = AppendElement(document, target, name);

  const bool arrows = m_iShape == EQVAR_sright_lleft_arrows || m_iShape == EQVAR_lright_sleft_arrows;
  const bool harpoons = m_iShape == EQVAR_sright_lleft_harpoons || m_iShape == EQVAR_lright_sleft_harpoons;
  if (arrows || harpoons) {
    const bool shortUpper = m_iShape == EQVAR_sright_lleft_arrows || m_iShape == EQVAR_sright_lleft_harpoons;
    const std::string upper = CMlEntities::GetOtherSymbolEntity(arrows ? 0x2192 : 0x21C0, param.entityStyle);
    const std::string lower = CMlEntities::GetOtherSymbolEntity(arrows ? 0x2190 : 0x21BD, param.entityStyle);
    // The two arrows are wrapped in a munder of their own so that they form the single base of the
    // stack; appended directly, the second would be read as the text under the arrow.
    CMlXMLElement pair = AppendElement(document, stack, "munder");
    // In all four shapes the upper arrow points right and the lower left; only the levels swap.
    // With a short upper arrow it gets "+1" and the lower one "-1".
    AppendArrow(upper, shortUpper ? "+1" : "-1", document, pair);
    AppendArrow(lower, shortUpper ? "-1" : "+1", document, pair);
  } else {
    CMlXMLElement op = AppendElement(document, stack, "mo");
    AppendEntityReference(entity, document, op);
  }
  // The lower text goes first because munderover reads its underscript before its overscript.
  if (m_iTemplateNumber != EQTEMP_longarrow_over && !WriteText(m_pLowerBox, document, stack, param)) return false;
  if (m_iTemplateNumber != EQTEMP_longarrow_under) return WriteText(m_pUpperBox, document, stack, param);
  return true;
}
