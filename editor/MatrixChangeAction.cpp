// Replacing a matrix by the one the matrix dialog built: the cells the two
// share take copies of the old content, the others keep what the dialog put
// in them.
#include "editor/CEqEdit.h"
#include "editor/KeptNodes.h"
#include "editor/MatrixActions.h"
#include "editor/RegisteredOperation.h"
#include "model/EqTree.h"

#include <algorithm>

namespace {

bool InTreeOf(const CEqEdit& ed, CEq* node) {
  while (node && node->m_Parent) node = node->m_Parent;
  return node && node == ed.m_Root;
}

// The old matrix's content goes into the cells both matrices have.
bool CopySharedCells(CEqEdit& ed, CEq* from, CEq* to) {
  const int rows = std::min(from->GetMatrixInfo()->m_Rows, to->GetMatrixInfo()->m_Rows);
  const int columns = std::min(from->GetMatrixInfo()->m_Cols, to->GetMatrixInfo()->m_Cols);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      CEq* target = ed_matrix_cell(ed_matrix_column(to, c), r);
      CEq* copy = ed.ed_copy_node(ed_matrix_cell(ed_matrix_column(from, c), r));
      if (!target || !copy) {
        eq_dispose_all(copy);
        return false;
      }
      ed_take_place(ed, target, copy);
      ed_free_detached(target);
    }
  }
  return true;
}

}  // namespace

unsigned char CAction_Matrix_Change::Do(CEq* oldMatrix, CEq* newMatrix) {
  CEqEdit& ed = *m_Editor;
  // A node of the equation itself is never taken over.
  if (!newMatrix || newMatrix->m_Parent || InTreeOf(ed, newMatrix)) return false;
  m_Aside = newMatrix;  // the action owns the dialog's matrix from here on
  if (!InTreeOf(ed, oldMatrix) || !ed_matrix_is_whole(oldMatrix) || !ed_matrix_is_whole(newMatrix)) return false;
  if (!CopySharedCells(ed, oldMatrix, newMatrix)) return false;
  ed.eq_reset_all_array(newMatrix);
  if (!PutInPlace(oldMatrix, newMatrix)) return false;
  FinishDo(ed_matrix_cell(newMatrix->m_Child, 0), true);
  return true;
}

unsigned char CEqEdit::EMatrix_Change(CEq* oldMatrix, CEq* newMatrix) {
  if (!oldMatrix || !newMatrix) return false;
  return RunRegistered<CAction_Matrix_Change>(oldMatrix, newMatrix);
}
