// Under-, over- and operator scripts (21 to 29), script runs around one base
// (15 to 20) and radicals.
#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlMultiScript.h"
#include "MathMLConvert/tree/CMlRoot.h"
#include "MathMLConvert/tree/CMlScript.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

bool HasLower(int n) {
  return n == EQTEMP_under_over_script || n == EQTEMP_under_script || n == EQTEMP_op_sub_super || n == EQTEMP_op_sub ||
         n == EQTEMP_op_under_over || n == EQTEMP_op_under;
}
bool HasUpper(int n) {
  return n == EQTEMP_under_over_script || n == EQTEMP_over_script || n == EQTEMP_op_sub_super || n == EQTEMP_op_super ||
         n == EQTEMP_op_under_over || n == EQTEMP_op_over;
}

}  // namespace

bool CMlQxfCore::ReadScript(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  auto* node = new CMlScript(number);
  parent->AddChild(node);
  if (slots.empty()) return Fail(kMlErrorIllegalQxf, "ReadScript");
  SetConstructAttribute(node, attributes, slots);
  const std::size_t needed = 1 + (HasLower(number) ? 1 : 0) + (HasUpper(number) ? 1 : 0);
  if (slots.size() < needed) return Fail(kMlErrorIllegalQxf, "ReadScript");
  if (!ReadContent(slots[0], node->m_pBaseBox)) return false;
  std::size_t next = 1;
  if (HasLower(number) && !ReadContent(slots[next++], node->m_pLowerBox)) return false;
  if (HasUpper(number)) return ReadContent(slots[next], node->m_pUpperBox);
  return true;
}

bool CMlQxfCore::ReadRoot(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent) {
  const QxfTextList slots = QxfGetSubCommand(body);
  const bool withIndex = number == EQTEMP_root_of || number == EQTEMP_rroot_of;
  if (slots.size() < (withIndex ? 2u : 1u)) return Fail(kMlErrorIllegalQxf, "ReadRoot");
  auto* node = new CMlRoot(number);
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, slots);
  if (!ReadContent(slots[0], node->m_pRadicandBox)) return false;
  return withIndex ? ReadContent(slots[1], node->m_pIndexBox) : true;
}

// Each script template is checked before the node is made, so a script with
// too few slots adds nothing.
bool CMlQxfCore::ReadMultiScript(QxfTextView base, QxfTextView attributes, const QxfTextList& leftScripts,
                                 const QxfTextList& rightScripts, CMlTemplate* parent) {
  auto slotsNeeded = [](int n) {
    return n == EQTEMP_subscript_superscript || n == EQTEMP_lsubscript_lsuperscript ? 2u : 1u;
  };
  for (const QxfTextList* scripts : {&leftScripts, &rightScripts})
    for (QxfTextView script : *scripts) {
      QxfCommandParts parts;
      if (!GetCommandInfo(script, parts)) return false;
      if (QxfGetSubCommand(parts.body).size() < slotsNeeded(QxfToInt(parts.parameters)))
        return Fail(kMlErrorIllegalQxf, "ReadMultiScript");
    }

  auto* node = new CMlMultiScript(static_cast<int>(leftScripts.size()), static_cast<int>(rightScripts.size()));
  parent->AddChild(node);
  // Left scripts at the end of a content, or right before right scripts,
  // have no base: its box stays empty and gives no formatting.
  SetConstructAttribute(node, attributes, QxfGetSubCommand(base));
  if (!ReadContent(base, node->GetBaseBox())) return false;

  for (std::size_t i = 0; i < leftScripts.size(); ++i)
    if (!ReadOneTemplateScript(leftScripts[i], true, static_cast<int>(i), node)) return false;
  for (std::size_t i = 0; i < rightScripts.size(); ++i)
    if (!ReadOneTemplateScript(rightScripts[i], false, static_cast<int>(i), node)) return false;
  return true;
}

bool CMlQxfCore::ReadOneTemplateScript(QxfTextView command, bool left, int index, CMlMultiScript* node) {
  QxfCommandParts parts;
  if (!GetCommandInfo(command, parts)) return false;
  const int number = QxfToInt(parts.parameters);
  if (left)
    node->SetLeftTemplateNumber(index, number);
  else
    node->SetRightTemplateNumber(index, number);
  const QxfTextList slots = QxfGetSubCommand(parts.body);
  CMlBox* down = left ? node->GetLeftDownScriptBox(index) : node->GetRightDownScriptBox(index);
  CMlBox* up = left ? node->GetLeftUpScriptBox(index) : node->GetRightUpScriptBox(index);
  const int both = left ? EQTEMP_lsubscript_lsuperscript : EQTEMP_subscript_superscript;
  const int downOnly = left ? EQTEMP_lsubscript : EQTEMP_subscript;
  if (number == both) return ReadContent(slots[0], down) && ReadContent(slots[1], up);
  return ReadContent(slots[0], number == downOnly ? down : up);
}
