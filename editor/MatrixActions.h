#pragma once
// The actions that change the shape of a matrix around the caret: add a row
// or column, delete one, or replace the whole matrix by one the matrix dialog
// built. Each works on a new matrix node that takes the old one's place; the
// old node stays whole beside the tree, so undo and redo are one swap of the
// two nodes and of the caret and selection.
#include "editor/CAction.h"

#include <cstdint>

class CEq;

// What a matrix command works on.
// clang-format off
enum EQMATRIX_ROW_COL : std::int32_t {
  EQMATRIX_COLUMN = 1,
  EQMATRIX_ROW = 2,
};
// clang-format on

// The shared part of the three matrix actions.
class MatrixSwapAction : public CAction {
 public:
  MatrixSwapAction(CEqEdit* editor, ACTION_TYPE type) : CAction(editor, type, 1) {}
  ~MatrixSwapAction() override;
  unsigned char Do() override { return false; }
  unsigned char UnDo() override;
  unsigned char ReDo() override;
  // The swap of the two matrices keeps the list in step.
  bool KeepsNudgeListInStep() const override { return true; }

  // The editor's selection ends, caret and selection flag that belong to the
  // matrix in m_Aside.
  CEq* m_SavedStartBox = nullptr;
  CEq* m_SavedEndBox = nullptr;
  CEq* m_SavedStartEq = nullptr;
  CEq* m_SavedEndEq = nullptr;
  CEq* m_SavedCurBox = nullptr;
  CEq* m_SavedCurEq = nullptr;
  std::uint8_t m_SavedSelected = 0;
  CEq* m_InTree = nullptr;  // the matrix node now in the tree
  CEq* m_Aside = nullptr;   // the matrix node now out of the tree; owned

 protected:
  // The caret's cell: the innermost matrix around the caret, the cell's row
  // and column. False when the caret is in no cell of a well-formed matrix.
  bool FindCaretCell(CEq*& matrix, int& row, int& column) const;
  // Saves the caret and selection and puts `changed` (built beside the tree,
  // now owned by the action) in the place of `matrix`.
  bool PutInPlace(CEq* matrix, CEq* changed);
  // The common end of every Do: layout, the caret in `cell` (in its first
  // line when it holds lines), at its start or after its first node.
  void FinishDo(CEq* cell, bool afterFirstNode);

 private:
  unsigned char Exchange(ActionState after);
};

class CAction_Matrix_Add : public MatrixSwapAction {
 public:
  explicit CAction_Matrix_Add(CEqEdit* editor) : MatrixSwapAction(editor, kActionMatrixAdd) {}
  using MatrixSwapAction::Do;
  // Inserts a column or row next to the caret's cell: before it when `before` is 1.
  unsigned char Do(EQMATRIX_ROW_COL which, unsigned char before);
};

class CAction_Matrix_Del : public MatrixSwapAction {
 public:
  explicit CAction_Matrix_Del(CEqEdit* editor) : MatrixSwapAction(editor, kActionMatrixDel) {}
  using MatrixSwapAction::Do;
  // Deletes the caret's column or row.
  unsigned char Do(EQMATRIX_ROW_COL which);
};

class CAction_Matrix_Change : public MatrixSwapAction {
 public:
  explicit CAction_Matrix_Change(CEqEdit* editor) : MatrixSwapAction(editor, kActionMatrixChange) {}
  using MatrixSwapAction::Do;
  // Replaces `oldMatrix` in the tree by `newMatrix`, which the action owns from
  // the start; the cells both share take the old matrix's content.
  unsigned char Do(CEq* oldMatrix, CEq* newMatrix);
};

// Matrix shape helpers shared by the actions.
// The column at `index` (a child of the matrix), or null.
CEq* ed_matrix_column(CEq* matrix, int index);
// The cell at `row` of a column, or null.
CEq* ed_matrix_cell(CEq* column, int row);
// True when the matrix has as many columns as it records, each holding as
// many cells as it records rows.
bool ed_matrix_is_whole(CEq* matrix);
