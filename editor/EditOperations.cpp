// The user operations of the editor: each wraps its work in an action and
// hands an undoable one to the undo manager, merging repeated keys into the
// last action so that one undo takes back the whole run.
#include "editor/CEqEdit.h"
#include "editor/DeletionActions.h"
#include "editor/InsertionActions.h"
#include "editor/LineBreakAction.h"
#include "editor/RegisteredOperation.h"
#include "editor/SelectionActions.h"

namespace {

// The last action, when it is a key deletion of `type` that may take one more key.
KeyDeletion* ContinuableDeletion(CActionMgr& manager, ACTION_TYPE type) {
  if (!manager.m_MergeNext) return nullptr;
  CAction* last = manager.GetLastUndoAction();
  if (!last || last->m_Type != type) return nullptr;
  auto* deletion = static_cast<KeyDeletion*>(last);
  return deletion->ContinuesAtCaret() ? deletion : nullptr;
}

// Repeated keys continue only a run of single nodes.
unsigned char MergeFlagAfter(CActionMgr& manager) {
  auto* deletion = static_cast<KeyDeletion*>(manager.GetLastUndoAction());
  return deletion && deletion->m_Case == kKeyNodes ? 1 : 0;
}

}  // namespace

unsigned char CEqEdit::EBlockDelete() {
  const unsigned char done = RunRegistered<CAction_BlockDelete>();
  m_ActionMgr.m_MergeNext = 0;
  return done;
}

unsigned char CEqEdit::EDel() {
  if (KeyDeletion* run = ContinuableDeletion(m_ActionMgr, kActionDelete)) {
    ed_hide_caret();
    run->Do();
    ed_show_caret();
    return false;
  }
  const unsigned char done = RunRegistered<CAction_Delete>();
  if (done) m_ActionMgr.m_MergeNext = MergeFlagAfter(m_ActionMgr);
  return done;
}

unsigned char CEqEdit::EBackDelete() {
  if (KeyDeletion* run = ContinuableDeletion(m_ActionMgr, kActionBackDelete)) {
    ed_hide_caret();
    run->Do();
    ed_show_caret();
    return false;
  }
  const unsigned char done = RunRegistered<CAction_BackDelete>();
  if (done) m_ActionMgr.m_MergeNext = MergeFlagAfter(m_ActionMgr);
  return done;
}

unsigned char CEqEdit::ECut() {
  const unsigned char done = RunRegistered<CAction_Cut>();
  m_ActionMgr.m_MergeNext = 0;
  return done;
}

unsigned char CEqEdit::ECopy() {
  CAction_Copy action(this);
  return action.Do();
}

unsigned char CEqEdit::ESelect_All() {
  CAction_Select_All action(this);
  const unsigned char done = action.Do();
  if (done) m_ActionMgr.m_MergeNext = 0;
  return done;
}

unsigned char CEqEdit::EChar(unsigned char c) {
  if (m_ActionMgr.m_MergeNext) {
    CAction* last = m_ActionMgr.GetLastUndoAction();
    if (last && last->m_Type == kActionChar && static_cast<CAction_Char*>(last)->ContinuesAtCaret()) {
      ed_hide_caret();
      static_cast<CAction_Char*>(last)->Do(c);
      ed_show_caret();
      return false;
    }
  }
  const unsigned char done = RunRegistered<CAction_Char>(c);
  if (done) m_ActionMgr.m_MergeNext = 1;
  return done;
}

unsigned char CEqEdit::ESymbol(const PaletteItem& item) { return RunRegistered<CAction_Symbol>(item); }

unsigned char CEqEdit::ETemplate(const PaletteItem& item) { return RunRegistered<CAction_Template>(item); }

unsigned char CEqEdit::EReturn() {
  if (m_ActionMgr.m_MergeNext) {
    CAction* last = m_ActionMgr.GetLastUndoAction();
    if (last && last->m_Type == kActionReturn && static_cast<CAction_Return*>(last)->ContinuesAtCaret()) {
      ed_hide_caret();
      last->Do();
      ed_show_caret();
      return false;
    }
  }
  const unsigned char done = RunRegistered<CAction_Return>();
  if (done) m_ActionMgr.m_MergeNext = 1;
  return done;
}
