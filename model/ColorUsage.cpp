/*
 * Finds a colour number in a subtree by mutual recursion: the walk along a row asks about each
 * node, and a node checks its own colours first, then hands its child list back to the walk. The
 * first hit ends the search. Accents and matrix lines are reached through the node's own info
 * records, so they get helpers of their own beside the child walk.
 */
#include "model/ColorUsage.h"

#include "foundation/QxfFormatNumbers.h"
#include "model/CEq.h"
#include "model/EqTypes.h"

namespace {

bool Is(std::int32_t colour, unsigned uid) { return static_cast<unsigned>(colour) == uid; }

// The frame of an enclosing-box template is its second child.
CEq* FrameOf(CEq* enclosingBox) { return enclosingBox->m_Child ? enclosingBox->m_Child->m_Next : nullptr; }

bool MatrixLinesUse(unsigned uid, CEq* matrix) {
  EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  for (int i = 0; i < kMatrixLineCount; ++i)
    for (CEq* line : {info->m_HLines[i].m_Line, info->m_VLines[i].m_Line})
      if (line && Is(line->m_Color, uid)) return true;
  return false;
}

bool AccentsUse(unsigned uid, CEq* character) {
  for (CEq* accent = character->GetAccentInfo()->m_AllAccents; accent; accent = accent->m_NextAccent)
    if (IsColorUsedInNode(uid, accent)) return true;
  return false;
}

// The node's own colours, without its descendants.
bool OwnColoursUse(unsigned uid, CEq* node) {
  switch (node->m_Type) {
    case EQ_BOX: return Is(node->m_BackColor, uid);
    case EQ_MULTIBOX: return false;
    default: break;
  }
  if (Is(node->m_Color, uid)) return true;
  if (node->m_Type == EQ_CHAR) return AccentsUse(uid, node);
  // Only the frame's back colour needs asking for here: its line colour is found when the walk
  // reaches the frame as a child, but a shape's back colour is not looked at there.
  if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_temp_box) {
    CEq* frame = FrameOf(node);
    return frame && Is(frame->m_BackColor, uid);
  }
  if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) return MatrixLinesUse(uid, node);
  return false;
}

}  // namespace

bool IsColorUsedInNode(unsigned uid, CEq* node) {
  if (!node) return false;
  if (OwnColoursUse(uid, node)) return true;
  return IsColorUsedInEq(uid, node->m_Child);
}

bool IsColorUsedInEq(unsigned uid, CEq* node, const CEq* stop) {
  for (CEq* n = node; n; n = n->m_Next) {
    if (IsColorUsedInNode(uid, n)) return true;
    if (n == stop) break;
  }
  return false;
}
