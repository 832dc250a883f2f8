// Matrices: the rules first, then one \R column box per column, its cells
// from top to bottom.
#include <algorithm>

#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxf/QxfTemplateParts.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "foundation/QxfFormatNumbers.h"

namespace {
std::string MatrixRuleText(const qxf::MatrixRule& rule) {
  return std::string(rule.horizontal ? "\\HL" : "\\VL") + "(" + std::to_string(rule.shape) + "," +
         std::to_string(rule.index) + "," + std::to_string(rule.from) + "," + std::to_string(rule.to) + ")";
}
// A cell's box text, from `start` to the end of `out`, given a closing mark
// that sets what it holds flush right (a box's text ends at its closing brace).
void EndAtFlushRightMark(std::string& out, std::size_t start) {
  if (out.size() == start || out.back() != '}') {
    out.insert(start, "\\B{");
    out += "\\&}";
    return;
  }
  out.insert(out.size() - 1, "\\&");
}
}  // namespace

QxfMatrixParts MatrixParts(const CMlMatrix& matrix, const st_import_param& param) {
  QxfMatrixParts parts;
  const int rows = matrix.m_iRows, columns = matrix.m_iColumns;
  parts.fields = std::to_string(EQTEMP_matrix) + "," + std::to_string(rows) + "," + std::to_string(columns) + "," +
                 std::to_string(matrix.m_iFirstMatrixParameter) + "," +
                 std::to_string(matrix.LaidOutHorizontalAlignment());
  // A rule below row r (the last row's closes the table): written for the
  // first unbroken run of columns whose cells in that row ask for it.
  for (int row = 0; row < rows; ++row) {
    int column = 0;
    while (column < columns && !matrix.GetProperty(row, column)->horizontalLine) ++column;
    if (column == columns) continue;
    const int first = column;
    while (column + 1 < columns && matrix.GetProperty(row, column + 1)->horizontalLine) ++column;
    parts.rules.push_back({true, EQVAR_hline, row, first, column});
  }
  // A rule right of column c (the last column's closes the table) spans
  // every row; the cell on the diagonal (or the last row) decides.
  for (int column = 0; column < columns; ++column) {
    const st_matrixproperty* cell = matrix.GetProperty(std::min(column, rows - 1), column);
    if (cell && cell->verticalLine) parts.rules.push_back({false, EQVAR_vline, column, 0, rows - 1});
  }
  // The editor writes a column's codes vertical first, as in the template's
  // own parameters; Windows and Mac editors before 5.10 horizontal first.
  const bool verticalFirst = IsMacFrom(param, qxf::kMacMatrixRowOrderFrom);
  for (int column = 0; column < columns; ++column) {
    // A column without cells keeps the values its cells would have had.
    const st_matrixproperty* top = matrix.GetProperty(0, column);
    const int horizontal = top ? top->firstCellValue : matrix.m_iSecondMatrixParameter;
    const int vertical = top ? top->secondCellValue : matrix.m_iFirstMatrixParameter;
    parts.columns.push_back({verticalFirst ? vertical : horizontal, verticalFirst ? horizontal : vertical});
  }
  return parts;
}

void CMlMatrix::AppendQxf(std::string& out, const st_import_param& param) {
  const QxfMatrixParts parts = MatrixParts(*this, param);
  const bool marked = RightCellsEndAtMarks();
  AppendQxfTemplateHead(out, *this, param);
  out += parts.fields;
  out += "){";
  for (const qxf::MatrixRule& rule : parts.rules) out += MatrixRuleText(rule);
  for (int column = 0; column < static_cast<int>(parts.columns.size()); ++column) {
    const qxf::MatrixColumn& written = parts.columns[static_cast<std::size_t>(column)];
    out += "\\R(";
    out += std::to_string(written.first);
    out += ',';
    out += std::to_string(written.second);
    out += "){";
    for (int row = 0; row < m_iRows; ++row) {
      const std::size_t cellStart = out.size();
      GetElementBox(row, column)->AppendQxf(out, param);
      const st_matrixproperty* property = GetProperty(row, column);
      if (marked && property->firstCellValue == kAlignRight) EndAtFlushRightMark(out, cellStart);
    }
    out += '}';
  }
  out += '}';
}
