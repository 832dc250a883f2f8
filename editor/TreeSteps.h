#pragma once
// Small steps over the equation tree shared by caret movement, Tab stops and
// hit testing: kinds, last children, matrix cells, and the caret positions
// at a box's ends and around a template.
#include "editor/CEqEdit.h"
#include "platform/core/FrameworkException.h"

namespace tree_steps {

inline bool IsBox(const CEq* node) { return node && node->m_Type == EQ_BOX; }
inline bool IsTemplate(const CEq* node) { return node && node->m_Type == EQ_TEMPLATE; }
inline bool IsLineHolder(const CEq* node) { return node && (node->m_Type == EQ_MULTIBOX || node->m_Type == EQ_ROWBOX); }
inline bool IsMatrix(const CEq* node) {
  return node && node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix;
}

inline CEq* LastChild(const CEq* node) {
  CEq* last = node ? node->m_Child : nullptr;
  while (last && last->m_Next) last = last->m_Next;
  return last;
}

// The cell of `column` in the row of `cell` (a cell of another column), or null.
inline CEq* CellAtRowOf(const CEq* column, const CEq* cell) {
  CEq* found = column ? column->m_Child : nullptr;
  for (const CEq* above = cell->m_Prev; above && found; above = above->m_Prev) found = found->m_Next;
  return found;
}

inline void StartOf(CEqEdit& ed, CEq* box) {
  ed.m_CurBox = box;
  ed.m_CurNode = nullptr;
}
inline void EndOf(CEqEdit& ed, CEq* box) {
  ed.m_CurBox = box;
  ed.m_CurNode = LastChild(box);
}
// The caret box changes only when the template stands in one.
inline void Before(CEqEdit& ed, CEq* templ) {
  if (templ->m_Parent) ed.m_CurBox = templ->m_Parent;
  ed.m_CurNode = templ->m_Prev;
}
inline void After(CEqEdit& ed, CEq* templ) {
  if (templ->m_Parent) ed.m_CurBox = templ->m_Parent;
  ed.m_CurNode = templ;
}

// Moves meant for caret mode refuse a selection that is not being extended.
inline void GuardCaretMode(const CEqEdit& ed) {
  if (ed.m_BlockOn && !ed.m_Extending) vorne::ThrowFramework(vorne::kErrAssertion);
}

}  // namespace tree_steps
