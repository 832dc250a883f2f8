#include "editor/NudgeActions.h"

#include "editor/BlockNodes.h"
#include "editor/CEqEdit.h"
#include "editor/RegisteredOperation.h"

namespace {

// The nodes the editor's nudge operations move.
std::vector<CEq*> NudgedNodes(CEqEdit& ed) {
  std::vector<CEq*> nodes;
  if (ed.ed_template_child_selected())
    nodes.push_back(ed.m_CurNode);
  else
    ed_for_each_block_node(ed, [&](CEq* node) { nodes.push_back(node); });
  return nodes;
}

void RelayoutNudged(CEqEdit& ed) {
  CEqn::eq_change_all_flags(ed.m_Root, EQF_NEW, EQF_CALCED | EQF_DRAWN);
  ed.eq_calc_all(ed.m_Root);
  ed.m_Status |= kStatusEdited;
  ed.ed_refresh_after_change();
}

}  // namespace

unsigned char NudgeAction::Do() { return Run(); }

unsigned char NudgeAction::Run() {
  CEqEdit& ed = *m_Editor;
  if (!ed.m_BlockOn) return false;
  m_SelStartBox = ed.m_BlockBox1;
  m_SelEndBox = ed.m_BlockBox2;
  m_SelStartEq = ed.m_BlockNode1;
  m_SelEndEq = ed.m_BlockNode2;
  m_CurBox = ed.m_CurBox;
  m_CurEq = ed.m_CurNode;
  m_AnchorBox = ed.m_AnchorBox;
  m_AnchorEq = ed.m_AnchorNode;
  const std::vector<CEq*> nodes = NudgedNodes(ed);
  std::vector<HPoint> before;
  for (CEq* node : nodes) before.push_back(node->m_Nudge);
  Move();
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i]->m_Nudge != before[i]) m_Moved.push_back({nodes[i], before[i], nodes[i]->m_Nudge});
  // A step refused at the limit on every node makes no undo step.
  if (m_Moved.empty()) return false;
  RelayoutNudged(ed);
  m_State = kActionDone;
  return true;
}

unsigned char NudgeAction::PutBack(bool after, ActionState state) {
  if (m_Moved.empty()) return false;
  CEqEdit& ed = *m_Editor;
  ed.m_BlockBox1 = m_SelStartBox;
  ed.m_BlockBox2 = m_SelEndBox;
  ed.m_BlockNode1 = m_SelStartEq;
  ed.m_BlockNode2 = m_SelEndEq;
  if (m_CurBox) ed.m_CurBox = m_CurBox;
  ed.m_CurNode = m_CurEq;
  ed.m_AnchorBox = m_AnchorBox;
  ed.m_AnchorNode = m_AnchorEq;
  ed.m_BlockOn = 1;
  for (const Moved& moved : m_Moved) {
    const HPoint offset = after ? moved.after : moved.before;
    ed.ed_nudge_move(moved.node, offset.x, offset.y);
  }
  RelayoutNudged(ed);
  m_State = state;
  return true;
}

unsigned char NudgeAction::UnDo() { return PutBack(false, kActionUndone); }

unsigned char NudgeAction::ReDo() { return PutBack(true, kActionDone); }

void CAction_Nudge_Left::Move() {
  m_DistanceX = static_cast<std::int16_t>(-m_Editor->ed_nudge_step());
  m_Editor->ed_nudge_left();
}

void CAction_Nudge_Right::Move() {
  m_DistanceX = m_Editor->ed_nudge_step();
  m_Editor->ed_nudge_right();
}

void CAction_Nudge_Up::Move() {
  m_DistanceY = static_cast<std::int16_t>(-m_Editor->ed_nudge_step());
  m_Editor->ed_nudge_up();
}

void CAction_Nudge_Down::Move() {
  m_DistanceY = m_Editor->ed_nudge_step();
  m_Editor->ed_nudge_down();
}

unsigned char CAction_Nudge_Set::Do(long x, long y) {
  m_X = x;
  m_Y = y;
  return Run();
}

void CAction_Nudge_Set::Move() {
  CEqEdit& ed = *m_Editor;
  HPoint common{};
  const bool shared = ed.ed_get_block_nudge_offset(common);
  m_DistanceX = static_cast<std::int16_t>(shared ? m_X - common.x : m_X);
  m_DistanceY = static_cast<std::int16_t>(shared ? m_Y - common.y : m_Y);
  ed.ed_nudge_block_move(m_X, m_Y);
  ed.m_Status |= kStatusModified | kStatusRecoveryDirty;
  ed.eq_register_all_nudge(ed.m_Root);
}

unsigned char CEqEdit::ENudge_Left() { return RunRegistered<CAction_Nudge_Left>(); }
unsigned char CEqEdit::ENudge_Right() { return RunRegistered<CAction_Nudge_Right>(); }
unsigned char CEqEdit::ENudge_Up() { return RunRegistered<CAction_Nudge_Up>(); }
unsigned char CEqEdit::ENudge_Down() { return RunRegistered<CAction_Nudge_Down>(); }
unsigned char CEqEdit::ENudge_Set(long x, long y) { return RunRegistered<CAction_Nudge_Set>(x, y); }
