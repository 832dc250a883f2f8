// Matrices (template 47): rule commands first, then one "\R" command per
// column of the grid, each holding that column's cells from the top. Here, as
// in the template's parameters, the "columns" count the cells of one "\R"
// and the "rows" count the "\R" commands; the tree's CMlMatrix names them as
// they are seen (its rows are our columns).
#include <cstdint>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/qxf/QxfTarget.h"
#include "MathMLConvert/qxfreader/CMlQxfCore.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "platform/core/Limits.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

constexpr std::size_t kRuleParameterCount = 4;
// From this Mac version on a "\R" command gives the vertical code first.

// Whether the first rule with that index covers the position.
bool Covered(const std::list<st_matrixline>& rules, int index, int position) {
  for (const st_matrixline& rule : rules)
    if (rule.index == index) return rule.first <= position && position <= rule.last;
  return false;
}

}  // namespace

bool CMlQxfCore::SetMatrixLine(int kind, QxfTextView parameters) {
  const QxfTextList items = QxfSplitString(parameters);
  if (items.size() < kRuleParameterCount) {
    SetError(kMlErrorIllegalQxf, "SetMatrixLine");
    return false;
  }
  const st_matrixline line{QxfToInt(items[1]), QxfToInt(items[2]), QxfToInt(items[3])};
  (kind == EQVAR_hline ? m_lstMatrixHL : m_lstMatrixVL).push_back(line);
  return true;
}

void CMlQxfCore::ResetMatrixLine() {
  m_lstMatrixHL.clear();
  m_lstMatrixVL.clear();
}

// Every "\R" the matrix needs is checked before the grid is made, so that no
// grid is allocated for counts the body does not hold.
bool CMlQxfCore::CheckMatrixRows(const QxfTextList& commands, std::size_t firstRow, int columns, int rows) {
  if (rows > 0 && columns > 0 && std::int64_t{rows} * std::int64_t{columns} > vorne::limits::kMaxQxfMatrixCells)
    return Fail(kMlErrorIllegalQxf, "ReadMatrix");
  for (int r = 0; r < rows; ++r) {
    const std::size_t at = firstRow + static_cast<std::size_t>(r);
    if (at >= commands.size()) return Fail(kMlErrorIllegalQxf, "ReadMatrix");
    QxfCommandParts parts;
    if (!GetCommandInfo(commands[at], parts)) return false;
    if (parts.name != "\\R" || QxfSplitString(parts.parameters).size() < 2 ||
        QxfGetSubCommand(parts.body).size() < static_cast<std::size_t>(columns))
      return Fail(kMlErrorIllegalQxf, "ReadMatrix");
  }
  return true;
}

bool CMlQxfCore::ReadMatrix(QxfTextView attributes, QxfTextView body, CMlTemplate* parent, int columns, int rows,
                            int verticalAlignment, int horizontalAlignment) {
  ResetMatrixLine();
  const QxfTextList commands = QxfGetSubCommand(body);
  if (rows < 0 || commands.size() < static_cast<std::size_t>(rows)) return Fail(kMlErrorIllegalQxf, "ReadMatrix");
  std::size_t firstRow = 0;
  for (; firstRow < commands.size(); ++firstRow) {
    QxfCommandParts parts;
    if (!GetCommandInfo(commands[firstRow], parts)) return false;
    int kind = 0;
    if (parts.name == "\\HL")
      kind = EQVAR_hline;
    else if (parts.name == "\\VL")
      kind = EQVAR_vline;
    else
      break;
    if (!SetMatrixLine(kind, parts.parameters)) return false;
  }
  if (rows >= 1 && columns < 0) return Fail(kMlErrorIllegalQxf, "ReadMatrix");
  if (!CheckMatrixRows(commands, firstRow, columns, rows)) return false;

  auto* node = new CMlMatrix(columns, rows, verticalAlignment, horizontalAlignment);
  parent->AddChild(node);
  SetConstructAttribute(node, attributes, commands);

  // This matrix's rules: a matrix nested in a cell replaces the reader's lists.
  const std::list<st_matrixline> rowRules = m_lstMatrixHL;
  const std::list<st_matrixline> columnRules = m_lstMatrixVL;
  const bool verticalFirst = m_iPlatform == kPlatformMac && m_iVersion >= qxf::kMacMatrixRowOrderFrom;
  for (int r = 0; r < rows; ++r) {
    QxfCommandParts parts;
    if (!GetCommandInfo(commands[firstRow + static_cast<std::size_t>(r)], parts)) return false;
    const QxfTextList items = QxfSplitString(parts.parameters);
    const int a = QxfToInt(items[0]);
    const int b = QxfToInt(items[1]);
    const int horizontal = verticalFirst ? b : a;
    const int vertical = verticalFirst ? a : b;
    const QxfTextList cells = QxfGetSubCommand(parts.body);
    for (int c = 0; c < columns; ++c) {
      if (!ReadContent(cells[static_cast<std::size_t>(c)], node->GetElementBox(c, r))) return false;
      const int cellHorizontal = node->TookClosingFlushRightMark(c, r) ? int(kAlignRight) : horizontal;
      node->SetProperty(c, r, cellHorizontal, vertical, Covered(rowRules, c, r), Covered(columnRules, r, c));
    }
  }
  return true;
}
