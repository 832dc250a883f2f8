// Adding a row or a column next to the caret's cell. The new cells are empty
// boxes; the rules after the insertion point move with the cells they
// border, and the spans of the crossing rules grow over the new cells.
#include "editor/CEqEdit.h"
#include "editor/KeptNodes.h"
#include "editor/MatrixActions.h"
#include "editor/RegisteredOperation.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "platform/ui/Beep.h"

#include <memory>

namespace {

using NodeHolder = std::unique_ptr<CEq, CEq* (*)(CEq*)>;

// An empty cell sized like the cell it stands beside.
CEq* NewCell(const CEq* neighbour) {
  CEq* cell = eq_create_node(EQBOX_NORMAL);
  if (cell) cell->m_Size = neighbour->m_Size;
  return cell;
}

// Rule records from `at` onward move one place on, leaving `at` empty.
void OpenRecord(EQ_MATRIX_LINE* records, int used, int at) {
  for (int k = used - 1; k >= at; --k) records[k + 1] = records[k];
  records[at] = EQ_MATRIX_LINE{0, 0, nullptr};
}

// The crossing rules grow over (or move past) the new position `at`.
void WidenSpans(EQ_MATRIX_LINE* records, int used, int at) {
  for (int k = 0; k < used; ++k) {
    EQ_MATRIX_LINE& record = records[k];
    if (!record.m_Line) continue;
    if (record.m_From > at) ++record.m_From;
    if (record.m_To >= at) ++record.m_To;
  }
}

bool AddRow(CEq* matrix, int row, bool before) {
  for (CEq* column = matrix->m_Child; column; column = column->m_Next) {
    CEq* beside = ed_matrix_cell(column, row);
    CEq* cell = NewCell(beside);
    if (!cell) return false;
    if (before)
      eq_set_insert_prev(beside, cell);
    else
      eq_set_insert_next(beside, cell);
  }
  EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  OpenRecord(info->m_HLines, info->m_Rows, row);
  WidenSpans(info->m_VLines, info->m_Cols, row);
  ++info->m_Rows;
  return true;
}

bool AddColumn(CEq* matrix, int column, bool before) {
  CEq* beside = ed_matrix_column(matrix, column);
  NodeHolder added(eq_create_node(), eq_dispose_all);
  if (!added) return false;
  EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  added->m_Type = EQ_ROWBOX;
  added->m_Size = beside->m_Size;
  added->GetMultiboxInfo()->m_AlignH = info->m_AlignH;
  added->GetMultiboxInfo()->m_AlignV = info->m_AlignV;
  CEq* last = nullptr;
  for (CEq* neighbour = beside->m_Child; neighbour; neighbour = neighbour->m_Next) {
    CEq* cell = NewCell(neighbour);
    if (!cell) return false;
    if (last)
      eq_set_append(last, cell);
    else
      eq_set_leaf(added.get(), cell);
    last = cell;
  }
  if (before)
    eq_set_insert_prev(beside, added.release());
  else
    eq_set_insert_next(beside, added.release());
  OpenRecord(info->m_VLines, info->m_Cols, column);
  WidenSpans(info->m_HLines, info->m_Rows, column);
  ++info->m_Cols;
  return true;
}

}  // namespace

unsigned char CAction_Matrix_Add::Do(EQMATRIX_ROW_COL which, unsigned char before) {
  CEqEdit& ed = *m_Editor;
  CEq* matrix = nullptr;
  int row = 0;
  int column = 0;
  if ((which != EQMATRIX_ROW && which != EQMATRIX_COLUMN) || !FindCaretCell(matrix, row, column)) return false;
  const EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  // Each direction has one rule record per row or column: a full matrix takes no more.
  if ((which == EQMATRIX_ROW ? info->m_Rows : info->m_Cols) >= kMatrixLineCount) {
    vorne::SysBeep(1);
    return false;
  }
  NodeHolder changed(ed.ed_copy_node(matrix), eq_dispose_all);
  if (!changed) return false;
  const bool added =
      which == EQMATRIX_ROW ? AddRow(changed.get(), row, before == 1) : AddColumn(changed.get(), column, before == 1);
  if (!added) return false;
  ed.eq_reset_all_array(changed.get());
  if (!PutInPlace(matrix, changed.release())) return false;
  if (which == EQMATRIX_ROW && before != 1) ++row;
  if (which == EQMATRIX_COLUMN && before != 1) ++column;
  FinishDo(ed_matrix_cell(ed_matrix_column(m_InTree, column), row), false);
  return true;
}

unsigned char CEqEdit::EMatrix_Add(EQMATRIX_ROW_COL which, unsigned char before) {
  return RunRegistered<CAction_Matrix_Add>(which, before);
}
