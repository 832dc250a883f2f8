// The palette items that work on the node before the caret: accents put on
// a character or around a template, the removal of a character's accents, and
// the marks struck through a character.
#include "foundation/TextIds.h"
#include "editor/PaletteHandlers.h"
#include "foundation/UtilAlerts.h"
#include "platform/ui/Beep.h"

#include <cstdlib>
#include <utility>

namespace {

bool Beep() {
  vorne::SysBeep(1);
  return false;
}

bool IsAccentKind(const CEq* node) {
  return node->m_SubType == EQTEMP_left_accent || node->m_SubType == EQTEMP_upper_accent ||
         node->m_SubType == EQTEMP_right_accent;
}

}  // namespace

bool ed_reduce_to_one_node(CEqEdit& ed, SelectionRefusal refusal) {
  if (!ed.m_BlockOn) return true;
  if (ed.m_BlockBox1 != ed.m_BlockBox2 || !ed.m_BlockBox1 || !ed.m_BlockBox1->m_Child) return Beep();
  if (std::abs(ed.m_BlockNode2Index - ed.m_BlockNode1Index) != 1) {
    if (refusal == SelectionRefusal::Beep) return Beep();
    NoteAlertToUser(texts::kMessageList, texts::kAlertNotOneNode);
    return false;
  }
  // The selection ends are put in order, so that the selected node is the
  // later end whichever way it was selected; the caret stands after it.
  if (ed.m_BlockNode1Index > ed.m_BlockNode2Index) {
    std::swap(ed.m_BlockNode1, ed.m_BlockNode2);
    ed.ed_set_current_index();
  }
  ed.m_CurBox = ed.m_BlockBox2;
  ed.m_CurNode = ed.m_BlockNode2;
  ed.ed_set_current_index();
  return true;
}

bool ed_run_accent_item(CEqEdit& ed, do_info_t* info, AccentPlace place, ACCENT accent, bool quietOnOther) {
  if (!ed_reduce_to_one_node(ed, SelectionRefusal::NoteAlert)) return false;
  CEq* node = ed.m_CurNode;
  if (!node) {
    NoteAlertToUser(texts::kMessageList, texts::kAlertNoNodeBeforeCaret);
    return false;
  }
  if (node->m_Type == EQ_TEMPLATE) {
    switch (place) {
      case AccentPlace::Upper: return ed.ed_make_temp_upper_accent(info, accent);
      case AccentPlace::Right: return ed.ed_make_temp_right_accent(info, accent);
      case AccentPlace::Left: return ed.ed_make_temp_left_accent(info, accent);
    }
  }
  if (node->m_Type == EQ_CHAR) {
    switch (place) {
      case AccentPlace::Upper: return ed.ed_make_upper_accent(info, node, accent);
      case AccentPlace::Right: return ed.ed_make_right_accent(info, node, accent);
      case AccentPlace::Left: return ed.ed_make_left_accent(info, node, accent);
    }
  }
  return quietOnOther ? false : Beep();
}

bool Do_Accent_1(CEqEdit* editor, do_info_t* info) {
  CEqEdit& ed = *editor;
  if (ed.m_BlockOn && ed.m_CurNode && ed.m_CurNode->m_Type == EQ_TEMPLATE) return Beep();
  if (!ed_reduce_to_one_node(ed, SelectionRefusal::NoteAlert)) return false;
  CEq* node = ed.m_CurNode;
  if (!node) {
    NoteAlertToUser(texts::kMessageList, texts::kAlertNoNodeBeforeCaret);
    return false;
  }
  if (node->m_Type == EQ_TEMPLATE) {
    if (!IsAccentKind(node)) return Beep();
    // The deletion is an undoable operation of its own; this click records nothing.
    ed.EBackDelete();
    return false;
  }
  if (node->m_Type != EQ_CHAR) return Beep();
  const EQ_ACCENT_INFO* accents = node->GetAccentInfo();
  if (!accents->m_AllAccents) return false;
  // The accents leave the character as they are; the action keeps them.
  info->kind = kInsertAccentRemoval;
  info->base = node;
  info->saved_accents = ed_detach_accents(node);
  ed.set_recalc_flag(node);
  return true;
}

bool ed_run_through_item(CEqEdit& ed, do_info_t* info, ACCENT accent) {
  if (!ed_reduce_to_one_node(ed, SelectionRefusal::Beep)) return false;
  CEq* node = ed.m_CurNode;
  if (!node || node->m_Type != EQ_CHAR) return Beep();
  return ed.ed_make_through(info, node, accent);
}
