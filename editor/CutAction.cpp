// Cut: the selection goes to the clipboard, then out of the equation through
// a block deletion that the cut keeps for its undo. The clipboard keeps the
// cut content through undo and redo.
#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "platform/core/FrameworkException.h"

CAction_Cut::~CAction_Cut() { delete m_Block; }

unsigned char CAction_Cut::Do() {
  vorne::ThrowIfNot(m_Editor != nullptr && m_State == kActionNew);
  if (!m_Editor->ed_copy()) return false;
  m_Block = new CAction_BlockDelete(m_Editor);
  if (!m_Block->Do()) {
    delete m_Block;
    m_Block = nullptr;
    return false;
  }
  m_State = kActionDone;
  return true;
}

unsigned char CAction_Cut::UnDo() {
  vorne::ThrowIfNot(m_State == kActionDone && m_Block != nullptr);
  m_Block->UnDo();
  m_State = kActionUndone;
  return true;
}

unsigned char CAction_Cut::ReDo() {
  vorne::ThrowIfNot(m_State == kActionUndone && m_Block != nullptr);
  m_Block->ReDo();
  m_State = kActionDone;
  return true;
}
