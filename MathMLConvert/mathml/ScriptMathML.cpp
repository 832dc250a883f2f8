// Under/over scripts and operator scripts. An operator with scripts is
// written in display style, which is what makes a reader draw it large; a
// size of its own on top of that would enlarge it twice.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/mathml/OperatorLimits.h"
#include "MathMLConvert/tables/AccentMarks.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "MathMLConvert/tree/LoneCharacter.h"

using vorne::mathml::AppendElement;
using vorne::mathml::WritePart;

namespace {

struct ScriptForm {
  int templateNumber;
  const char* element;
  bool lower;
  bool upper;
  bool displayBase;  // the base is a large operator: written in display style
};

// clang-format off
constexpr ScriptForm kScriptForms[] = {
    {21, "munderover", true, true, false}, {22, "munder", true, false, false},
    {23, "mover", false, true, false},     {24, "msubsup", true, true, true},
    {25, "msub", true, false, true},       {26, "msup", false, true, true},
    {27, "munderover", true, true, true},  {28, "munder", true, false, true},
    {29, "mover", false, true, true},
};
// clang-format on

}  // namespace

void CMlScript::SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                                        const std::string& unit3) {
  vorne::mathml::SetScriptedFontSizes(m_pBaseBox, m_pLowerBox, m_pUpperBox, level, size2, unit2, size3, unit3);
}

bool CMlScript::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  const ScriptForm* form = nullptr;
  for (const ScriptForm& candidate : kScriptForms)
    if (candidate.templateNumber == m_iTemplateNumber) form = &candidate;
  if (form == nullptr) {
    SetError(kMlErrorIllegalQxf, "CMlScript::GenerateMathML");
    return false;
  }
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  // An operator's limits stay under and over it only in display style.
  const bool limits = form->displayBase && form->element[1] == 'u';
  if (limits) target = vorne::mathml::OpenDisplayStyle(*this, document, target, param);
  CMlXMLElement script = AppendElement(document, target, form->element);
  // A lone mark over or under a plain base (MathType's smile, four dots or
  // dot below) is an accent: drawn close to the base and at its size.
  if (!form->displayBase) {
    using vorne::convert_tables::IsAccentMark;
    if (form->upper && IsAccentMark(LoneCharacterCode(m_pUpperBox))) script.SetNamedAttribute("accent", "true");
    if (form->lower && IsAccentMark(LoneCharacterCode(m_pLowerBox))) script.SetNamedAttribute("accentunder", "true");
  }
  if (form->displayBase) {
    CMlXMLElement style = AppendElement(document, script, "mstyle");
    style.SetNamedAttribute("displaystyle", "true");
    if (!WritePart(m_pBaseBox, document, style, param)) return false;
  } else if (!WritePart(m_pBaseBox, document, script, param)) {
    return false;
  }
  if (form->lower && !WritePart(m_pLowerBox, document, script, param)) return false;
  return !form->upper || WritePart(m_pUpperBox, document, script, param);
}
