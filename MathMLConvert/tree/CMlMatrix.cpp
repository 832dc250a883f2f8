#include "MathMLConvert/tree/CMlMatrix.h"

#include <algorithm>

#include "MathMLConvert/tree/CMlAlign.h"

CMlMatrix::CMlMatrix(int rows, int columns, int firstMatrixParameter, int secondMatrixParameter)
    : m_iRows(std::max(rows, 0)),
      m_iColumns(std::max(columns, 0)),
      m_iFirstMatrixParameter(firstMatrixParameter),
      m_iSecondMatrixParameter(secondMatrixParameter) {
  const std::size_t count = std::size_t(m_iRows) * std::size_t(m_iColumns);
  m_cells.reserve(count);
  st_matrixproperty initial;
  initial.firstCellValue = secondMatrixParameter;
  initial.secondCellValue = firstMatrixParameter;
  m_properties.assign(count, initial);
  for (std::size_t i = 0; i < count; ++i) {
    auto* cell = AddNewBox();
    m_cells.push_back(cell);
  }
}

CMlBox* CMlMatrix::GetElementBox(int row, int column) const {
  return IsInside(row, column) ? m_cells[CellIndex(row, column)] : nullptr;
}

void CMlMatrix::SetProperty(int row, int column, int firstCellValue, int secondCellValue, bool horizontalLine,
                            bool verticalLine) {
  if (!IsInside(row, column)) return;
  m_properties[CellIndex(row, column)] = {firstCellValue, secondCellValue, horizontalLine, verticalLine};
}

const st_matrixproperty* CMlMatrix::GetProperty(int row, int column) const {
  return IsInside(row, column) ? &m_properties[CellIndex(row, column)] : nullptr;
}

bool CMlMatrix::RightCellsEndAtMarks() const {
  bool left = false, right = false;
  for (const st_matrixproperty& cell : m_properties) {
    left = left || cell.firstCellValue == kAlignLeft;
    right = right || cell.firstCellValue == kAlignRight;
  }
  return left && right;
}

int CMlMatrix::LaidOutHorizontalAlignment() const {
  return RightCellsEndAtMarks() ? int(kAlignLeft) : m_iSecondMatrixParameter;
}

bool CMlMatrix::TookClosingFlushRightMark(int row, int column) {
  // Only a matrix laid out flush left sets a cell flush right by its mark.
  CMlTemplate* items = GetElementBox(row, column);
  if (!items || m_iSecondMatrixParameter != kAlignLeft) return false;
  while (items->GetNumOfChildren() == 1 && items->GetChild(0)->GetType() == kMlTypeBox)
    items = static_cast<CMlTemplate*>(items->GetChild(0));
  const unsigned long count = items->GetNumOfChildren();
  const auto* mark = count > 0 ? dynamic_cast<const CMlAlign*>(items->GetChild(count - 1)) : nullptr;
  if (!mark || !mark->m_bFlushRightBefore) return false;
  items->RemoveLastChild();
  delete mark;
  return true;
}
