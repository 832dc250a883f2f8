#include <algorithm>
#include <vector>

#include "export/tex/TexTreeBuild.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"

namespace vorne::tex {
namespace {

// Rows and columns the reader accepts in one matrix.
constexpr size_t kMaxMatrixRows = 31;
constexpr size_t kMaxMatrixColumns = 31;

using Cells = std::vector<CEq*>;  // first node of each cell's own list, or null for an empty cell

size_t CountCells(const CEq* row) {
  size_t cells = 1;
  for (const CEq* n = row->m_Child; n; n = n->m_Next) cells += n->m_Type == EQ_ALIGN ? 1 : 0;
  return cells;
}

// Cuts a row's children into cells at its alignment marks; the marks are freed.
Cells SplitRow(CEq* row) {
  Cells cells(1, nullptr);
  CEq* last = nullptr;
  for (CEq* n = row->m_Child; n;) {
    CEq* next = n->m_Next;
    n->m_Prev = n->m_Next = nullptr;
    if (n->m_Type == EQ_ALIGN) {
      eq_dispose_all(n);
      cells.push_back(nullptr);
      last = nullptr;
    } else if (!last) {
      cells.back() = n;
      last = n;
    } else {
      last->m_Next = n;
      n->m_Prev = last;
      last = n;
    }
    n = next;
  }
  row->m_Child = nullptr;
  return cells;
}

}  // namespace

void yy_noalign(CEq* node) {
  if (!node || node->m_Type != EQ_MULTIBOX) return;
  for (CEq* row = node->m_Child; row; row = row->m_Next) {
    for (CEq* n = row->m_Child; n;) {
      CEq* next = n->m_Next;
      if (n->m_Type == EQ_ALIGN) eq_delete(n);  // a mark has no children to hand back
      n = next;
    }
  }
}

CEq* yy_make_matrix(CEq* node) {
  if (!node) return nullptr;
  int16_t alignH = 1, alignV = 0;  // centred on the baseline unless the rows say otherwise
  std::vector<CEq*> rows;
  if (node->m_Type == EQ_MULTIBOX) {
    if (node->m_Flags & EQF_TEX1) {
      alignH = static_cast<int16_t>(node->GetMultiboxInfo()->m_AlignH);
      alignV = static_cast<int16_t>(node->GetMultiboxInfo()->m_AlignV);
    }
    for (CEq* row = node->m_Child; row; row = row->m_Next) rows.push_back(row);
  } else if (node->m_Type == EQ_BOX) {
    if (CountCells(node) < 2) return nullptr;  // a single row without "&" is no matrix
    rows.push_back(node);
  } else {
    return nullptr;
  }
  size_t columns = 0;
  for (CEq* row : rows) columns = std::max(columns, CountCells(row));
  if (rows.size() > kMaxMatrixRows || columns > kMaxMatrixColumns || rows.empty()) return nullptr;

  std::vector<Cells> table;
  for (CEq* row : rows) table.push_back(SplitRow(row));

  CEq* matrix = eq_create_node_template(EQTEMP_matrix);
  CEq* lastColumn = nullptr;
  // Each column is a row box of the matrix, its cells boxes from the top row down.
  for (size_t c = 0; c < columns; ++c) {
    CEq* column = eq_create_node_normal();
    column->m_Type = EQ_ROWBOX;
    column->GetMultiboxInfo()->m_AlignH = EQALIGN_H(alignH);
    column->GetMultiboxInfo()->m_AlignV = EQALIGN_V(alignV);
    CEq* lastCell = nullptr;
    for (Cells& cells : table) {
      CEq* cell = eq_create_node_box(EQBOX_NORMAL);
      if (c < cells.size() && cells[c]) {
        eq_set_leaf(cell, cells[c]);
        cells[c] = nullptr;
      }
      if (lastCell)
        eq_set_append(lastCell, cell);
      else
        eq_set_leaf(column, cell);
      lastCell = cell;
    }
    if (lastColumn)
      eq_set_append(lastColumn, column);
    else
      eq_set_leaf(matrix, column);
    lastColumn = column;
  }
  // The rows gave up their cells; a box source is replaced by the template.
  if (node->m_Type == EQ_MULTIBOX) {
    node->m_Child = nullptr;
    for (CEq* row : rows) {
      row->m_Prev = row->m_Next = nullptr;
      eq_dispose_all(row);
    }
  }
  // The template takes the source's place among its siblings.
  matrix->m_Prev = node->m_Prev;
  matrix->m_Next = node->m_Next;
  matrix->m_Parent = node->m_Parent;
  if (node->m_Prev) node->m_Prev->m_Next = matrix;
  if (node->m_Next) node->m_Next->m_Prev = matrix;
  if (node->m_Parent && node->m_Parent->m_Child == node) node->m_Parent->m_Child = matrix;
  node->m_Prev = node->m_Next = node->m_Parent = nullptr;
  eq_dispose_all(node);
  EQ_MATRIX_INFO* info = matrix->GetMatrixInfo();
  info->m_Rows = static_cast<int16_t>(rows.size());
  info->m_Cols = static_cast<int16_t>(columns);
  info->m_AlignV = EQALIGN_V(alignV);
  info->m_AlignH = EQALIGN_H(alignH);
  return matrix;
}

}  // namespace vorne::tex
