// What the property actions share: the kept caret and selection, the common
// ending, and the swap that is both undo and redo.
#include "editor/PropertyActions.h"
#include "editor/RegisteredOperation.h"
#include "platform/core/FrameworkException.h"

void SavedCaret::Save(const CEqEdit& ed) {
  box = ed.m_CurBox;
  node = ed.m_CurNode;
}

void SavedCaret::Restore(CEqEdit& ed) const {
  // A null saved box leaves the current box in place, but the node is overwritten even when null,
  // which means the start of the box.
  if (box) ed.m_CurBox = box;
  ed.m_CurNode = node;
  ed.m_BlockOn = 0;
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_BlockNode1 = ed.m_BlockNode2 = nullptr;
}

void SavedBlock::Save(const CEqEdit& ed) {
  startBox = ed.m_BlockBox1;
  endBox = ed.m_BlockBox2;
  startNode = ed.m_BlockNode1;
  endNode = ed.m_BlockNode2;
  caret.Save(ed);
}

void SavedBlock::Restore(CEqEdit& ed) const {
  // Must come first: restoring the caret nulls the four selection ends set below. It also leaves
  // m_BlockOn at 0, so the ends return without the selection being switched on.
  caret.Restore(ed);
  ed.m_BlockBox1 = startBox;
  ed.m_BlockBox2 = endBox;
  ed.m_BlockNode1 = startNode;
  ed.m_BlockNode2 = endNode;
}

void ed_finish_property_change(CEqEdit& ed) {
  CEqn::eq_change_all_flags(ed.m_Root, EQF_NEW, EQF_CALCED | EQF_DRAWN);
  ed.ed_set_current_index();
  ed.eq_calc_all(ed.m_Root);
  ed.m_Status |= kStatusEdited;
  ed.ed_refresh_after_change();
}

unsigned char SwappedValueAction::UnDo() {
  if (!m_Target) return false;
  // Swap is its own inverse, so a second undo in a row would bring the new value back; strict
  // actions throw instead.
  if (StrictOrder()) vorne::ThrowIfNot(m_State == kActionDone);
  RestoreCaret();
  Swap();
  ed_finish_property_change(*m_Editor);
  m_State = kActionUndone;
  return true;
}

unsigned char SwappedValueAction::ReDo() {
  if (!m_Target) return false;
  if (StrictOrder()) vorne::ThrowIfNot(m_State == kActionUndone);
  RestoreCaret();
  // With old value 1 and new value 2, undo puts 1 in place and keeps 2, and this puts 2 back and
  // keeps 1.
  Swap();
  ed_finish_property_change(*m_Editor);
  m_State = kActionDone;
  return true;
}
