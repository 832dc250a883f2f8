/*
 * Maps an operator template to the script element that carries its limits, and writes the operator
 * with them. LimitsFormOf picks a row of a fixed table, and WriteOperatorWithLimits takes that row
 * by reference, so a null result must be caught in between. SetScriptedFontSizes works apart from
 * these two and passes the script level down to a base and its scripts.
 */
#include "MathMLConvert/mathml/OperatorLimits.h"

#include <iterator>

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlBase.h"

namespace vorne::mathml {

void SetScriptedFontSizes(CMlBase* base, CMlBase* firstScript, CMlBase* secondScript, int& level, const double& size2,
                          const std::string& unit2, const double& size3, const std::string& unit3) {
  base->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
  ++level;
  firstScript->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
  secondScript->SetMathMLScriptFontSize(level, size2, unit2, size3, unit3);
  --level;
}

const LimitsForm* LimitsFormOf(int templateNumber, int firstOfGroup) {
  static constexpr LimitsForm kForms[] = {
      {nullptr, false}, {"msub", false}, {"msubsup", true}, {"munder", false}, {"munderover", true},
  };
  // With firstOfGroup 10, template 12 gives index 2, msubsup with both limits, while 9 and 15 fall
  // outside and give null.
  if (templateNumber < firstOfGroup || templateNumber >= firstOfGroup + static_cast<int>(std::size(kForms)))
    return nullptr;
  return &kForms[templateNumber - firstOfGroup];
}

bool WriteOperatorWithLimits(const std::string& entity, const LimitsForm& form, CMlBase* lower, CMlBase* upper,
                             CMlXMLDocument& document, CMlXMLElement& row, const st_export_param& param) {
  if (form.element == nullptr) {
    CMlXMLElement op = AppendElement(document, row, "mo");
    CMlBase::AppendEntityReference(entity, document, op);
    return true;
  }
  CMlXMLElement script = AppendElement(document, row, form.element);
  CMlXMLElement op = AppendElement(document, script, "mo");
  CMlBase::AppendEntityReference(entity, document, op);
  if (!WritePart(lower, document, script, param)) return false;
  // The upper box is not touched when the form leaves it out.
  return !form.upper || WritePart(upper, document, script, param);
}

}  // namespace vorne::mathml
