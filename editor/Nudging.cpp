// Nudge offsets: nodes moved by hand away from the place layout gives them.
// Offsets are kept within a limit on each axis; the equation keeps a list of
// its nudged nodes, which every change of an offset keeps up to date.
#include "editor/BlockNodes.h"
#include "editor/CEqEdit.h"
#include "platform/core/FrameworkException.h"
#include "platform/ui/Beep.h"

#include <cmath>
#include <cstdlib>

namespace {

// Largest offset on either axis: 100 points in layout units of 1/32 point.
constexpr long kNudgeLimit = 3200;
// The view rate at which one layout unit of 1/32 point is one hundredth of
// a screen pixel; a step is one pixel at the current rate.
constexpr double kUnitsPerPixelRate = 3200.0;

const HPoint kNotNudged{};

void ClearDrawnUp(CEq* node) {
  for (; node; node = node->m_Parent) node->m_Flags &= ~EQF_DRAWN;
}

void UpdateList(CEqn& eqn, CEq* node, HPoint before) {
  const bool was = before != kNotNudged;
  const bool is = node->m_Nudge != kNotNudged;
  if (was && !is) eqn.m_NudgeList.Delete(node);
  if (!was && is) eqn.m_NudgeList.Add(node);
}

// The offset of every node below `node` is (0, 0).
bool Unnudged(CEqEdit& ed, CEq* node) {
  for (CEq* child = node->m_Child; child; child = child->m_Next)
    if (!ed.ed_equal_nudge_offset(child, kNotNudged)) return false;
  return true;
}

}  // namespace

std::int16_t CEqEdit::ed_nudge_step() const {
  const double rate = m_ViewRate > 0 ? m_ViewRate : 100;
  return static_cast<std::int16_t>(std::lround(kUnitsPerPixelRate / rate));
}

void CEqEdit::ed_nudge_offset_move(CEq* node, long dx, long dy) {
  if (!node) return;
  if (std::labs(node->m_Nudge.x + dx) > kNudgeLimit) {
    vorne::SysBeep(1);
    dx = 0;
  }
  if (std::labs(node->m_Nudge.y + dy) > kNudgeLimit) {
    vorne::SysBeep(1);
    dy = 0;
  }
  if (dx == 0 && dy == 0) return;
  const HPoint before = node->m_Nudge;
  node->m_Nudge.x += static_cast<std::int32_t>(dx);
  node->m_Nudge.y += static_cast<std::int32_t>(dy);
  node->m_Flags &= ~EQF_DRAWN;
  UpdateList(*this, node, before);
}

void CEqEdit::ed_nudge_move(CEq* node, long x, long y) {
  if (!node) return;
  if (std::labs(x) > kNudgeLimit) {
    vorne::SysBeep(1);
    x = x < 0 ? -kNudgeLimit : kNudgeLimit;
  }
  if (std::labs(y) > kNudgeLimit) {
    vorne::SysBeep(1);
    y = y < 0 ? -kNudgeLimit : kNudgeLimit;
  }
  const HPoint before = node->m_Nudge;
  node->m_Nudge = HPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
  node->m_Flags &= ~EQF_DRAWN;
  UpdateList(*this, node, before);
}

namespace {

// Moves every node of the selection and clears the drawn flag where the
// layout must place them anew.
template <typename Move>
void MoveBlock(CEqEdit& ed, Move move) {
  if (!ed.m_BlockBox1 || !ed.m_BlockBox2) return;
  if (ed.m_BlockOn && ed.ed_template_child_selected()) {
    move(ed.m_CurNode);
    return;
  }
  ed_for_each_block_node(ed, move);
  if (ed.m_BlockBox1->m_Type == EQ_MULTIBOX) {
    ClearDrawnUp(ed.m_BlockBox1->m_Parent);
  } else {
    ClearDrawnUp(ed.m_BlockBox1);
    ed.m_BlockBox2->m_Flags &= ~EQF_DRAWN;
  }
}

}  // namespace

void CEqEdit::ed_nudge_block_offset_move(long dx, long dy) {
  MoveBlock(*this, [&](CEq* node) { ed_nudge_offset_move(node, dx, dy); });
}

void CEqEdit::ed_nudge_block_move(long x, long y) {
  MoveBlock(*this, [&](CEq* node) { ed_nudge_move(node, x, y); });
}

namespace {

void Step(CEqEdit& ed, int sx, int sy) {
  if (!ed.m_BlockOn) return;
  const long step = ed.ed_nudge_step();
  if (ed.ed_template_child_selected())
    ed.ed_nudge_offset_move(ed.m_CurNode, sx * step, sy * step);
  else
    ed.ed_nudge_block_offset_move(sx * step, sy * step);
  ed.m_Status |= kStatusEdited;
}

}  // namespace

void CEqEdit::ed_nudge_up() { Step(*this, 0, -1); }
void CEqEdit::ed_nudge_down() { Step(*this, 0, 1); }
void CEqEdit::ed_nudge_left() { Step(*this, -1, 0); }
void CEqEdit::ed_nudge_right() { Step(*this, 1, 0); }

bool CEqEdit::ed_equal_nudge_offset(CEq* node, HPoint p) {
  if (!node || node->m_Nudge != p) return false;
  for (CEq* child = node->m_Child; child; child = child->m_Next)
    if (!ed_equal_nudge_offset(child, p)) return false;
  return true;
}

bool CEqEdit::ed_get_block_nudge_offset(HPoint& out) {
  if (!m_BlockOn) {
    if (!m_CurNode) return false;
    out = m_CurNode->m_Nudge;
    return true;
  }
  if (ed_template_child_selected()) {
    out = m_CurNode->m_Nudge;
    return true;
  }
  if (!m_BlockBox1 || !m_BlockBox2) return false;
  // A wholly selected box or multibox answers with its own offset when
  // nothing inside it is nudged; otherwise every visited node must share the
  // first one's offset, with nothing nudged below them.
  bool have = false;
  bool same = true;
  HPoint reference{};
  ed_for_each_block_node(*this, [&](CEq* node) {
    if (!same) return;
    if (!have) {
      reference = node->m_Nudge;
      have = true;
    }
    same = node->m_Nudge == reference && Unnudged(*this, node);
  });
  if (!have || !same) return false;
  out = reference;
  return true;
}

namespace {

void RegisterOne(CEqn& eqn, CEq* node, unsigned char add) {
  if (!node || node->m_Nudge == kNotNudged) return;
  if (add)
    eqn.m_NudgeList.Add(node);
  else
    eqn.m_NudgeList.Delete(node);
}

// A node, its accents or matrix rules, and everything below it.
void RegisterTree(CEqn& eqn, CEq* node, unsigned char add) {
  RegisterOne(eqn, node, add);
  if (node->m_Type == EQ_CHAR)
    for (CEq* accent = node->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent)
      RegisterOne(eqn, accent, add);
  if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
    EQ_MATRIX_INFO* info = node->GetMatrixInfo();
    // The separators: one fewer than the rows and than the columns.
    for (int i = 0; i + 1 < info->m_Rows && i < kMatrixLineCount; ++i) RegisterOne(eqn, info->m_HLines[i].m_Line, add);
    for (int i = 0; i + 1 < info->m_Cols && i < kMatrixLineCount; ++i) RegisterOne(eqn, info->m_VLines[i].m_Line, add);
  }
  for (CEq* child = node->m_Child; child; child = child->m_Next) RegisterTree(eqn, child, add);
}

}  // namespace

void CEqEdit::ed_adjust_register_nudge(CEq* subtree, unsigned char add) {
  if (subtree) RegisterTree(*this, subtree, add);
}

void CEqEdit::ed_adjust_register_nudge_run(CEq* first, CEq* last, unsigned char add) {
  for (CEq* node = first; node; node = node->m_Next) {
    RegisterTree(*this, node, add);
    if (node == last) break;
  }
}
