// The frame style of an enclosing box around the caret, and the symbol of a
// large operator.
#include "editor/PropertyActions.h"
#include "editor/RegisteredOperation.h"

#include <utility>

unsigned char CAction_Change_Frame_Type::Do(BOX_STYLE style) {
  CEqEdit& ed = *m_Editor;
  CEq* frameBox = CEqn::eq_find_template(ed.m_CurNode ? ed.m_CurNode : ed.m_CurBox, EQTEMP_temp_box);
  CEq* content = frameBox ? frameBox->m_Child : nullptr;
  CEq* frame = content ? content->m_Next : nullptr;
  if (!frame || frame->m_Type != EQ_VARIABLE || frame->m_SubType != EQVAR_box) return false;
  m_Block.Save(ed);
  ed.m_BlockOn = 0;
  m_Target = frame;
  m_SavedStyle = style;
  Swap();
  ed_finish_property_change(ed);
  m_State = kActionDone;
  return true;
}

void CAction_Change_Frame_Type::Swap() { std::swap(m_Target->GetVariableInfo()->m_BoxStyle, m_SavedStyle); }

unsigned char CAction_Change_LargeOp::Do(CEq* node, unsigned int symbol) {
  // Only a large operator's sub-kind is a symbol; any other node's would
  // change what the node is.
  if (!node || node->m_Type != EQ_LARGEOP) return false;
  CEqEdit& ed = *m_Editor;
  m_Block.Save(ed);
  ed.m_BlockOn = 0;
  m_Target = node;
  m_SavedSymbol = static_cast<std::int32_t>(symbol);
  Swap();
  ed_finish_property_change(ed);
  m_State = kActionDone;
  return true;
}

void CAction_Change_LargeOp::Swap() { std::swap(m_Target->m_SubType, m_SavedSymbol); }

unsigned char CEqEdit::EChange_Frame_Type(BOX_STYLE style) { return RunRegistered<CAction_Change_Frame_Type>(style); }

unsigned char CEqEdit::EChange_LargeOpSymbol(CEq* node, unsigned int symbol) {
  return RunRegistered<CAction_Change_LargeOp>(node, symbol);
}
