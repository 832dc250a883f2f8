// Deleting the caret's row or column. The rule bordering the removed cells
// goes with them; crossing rules shrink, and a rule left spanning nothing is
// removed.
#include "editor/CEqEdit.h"
#include "editor/KeptNodes.h"
#include "editor/MatrixActions.h"
#include "editor/RegisteredOperation.h"
#include "model/EqTree.h"
#include "platform/ui/Beep.h"

#include <algorithm>
#include <memory>

namespace {

void EmptyRecord(EQ_MATRIX_LINE& record) {
  eq_dispose_all(record.m_Line);
  record = EQ_MATRIX_LINE{0, 0, nullptr};
}

// Record `at` is dropped and the later ones move up one place.
void DropRecord(EQ_MATRIX_LINE* records, int used, int at) {
  eq_dispose_all(records[at].m_Line);
  for (int k = at; k + 1 < used; ++k) records[k] = records[k + 1];
  records[used - 1] = EQ_MATRIX_LINE{0, 0, nullptr};
}

// The crossing rules lose the removed position `at`; `remaining` positions are left.
void NarrowSpans(EQ_MATRIX_LINE* records, int used, int at, int remaining) {
  for (int k = 0; k < used; ++k) {
    EQ_MATRIX_LINE& record = records[k];
    if (record.m_From >= remaining) EmptyRecord(record);
    if (record.m_From > at) {
      --record.m_From;
      --record.m_To;
    } else if (record.m_To >= at) {
      --record.m_To;
    }
    if (record.m_From > record.m_To) EmptyRecord(record);
  }
}

void DeleteRow(CEq* matrix, int row) {
  for (CEq* column = matrix->m_Child; column; column = column->m_Next) eq_delete_all(ed_matrix_cell(column, row));
  EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  DropRecord(info->m_HLines, info->m_Rows, row);
  --info->m_Rows;
  NarrowSpans(info->m_VLines, info->m_Cols, row, info->m_Rows);
}

void DeleteColumn(CEq* matrix, int column) {
  eq_delete_all(ed_matrix_column(matrix, column));
  EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  DropRecord(info->m_VLines, info->m_Cols, column);
  --info->m_Cols;
  NarrowSpans(info->m_HLines, info->m_Rows, column, info->m_Cols);
}

}  // namespace

unsigned char CAction_Matrix_Del::Do(EQMATRIX_ROW_COL which) {
  CEqEdit& ed = *m_Editor;
  CEq* matrix = nullptr;
  int row = 0;
  int column = 0;
  if ((which != EQMATRIX_ROW && which != EQMATRIX_COLUMN) || !FindCaretCell(matrix, row, column)) return false;
  const EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  // A matrix never keeps zero rows or columns: its last one stays.
  if ((which == EQMATRIX_ROW ? info->m_Rows : info->m_Cols) <= 1) {
    vorne::SysBeep(1);
    return false;
  }
  std::unique_ptr<CEq, CEq* (*)(CEq*)> changed(ed.ed_copy_node(matrix), eq_dispose_all);
  if (!changed) return false;
  if (which == EQMATRIX_ROW)
    DeleteRow(changed.get(), row);
  else
    DeleteColumn(changed.get(), column);
  ed.eq_reset_all_array(changed.get());
  if (!PutInPlace(matrix, changed.release())) return false;
  const EQ_MATRIX_INFO* now = m_InTree->GetMatrixInfo();
  CEq* cell = ed_matrix_cell(ed_matrix_column(m_InTree, std::min<int>(column, now->m_Cols - 1)),
                             std::min<int>(row, now->m_Rows - 1));
  FinishDo(cell, true);
  return true;
}

unsigned char CEqEdit::EMatrix_Del(EQMATRIX_ROW_COL which) { return RunRegistered<CAction_Matrix_Del>(which); }
