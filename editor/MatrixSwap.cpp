// What the three matrix actions share: finding the caret's cell, putting the
// changed matrix in the old one's place, and the swap that is both undo and
// redo.
#include "editor/CEqEdit.h"
#include "editor/KeptNodes.h"
#include "editor/MatrixActions.h"
#include "model/EqTree.h"

// Rows and columns are found by walking sibling links from zero, and an index past the end gives
// null. A subclass's Do locates the caret's cell, hands its new matrix to PutInPlace and ends with
// FinishDo. From then on one node is in the tree and the other in m_Aside, each with its own caret
// and selection, and Exchange trades both for undo and redo alike.
CEq* ed_matrix_column(CEq* matrix, int index) {
  CEq* column = matrix ? matrix->m_Child : nullptr;
  for (int i = 0; column && i < index; ++i) column = column->m_Next;
  return column;
}

CEq* ed_matrix_cell(CEq* column, int row) {
  CEq* cell = column ? column->m_Child : nullptr;
  for (int i = 0; cell && i < row; ++i) cell = cell->m_Next;
  return cell;
}

bool ed_matrix_is_whole(CEq* matrix) {
  if (!matrix || matrix->m_Type != EQ_TEMPLATE || matrix->m_SubType != EQTEMP_matrix) return false;
  const EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  // The counts index the rule records when rows or columns are added or deleted, so they are
  // bounded before anything relies on them.
  if (info->m_Cols < 1 || info->m_Cols > kMatrixLineCount || info->m_Rows < 1 || info->m_Rows > kMatrixLineCount)
    return false;
  int columns = 0;
  for (CEq* column = matrix->m_Child; column; column = column->m_Next, ++columns) {
    if (column->m_Type != EQ_ROWBOX) return false;
    int cells = 0;
    for (CEq* cell = column->m_Child; cell; cell = cell->m_Next) ++cells;
    if (cells != info->m_Rows) return false;
  }
  return columns == info->m_Cols;
}

// After Do or a redo this frees the replaced matrix, after an undo the changed one.
MatrixSwapAction::~MatrixSwapAction() { ed_free_detached(m_Aside); }

bool MatrixSwapAction::FindCaretCell(CEq*& matrix, int& row, int& column) const {
  const CEqEdit& ed = *m_Editor;
  matrix = CEqn::eq_find_template(ed.m_CurBox, EQTEMP_matrix);
  if (!ed_matrix_is_whole(matrix)) return false;
  CEq* cell = ed.m_CurBox;
  // The caret box may lie deeper than the cell, for instance in a line inside it, so the climb
  // stops only at a box whose grandparent is this matrix.
  while (cell && !(cell->m_Parent && cell->m_Parent->m_Type == EQ_ROWBOX && cell->m_Parent->m_Parent == matrix))
    cell = cell->m_Parent;
  if (!cell) return false;
  column = 0;
  // Neither loop tests for null, because the climb has shown that the cell hangs under this
  // matrix. Two columns before it and one cell above give column 2, row 1.
  for (CEq* node = matrix->m_Child; node != cell->m_Parent; node = node->m_Next) ++column;
  row = 0;
  for (CEq* node = cell->m_Parent->m_Child; node != cell; node = node->m_Next) ++row;
  return true;
}

bool MatrixSwapAction::PutInPlace(CEq* matrix, CEq* changed) {
  CEqEdit& ed = *m_Editor;
  m_Aside = changed;  // owned from here on, whatever happens
  m_SavedStartBox = ed.m_BlockBox1;
  m_SavedEndBox = ed.m_BlockBox2;
  m_SavedStartEq = ed.m_BlockNode1;
  m_SavedEndEq = ed.m_BlockNode2;
  m_SavedCurBox = ed.m_CurBox;
  m_SavedCurEq = ed.m_CurNode;
  m_SavedSelected = ed.m_BlockOn;
  // If the swap is refused, m_InTree stays null, so Exchange will do nothing, and the destructor
  // frees the changed matrix.
  if (!ed.ed_swap_node(matrix, changed)) return false;
  m_InTree = changed;
  m_Aside = matrix;
  return true;
}

void MatrixSwapAction::FinishDo(CEq* cell, bool afterFirstNode) {
  CEqEdit& ed = *m_Editor;
  if (cell->m_Type == EQ_MULTIBOX) cell = cell->m_Child;
  CEq* caretNode = afterFirstNode ? cell->m_Child : nullptr;
  CEqn::eq_change_all_flags(ed.m_Root, EQF_NEW, EQF_CALCED | EQF_DRAWN);
  // The old selection ends may point into the matrix now set aside, so they are cleared before
  // layout and refresh.
  ed.m_BlockOn = 0;
  ed.m_BlockBox1 = ed.m_BlockBox2 = ed.m_BlockNode1 = ed.m_BlockNode2 = nullptr;
  ed.m_CurBox = cell;
  ed.m_CurNode = caretNode;
  ed.ed_set_current_index();
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  m_State = kActionDone;
}

unsigned char MatrixSwapAction::Exchange(ActionState after) {
  if (!m_InTree || !m_Aside || !m_Editor) return false;
  CEqEdit& ed = *m_Editor;
  // The present state is held in locals because the m_Saved fields must first be restored, then
  // refilled for the opposite step. A refused swap returns with both untouched.
  CEq* startBox = ed.m_BlockBox1;
  CEq* endBox = ed.m_BlockBox2;
  CEq* startEq = ed.m_BlockNode1;
  CEq* endEq = ed.m_BlockNode2;
  CEq* curBox = ed.m_CurBox;
  CEq* curEq = ed.m_CurNode;
  const std::uint8_t selected = ed.m_BlockOn;
  if (!ed.ed_swap_node(m_InTree, m_Aside)) return false;
  std::swap(m_InTree, m_Aside);
  ed.m_BlockBox1 = m_SavedStartBox;
  ed.m_BlockBox2 = m_SavedEndBox;
  ed.m_BlockNode1 = m_SavedStartEq;
  ed.m_BlockNode2 = m_SavedEndEq;
  if (m_SavedCurBox) ed.m_CurBox = m_SavedCurBox;
  ed.m_CurNode = m_SavedCurEq;
  ed.m_BlockOn = m_SavedSelected;
  m_SavedStartBox = startBox;
  m_SavedEndBox = endBox;
  m_SavedStartEq = startEq;
  m_SavedEndEq = endEq;
  m_SavedCurBox = curBox;
  m_SavedCurEq = curEq;
  m_SavedSelected = selected;
  CEqn::eq_change_all_flags(ed.m_Root, EQF_NEW, EQF_CALCED | EQF_DRAWN);
  ed.ed_set_current_index();
  ed.ed_layout_after_edit();
  ed.ed_refresh_after_change();
  m_State = after;
  return true;
}

unsigned char MatrixSwapAction::UnDo() { return Exchange(kActionUndone); }

unsigned char MatrixSwapAction::ReDo() { return Exchange(kActionDone); }
