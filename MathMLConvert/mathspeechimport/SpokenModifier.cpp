// Modifiers after a base: "squared" and "cubed" make a superscript, the
// accent words ("prime", "over dot") put their accent on the element
// before them.
#include <algorithm>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/mathspeechimport/CMlMathSpeech.h"
#include "MathMLConvert/mathspeechimport/SpokenAdopt.h"
#include "MathMLConvert/mathspeechimport/SpokenWords.h"
#include "MathMLConvert/tree/CMlAccent.h"
#include "MathMLConvert/tree/CMlMultiScript.h"

using namespace vorne::spoken;

namespace {

// An accent made by the reader sits on its content without a template of its own.
constexpr int kNoAccentTemplate = -1;

}  // namespace

bool CMlMathSpeech::ReadModifier(const Element& element, const CMlAttribute& attribute, CMlTemplate* parent) {
  if (element.m_iModifier == kModifierSquared || element.m_iModifier == kModifierCubed) {
    auto* script = Adopt(new CMlMultiScript(0, 1), attribute, parent);
    script->SetRightTemplateNumber(0, EQTEMP_superscript);
    return CreateCharacter(element.m_iModifier == kModifierSquared ? "2" : "3", 0, attribute,
                           script->GetRightUpScriptBox(0));
  }
  const auto* accent = std::find_if(kModifierAccents.begin(), kModifierAccents.end(),
                                    [&](const AccentOfModifier& row) { return row.modifier == element.m_iModifier; });
  if (accent == kModifierAccents.end()) {
    SetError(kMlErrorNotMathSpeech, "CMlMathSpeech::ReadModifier");
    return false;
  }
  if (parent->GetNumOfChildren() == 0) return true;  // nothing to put the accent on
  auto* node = new CMlAccent(accent->placement, accent->accent, kNoAccentTemplate);
  node->m_pContentBox->AddChild(parent->GetChild(parent->GetNumOfChildren() - 1));
  parent->RemoveLastChild();
  Adopt(node, attribute, parent);
  return true;
}
