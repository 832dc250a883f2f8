// Matrices: the rules first, then one \R column box per column, its cells
// from top to bottom.
#include <algorithm>

#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
std::string LineCommand(const char* command, int shape, int index, int from, int to) {
  return std::string(command) + "(" + std::to_string(shape) + "," + std::to_string(index) + "," + std::to_string(from) +
         "," + std::to_string(to) + ")";
}
}  // namespace

std::string CMlMatrix::GenerateQxf(const st_import_param& param) {
  // A rule below row r: written for the first unbroken run of columns whose
  // cells in that row ask for it.
  std::string horizontalRules;
  for (int row = 0; row + 1 < m_iRows; ++row) {
    int column = 0;
    while (column < m_iColumns && !GetProperty(row, column)->horizontalLine) ++column;
    if (column == m_iColumns) continue;
    const int first = column;
    while (column + 1 < m_iColumns && GetProperty(row, column + 1)->horizontalLine) ++column;
    horizontalRules += LineCommand("\\HL", EQVAR_hline, row, first, column);
  }
  // A rule right of column c spans every row; the cell on the diagonal (or
  // the last row) decides.
  std::string verticalRules;
  for (int column = 0; column + 1 < m_iColumns; ++column) {
    const st_matrixproperty* cell = GetProperty(std::min(column, m_iRows - 1), column);
    if (cell && cell->verticalLine) verticalRules += LineCommand("\\VL", EQVAR_vline, column, 0, m_iRows - 1);
  }

  std::string text = QxfTemplateHead(*this, param) + std::to_string(EQTEMP_matrix) + "," + std::to_string(m_iRows) +
                     "," + std::to_string(m_iColumns) + "," + std::to_string(m_iFirstMatrixParameter) + "," +
                     std::to_string(m_iSecondMatrixParameter) + "){" + horizontalRules + verticalRules;
  // The editor writes a column's codes vertical first, as in the template's
  // own parameters; Windows and Mac editors before 5.10 horizontal first.
  const bool verticalFirst = IsMacFrom(param, qxf::kMacMatrixRowOrderFrom);
  for (int column = 0; column < m_iColumns; ++column) {
    // A column without cells keeps the values its cells would have had.
    const st_matrixproperty* top = GetProperty(0, column);
    const int horizontal = top ? top->firstCellValue : m_iSecondMatrixParameter;
    const int vertical = top ? top->secondCellValue : m_iFirstMatrixParameter;
    const int firstWritten = verticalFirst ? vertical : horizontal;
    const int secondWritten = verticalFirst ? horizontal : vertical;
    text += "\\R(" + std::to_string(firstWritten) + "," + std::to_string(secondWritten) + "){";
    for (int row = 0; row < m_iRows; ++row) text += GetElementBox(row, column)->GenerateQxf(param);
    text += "}";
  }
  return text + "}";
}
