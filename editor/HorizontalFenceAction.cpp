// Changing the horizontal bracket around the caret: its delimiter kind, the
// side it stands on, and whether the template carries a label slot.
#include "editor/CEqEdit.h"
#include "editor/FenceChangeActions.h"
#include "editor/KeptNodes.h"
#include "editor/RegisteredOperation.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace {

constexpr EQTEMP kHorizontalKinds[] = {EQTEMP_under, EQTEMP_over, EQTEMP_upper_horizontal, EQTEMP_lower_horizontal};

bool HasLabel(std::int32_t kind) { return kind == EQTEMP_upper_horizontal || kind == EQTEMP_lower_horizontal; }

// The delimiter: the third child of a labelled bracket, the second of the others.
CEq* DelimiterOf(CEq* templ) {
  CEq* content = templ->m_Child;
  CEq* next = content ? content->m_Next : nullptr;
  CEq* delimiter = HasLabel(templ->m_SubType) && next ? next->m_Next : next;
  return delimiter && delimiter->m_Type == EQ_VARIABLE ? delimiter : nullptr;
}

}  // namespace

CAction_Change_Horizontal_Fence::~CAction_Change_Horizontal_Fence() {
  if (m_LabelHeld) ed_free_detached(m_Label);
}

// Puts the recorded template kind and delimiter kind in place, keeping the
// current ones for the way back; the label slot comes or goes with the kind.
unsigned char CAction_Change_Horizontal_Fence::Exchange(ActionState after) {
  CEqEdit& ed = *m_Editor;
  CEq* content = m_Template->m_Child;
  const bool hadLabel = HasLabel(m_Template->m_SubType);
  const bool getsLabel = HasLabel(m_OtherTemp);
  if (getsLabel && !hadLabel) {
    eq_set_insert_next(content, m_Label);
    m_LabelHeld = false;
  } else if (hadLabel && !getsLabel) {
    content->m_Next = m_Label->m_Next;
    m_Label->m_Next->m_Prev = content;
    m_Label->m_Parent = m_Label->m_Prev = m_Label->m_Next = nullptr;
    m_LabelHeld = true;
  }
  const EQVARIABLE kind = static_cast<EQVARIABLE>(m_Delim->m_SubType);
  m_Delim->m_SubType = m_OtherKind;
  m_OtherKind = kind;
  const EQTEMP templ = static_cast<EQTEMP>(m_Template->m_SubType);
  m_Template->m_SubType = m_OtherTemp;
  m_OtherTemp = templ;
  ed.eq_reset_array(m_Template);
  Finish(m_Template->m_Parent, m_Template, after);
  return true;
}

unsigned char CAction_Change_Horizontal_Fence::Do(EQVARIABLE over, EQVARIABLE under, bool label) {
  if (over == kNoDelimiter && under == kNoDelimiter) return false;
  CEq* templ = FindAroundCaret(kHorizontalKinds, 4);
  if (!templ || !templ->m_Parent) return false;
  CEq* delimiter = DelimiterOf(templ);
  if (!delimiter) return false;
  CEq* content = templ->m_Child;
  const bool upward = over != kNoDelimiter;
  CEq* newLabel = nullptr;
  if (label && !HasLabel(templ->m_SubType)) {
    newLabel = eq_create_node(EQBOX_LOWER);
    if (!newLabel) return false;
    newLabel->m_Size = CEqn::eq_size_script(content->m_Size);
    newLabel->m_Color = content->m_Color;
  }
  SaveCaret();
  m_Template = templ;
  m_Delim = delimiter;
  m_Label = newLabel ? newLabel : HasLabel(templ->m_SubType) ? content->m_Next : nullptr;
  // The kinds to become; the exchange keeps the old ones.
  m_OtherTemp =
      label ? (upward ? EQTEMP_upper_horizontal : EQTEMP_lower_horizontal) : (upward ? EQTEMP_over : EQTEMP_under);
  m_OtherKind = upward ? over : under;
  return Exchange(kActionDone);
}

unsigned char CAction_Change_Horizontal_Fence::UnDo() {
  if (!m_Template || !m_Delim || DelimiterOf(m_Template) != m_Delim) return false;
  RestoreCaret();
  return Exchange(kActionUndone);
}

unsigned char CAction_Change_Horizontal_Fence::ReDo() {
  if (!m_Template || !m_Delim || DelimiterOf(m_Template) != m_Delim) return false;
  RestoreCaret();
  return Exchange(kActionDone);
}

unsigned char CEqEdit::EChange_Horizontal_Fence(EQVARIABLE over, EQVARIABLE under, bool label) {
  return RunRegistered<CAction_Change_Horizontal_Fence>(over, under, label);
}
