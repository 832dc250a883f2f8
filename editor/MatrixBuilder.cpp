// The matrix builder: columns of cells, each column and cell stamped with the
// current attributes, the caret and a kept selection entering the top-left
// cell. The matrix node itself takes only the current colour.
#include "editor/CEqEdit.h"
#include "model/EqBuild.h"
#include "model/EqTree.h"

#include <memory>

unsigned char CEqEdit::ed_make_temp_matrix(do_info_t* info, int columns, int rows, EQALIGN_H alignH, EQALIGN_V alignV) {
  if (!info) return 0;
  info->ref = nullptr;
  info->node = nullptr;
  // A matrix has at least one row and one column; the model refuses more than
  // its rule tables hold.
  if (columns < 1 || rows < 1) return 0;
  CEq* matrix = eq_make_matrix(columns, rows, alignH, alignV);
  if (!matrix) return 0;
  std::unique_ptr<CEq, CEq* (*)(CEq*)> owned(matrix, eq_dispose_all);
  eq_reset_all_array(matrix);

  matrix->m_Color = CEqn::m_CurColor;
  for (CEq* column = matrix->m_Child; column; column = column->m_Next) {
    ed_stamp(column, m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);
    for (CEq* cell = column->m_Child; cell; cell = cell->m_Next)
      ed_stamp(cell, m_CurSize, true, EQF_OWN_ATTRIBUTES_COLOR);
  }
  CEq* topLeft = matrix->m_Child->m_Child;
  return ed_place_template(info, owned.release(), topLeft);
}
