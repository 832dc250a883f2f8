// Matrices: an mtable with its rules and cell alignments.
#include <algorithm>

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlMatrix.h"

using vorne::mathml::AppendElement;

bool CMlMatrix::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  CMlXMLElement table = AppendElement(document, target, "mtable");
  if (m_iRows < 1 || m_iColumns < 1) return true;  // no cells: an empty table

  // One word per rule between rows (one word for a single row), "solid"
  // when any cell of that row asks for a rule below it; the same for columns.
  std::string rowLines, columnLines;
  for (int row = 0; row < std::max(m_iRows - 1, 1); ++row) {
    bool solid = false;
    for (int column = 0; column < m_iColumns; ++column) solid = solid || GetProperty(row, column)->horizontalLine;
    rowLines += (row == 0 ? "" : " ") + std::string(solid ? "solid" : "none");
  }
  for (int column = 0; column < std::max(m_iColumns - 1, 1); ++column) {
    bool solid = false;
    for (int row = 0; row < m_iRows; ++row) solid = solid || GetProperty(row, column)->verticalLine;
    columnLines += (column == 0 ? "" : " ") + std::string(solid ? "solid" : "none");
  }
  table.SetAttribute("rowlines", rowLines);
  table.SetAttribute("columnlines", columnLines);

  for (int row = 0; row < m_iRows; ++row) {
    CMlXMLElement tableRow = AppendElement(document, table, "mtr");
    for (int column = 0; column < m_iColumns; ++column) {
      CMlXMLElement cell = AppendElement(document, tableRow, "mtd");
      const st_matrixproperty* property = GetProperty(row, column);
      vorne::mathml::SetCellAlignment(cell, property->firstCellValue, property->secondCellValue);
      if (!vorne::mathml::WritePart(GetElementBox(row, column), document, cell, param)) return false;
    }
  }
  return true;
}
