/*
 * Runs one insertion with the caret hidden, refusing it where the selection cannot take an item
 * and undoing its recorded steps if it throws.
 */
#include "app/palettes/PaletteItemInsertion.h"

#include "editor/CEqEdit.h"
#include "platform/ui/Beep.h"

namespace vorne::palettes {

bool InsertPaletteItem(CEqEdit& ed, const std::function<bool()>& insert, const std::function<void()>& refresh) {
  if (ed.m_BlockOn && ed.m_CurNode && ed.m_CurNode->m_Parent &&
      (ed.m_CurNode->m_Parent->m_Type == EQ_TEMPLATE || ed.m_CurNode->m_Parent->m_Type == EQ_CHAR)) {
    SysBeep();
    return false;
  }
  const std::int32_t stepsBefore = ed.m_ActionMgr.m_UndoCount;
  ed.ed_hide_caret();
  bool done = false;
  try {
    done = insert();
  } catch (...) {
    // Stops at the count taken before the insertion, so the user's earlier steps stay. It also
    // ends when Undo reports failure, which keeps it from looping forever.
    while (ed.m_ActionMgr.m_UndoCount > stepsBefore && ed.m_ActionMgr.Undo()) {
    }
    ed.ed_show_caret();
    SysBeep();
    return false;
  }
  refresh();
  ed.ed_show_caret();
  return done;
}

}  // namespace vorne::palettes
