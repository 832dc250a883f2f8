// Matrices: an mtable with its rules and cell alignments.
#include <algorithm>
#include <string>
#include <vector>

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlMatrix.h"

using vorne::mathml::AppendElement;

namespace {

// A rule as thin as TeX's (0.4 pt at 10 pt); browsers draw it at least a
// pixel wide.
constexpr const char* kCellRule = "0.04em solid";

// Browsers that draw MathML Core draw no rowlines or columnlines: the rules
// between rows and columns go on the cells' own borders as well, the bottom
// one of a row with a rule below it, the right one of a column with a rule
// after it.
void SetCellRules(CMlXMLElement& cell, bool ruleBelow, bool ruleRight) {
  if (!ruleBelow && !ruleRight) return;
  std::string style = cell.GetAttrValue("style");
  if (ruleBelow) style += std::string(style.empty() ? "" : ";") + "border-bottom:" + kCellRule;
  if (ruleRight) style += std::string(style.empty() ? "" : ";") + "border-right:" + kCellRule;
  cell.SetNamedAttribute("style", style);
}

}  // namespace

bool CMlMatrix::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                               const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  CMlXMLElement table = AppendElement(document, target, "mtable");
  if (m_iRows < 1 || m_iColumns < 1) return true;  // no cells: an empty table

  // A row is ruled below when any of its cells asks for it; a column on its
  // right likewise.
  std::vector<bool> ruleBelow(std::size_t(m_iRows), false), ruleRight(std::size_t(m_iColumns), false);
  for (int row = 0; row < m_iRows; ++row)
    for (int column = 0; column < m_iColumns; ++column) {
      ruleBelow[std::size_t(row)] = ruleBelow[std::size_t(row)] || GetProperty(row, column)->horizontalLine;
      ruleRight[std::size_t(column)] = ruleRight[std::size_t(column)] || GetProperty(row, column)->verticalLine;
    }
  // One word per rule between rows (one word for a single row), "solid"
  // for a ruled row; the same for columns.
  std::string rowLines, columnLines;
  for (int row = 0; row < std::max(m_iRows - 1, 1); ++row)
    rowLines += (row == 0 ? "" : " ") + std::string(ruleBelow[std::size_t(row)] ? "solid" : "none");
  for (int column = 0; column < std::max(m_iColumns - 1, 1); ++column)
    columnLines += (column == 0 ? "" : " ") + std::string(ruleRight[std::size_t(column)] ? "solid" : "none");
  table.SetNamedAttribute("rowlines", rowLines);
  table.SetNamedAttribute("columnlines", columnLines);

  for (int row = 0; row < m_iRows; ++row) {
    CMlXMLElement tableRow = AppendElement(document, table, "mtr");
    for (int column = 0; column < m_iColumns; ++column) {
      CMlXMLElement cell = AppendElement(document, tableRow, "mtd");
      const st_matrixproperty* property = GetProperty(row, column);
      vorne::mathml::SetCellAlignment(cell, property->firstCellValue, property->secondCellValue);
      // As the editor draws: the rules rowlines and columnlines say, and a
      // rule below the last row or right of the last column, which they
      // cannot say.
      SetCellRules(cell, ruleBelow[std::size_t(row)], ruleRight[std::size_t(column)]);
      if (!vorne::mathml::WritePart(GetElementBox(row, column), document, cell, param)) return false;
    }
  }
  return true;
}
