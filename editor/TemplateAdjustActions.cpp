// The two adjustments a template keeps beside its kind: the alignment and
// baseline shift of a script template's boxes, and the height of a fence.
#include "editor/PropertyActions.h"
#include "editor/RegisteredOperation.h"

#include <utility>

unsigned char CAction_ScriptBox_Alignment::Do(CEq* templ, char alignment, short shift) {
  if (!templ || templ->m_Type != EQ_TEMPLATE) return false;
  m_Target = templ;
  m_SavedAlignment = static_cast<std::int8_t>(alignment);
  m_SavedShift = shift;
  Swap();
  ed_finish_property_change(*m_Editor);
  m_State = kActionDone;
  return true;
}

void CAction_ScriptBox_Alignment::Swap() {
  EQ_TEMPLATE_INFO* info = m_Target->GetTemplateInfo();
  const auto alignment = static_cast<std::int8_t>(info->m_Param.m_Align);
  info->m_Param.m_Align = m_SavedAlignment;
  m_SavedAlignment = alignment;
  std::swap(info->m_TempFlag, m_SavedShift);
}

unsigned char CAction_Fence_Height::Do(CEq* templ, short height) {
  if (!templ || templ->m_Type != EQ_TEMPLATE) return false;
  m_Target = templ;
  m_SavedHeight = height;
  Swap();
  ed_finish_property_change(*m_Editor);
  m_State = kActionDone;
  return true;
}

void CAction_Fence_Height::Swap() { std::swap(m_Target->GetTemplateInfo()->m_TempFlag, m_SavedHeight); }

unsigned char CEqEdit::EScriptBox_Alignment(CEq* templ, char alignment, short shift) {
  return RunRegistered<CAction_ScriptBox_Alignment>(templ, alignment, shift);
}

unsigned char CEqEdit::EFence_Height(CEq* templ, short height) {
  return RunRegistered<CAction_Fence_Height>(templ, height);
}
