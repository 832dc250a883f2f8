// Deleting the selection without keeping it: the same removal as the Clear
// command, whose removed nodes are freed at once.
#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Beep.h"

bool CEqEdit::ed_block_delete() {
  if (!m_BlockOn) return false;
  if (ed_template_child_selected()) {
    vorne::SysBeep(1);
    return false;
  }
  if (!m_BlockBox1) return false;
  if (m_BlockBox1->m_Type == EQ_MULTIBOX)
    vorne::ThrowIfNot(m_BlockBox1->m_Child != nullptr && m_BlockBox1->m_Child->m_Type == EQ_BOX);
  if (m_BlockBox1 == m_BlockBox2 && m_BlockBox1->m_Type == EQ_BOX && !m_BlockBox1->m_Child) {
    // Nothing to remove: the caret goes to the empty box.
    m_BlockOn = 0;
    m_Extending = 0;
    m_CurBox = m_BlockBox1;
    m_CurNode = nullptr;
    m_BlockBox1 = m_BlockBox2 = m_BlockNode1 = m_BlockNode2 = nullptr;
    ed_refresh_after_change();
    return true;
  }
  CAction_BlockDelete removal(this);
  return removal.Do();
}
