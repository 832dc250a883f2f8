// Matrices: an array whose first row gives the column letters and vertical
// rules and whose first column gives the horizontal rules.
#include "MathMLConvert/latexexport/LatexWriting.h"
#include "MathMLConvert/tree/CMlMatrix.h"

using namespace vorne::latex;

namespace {

constexpr int kAlignTop = 1;
constexpr int kAlignBottom = 2;

}  // namespace

std::string CMlMatrix::GenerateLatex(const st_export_param_ltx& param) {
  std::string position, columnFormat;
  if (const st_matrixproperty* corner = GetProperty(0, 0)) {
    if (corner->secondCellValue == kAlignTop) position = "[t]";
    if (corner->secondCellValue == kAlignBottom) position = "[b]";
  }
  for (int column = 0; column < m_iColumns; ++column) {
    const st_matrixproperty* top = GetProperty(0, column);
    const int alignment = top ? top->firstCellValue : -1;
    columnFormat += alignment == kAlignLeft ? "l" : alignment == kAlignRight ? "r" : "c";
    // A rule right of the last column frames the table's right side.
    if (top && top->verticalLine) columnFormat += "|";
  }
  std::string text = "\\begin{array}" + position + "{" + columnFormat + "}";
  for (int row = 0; row < m_iRows; ++row) {
    for (int column = 0; column < m_iColumns; ++column) {
      if (column > 0) text += "&";
      text += BracedPart(GetElementBox(row, column), param);
    }
    // A rule below the last row closes the table: "\\" then "\hline"
    // alone, which starts no row.
    const st_matrixproperty* first = GetProperty(row, 0);
    const bool ruleBelow = first && first->horizontalLine;
    if (row + 1 < m_iRows || ruleBelow) text += "\\\\";
    if (ruleBelow) text += "\\hline";
  }
  text += "\\end{array}";
  return GenarateLatexAttribute(text, param);
}
