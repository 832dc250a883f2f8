// Tables: matrices with their alignments and rules, label columns of
// labelled rows, and the multi-line equation a lone one-column table makes.
#include <memory>
#include <string_view>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/core/CMlWarning.h"
#include "MathMLConvert/mathmlimport/CMlMathML.h"
#include "MathMLConvert/mathmlimport/CssDeclarations.h"
#include "MathMLConvert/tree/CMlMatrix.h"
#include "MathMLConvert/tree/CMlMultiLine.h"
#include "MathMLConvert/tree/CMlSpace.h"
#include "platform/core/Limits.h"

namespace {

// Labels stand five half-em spaces away from the table.
constexpr int kLabelSpaceKind = 4;
constexpr int kLabelSpaceCount = 5;
// These codes go to CMlMatrix and CMlMultiLine as they are. A missing or unrecognised word falls
// back to the default vertically and to the centre horizontally.
constexpr int kVerticalTop = 1, kVerticalBottom = 2, kVerticalDefault = 0;
constexpr int kHorizontalLeft = 0, kHorizontalCentre = 1, kHorizontalRight = 2;

using Words = std::vector<std::string>;

// Whether a cell's CSS draws a border on `side` ("border-bottom",
// "border-right"). rowlines and columnlines rule only between rows and
// columns, so a rule below the last row or right of the last column arrives
// on its cells' borders.
bool CellStyleRules(std::string_view style, std::string_view side) {
  // The border shorthand counts for whichever side is asked about, so "border: 1px solid" answers
  // true for both border-bottom and border-right.
  for (const auto& [property, value] : vorne::mathml::CssDeclarations(style))
    if ((property == side || property == "border") && !value.empty() && !value.starts_with("none") &&
        !value.starts_with("hidden") && value != "0")
      return true;
  return false;
}

// Word k of a list, or its last word when it is shorter; empty for no words.
std::string WordAt(const Words& words, int k) {
  // This test has to come first, since back() on an empty vector is undefined. With the words
  // "left right", k = 1 and k = 3 both give "right".
  if (words.empty()) return std::string();
  return k < static_cast<int>(words.size()) ? words[k] : words.back();
}

int VerticalCode(const std::string& word) {
  return word == "top" ? kVerticalTop : word == "bottom" ? kVerticalBottom : kVerticalDefault;
}
int HorizontalCode(const std::string& word) {
  return word == "left" ? kHorizontalLeft : word == "right" ? kHorizontalRight : kHorizontalCentre;
}

bool IsRowName(const std::string& name) { return name == "mtr" || name == "mlabeledtr"; }

// A table alone at the top of the formula: only styles, rows and
// semantics between it and the math element, and no sibling element.
bool StandsAlone(const CMlXMLNode& table) {
  // Siblings are counted only at the direct parent; the ancestors above it are judged by name
  // alone. In math > semantics > mrow > mtable the table still stands alone with an annotation
  // beside the mrow. Running out of ancestors before math or mathml gives false.
  const CMlXMLNode parent = table.GetParentNode();
  if (parent.GetNodeType() != kXmlNodeElement || MathMLChildren(parent).ElementCountFrom(0) != 1) return false;
  for (CMlXMLNode node = parent; node.GetNodeType() == kXmlNodeElement; node = node.GetParentNode()) {
    const std::string name = node.GetNodeName();
    if (name == "math" || name == "mathml") return true;
    if (name != "mstyle" && name != "mrow" && name != "semantics") return false;
  }
  return false;
}

}  // namespace

// n counts from 1 among the child elements.
bool CMlMathML::GetChildElementByNumber(const MathMLChildren& children, int n, int start, CMlXMLNode& out) {
  return children.ElementFrom(n, start, out);
}

// Returns the 1-based position among all child elements, not among the matches, or -1 with out
// untouched. For children mi, mtr, mtr and the name mtr, n = 2 returns 3, while n = -1 takes the
// first match and returns 2.
int CMlMathML::GetChildElementByName(const MathMLChildren& children, const std::string& name, int n, int start,
                                     CMlXMLNode& out) {
  int matches = 0;
  const int count = children.ElementCountFrom(start);
  for (int position = 1; position <= count; ++position) {
    CMlXMLNode element;
    children.ElementFrom(position, start, element);
    if (element.GetNodeName() != name) continue;
    if (n == -1 || ++matches == n) {
      out = element;
      return position;
    }
  }
  return -1;
}

// Sizes the table from its first row, then builds either a multi-line equation or a matrix with an
// optional label column. Cells are read straight into boxes of nodes already placed in the tree,
// so a failed read can leave a partly filled table in target.
bool CMlMathML::ReadMTable(const CMlXMLNode& element, const CMlAttribute& inherited, CMlTemplate* target) {
  const Words tableRowAlign = SeparateAttrValue(element.GetAttrValue("rowalign"));
  const Words tableColumnAlign = SeparateAttrValue(element.GetAttrValue("columnalign"));
  const Words rowLines = SeparateAttrValue(element.GetAttrValue("rowlines"));
  const Words columnLines = SeparateAttrValue(element.GetAttrValue("columnlines"));
  const MathMLChildren children(element);
  const int rows = GetNumOfElement(children, 0);
  CMlXMLNode firstRow;
  // A table without rows, or below without cells in its first row, is accepted and adds nothing to
  // target.
  if (rows == 0 || !GetChildElementByNumber(children, 1, 0, firstRow)) return true;
  const bool labelled = firstRow.GetNodeName() == "mlabeledtr";
  const MathMLChildren firstRowChildren(firstRow);
  int columns = GetNumOfElement(firstRowChildren, 0);
  if (columns == 0) return true;
  CMlXMLNode firstCell;
  GetChildElementByNumber(firstRowChildren, 1, 0, firstCell);
  // Looks from the innermost element outwards: first cell, first row, then table. A table with
  // columnalign="left" whose first cell says "right" yields "right"; no words anywhere yield an
  // empty string, which the code functions turn into their defaults.
  auto firstWord = [&](const std::string& attribute) {
    for (const CMlXMLNode* node : std::initializer_list<const CMlXMLNode*>{&firstCell, &firstRow, &element}) {
      const Words words = SeparateAttrValue(node->GetAttrValue(attribute));
      if (!words.empty()) return words.front();
    }
    return std::string();
  };
  const int tableVertical = VerticalCode(firstWord("rowalign"));
  const int tableHorizontal = HorizontalCode(firstWord("columnalign"));
  bool labelsLeft = false;
  if (labelled) {
    // The label cell is not a matrix column, so a first row of label, a, b leaves two columns.
    --columns;
    labelsLeft = element.GetAttrValue("side") == "left";
  }
  // The product is formed in size_t so that large counts do not overflow int, and before any node
  // is allocated. Taking at least one column keeps the row count limited even when the first row
  // holds nothing but its label.
  if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(std::max(columns, 1)) >
      vorne::limits::kMaxFormulaTableCells) {
    SetError(kMlErrorIllegalMathML, "CMlMathML::ReadMTable");
    return false;
  }

  if (rows >= 2 && columns == 1 && !labelled && StandsAlone(element)) {
    auto* lines = new CMlMultiLine(tableHorizontal, tableVertical, rows);
    AppendNode(lines, target);
    int line = 0;
    for (int i = 0; i < children.GetLength(); ++i) {
      if (!children.IsElement(i)) continue;
      const CMlXMLNode row = children.GetItem(i);
      // The line index moves on before the row's name is checked, so a child that is not an mtr
      // leaves its own line empty instead of shifting later rows up.
      auto* box = static_cast<CMlTemplate*>(lines->m_lineBoxes[line++]);
      if (row.GetNodeName() != "mtr") continue;
      CMlXMLNode cell;
      // Only the first cell is read, as the table has one column; a row without cells leaves an
      // empty line.
      if (GetChildElementByNumber(MathMLChildren(row), 1, 0, cell) &&
          !ReadNode(cell, inherited, box, nullptr, nullptr, false))
        return false;
    }
    return true;
  }

  const CMlAttribute own = OwnAttribute(element, inherited);
  // The unique_ptr holds the label column until appendLabels releases it to Append. labels is
  // taken beforehand and stays in use for filling the boxes, so appendLabels must run exactly
  // once, before the cells are read.
  std::unique_ptr<CMlMatrix> madeLabels(labelled ? new CMlMatrix(rows, 1, 0, 0) : nullptr);
  CMlMatrix* labels = madeLabels.get();
  auto appendLabels = [&] { Append(madeLabels.release(), target, own); };
  auto appendSpaces = [&] {
    for (int i = 0; i < kLabelSpaceCount; ++i) AppendNode(new CMlSpace(kLabelSpaceKind), target);
  };
  // The order of appending is the order in the equation: labels, spaces, matrix for the left side,
  // and matrix, spaces, labels otherwise.
  if (labels && labelsLeft) {
    appendLabels();
    appendSpaces();
  }
  auto* matrix = Append(new CMlMatrix(rows, columns, tableVertical, tableHorizontal), target, own);
  if (labels && !labelsLeft) {
    appendSpaces();
    appendLabels();
  }

  int r = 0;
  for (int i = 0; i < children.GetLength(); ++i) {
    if (!children.IsElement(i)) continue;
    const CMlXMLNode row = children.GetItem(i);
    // Other elements are passed over without advancing r, so r counts only the rows actually read.
    if (!IsRowName(row.GetNodeName())) continue;
    const Words ownRowAlign = SeparateAttrValue(row.GetAttrValue("rowalign"));
    const Words ownColumnAlign = SeparateAttrValue(row.GetAttrValue("columnalign"));
    // A row's own list replaces the table's list as a whole; the two are not merged word by word.
    const Words& rowAlign = ownRowAlign.empty() ? tableRowAlign : ownRowAlign;
    const Words& columnAlign = ownColumnAlign.empty() ? tableColumnAlign : ownColumnAlign;
    const int vertical = VerticalCode(WordAt(rowAlign, r));
    // rowlines' last word stands for every later rule between rows, never
    // for one below the last row.
    const bool lastRow = r + 1 == rows;
    // The empty check is needed because WordAt gives an empty string for no words, which would
    // differ from "none" and draw a rule. With rowlines="solid none" and four rows, only the first
    // row gets a rule below it.
    const bool rowLine = !lastRow && !rowLines.empty() && WordAt(rowLines, r) != "none";
    const MathMLChildren cells(row);
    int c = 0;
    bool labelRead = false;
    for (int k = 0; k < cells.GetLength(); ++k) {
      if (!cells.IsElement(k)) continue;
      const CMlXMLNode cell = cells.GetItem(k);
      if (c == columns) {
        // The first row decides the columns; cells beyond them have no place.
        SetWarning(kMlWarnContentIgnored, row.GetNodeName() + ": " + cell.GetNodeName());
        break;
      }
      // The label goes to its own matrix and leaves c alone, so the next cell still lands in
      // column 0.
      if (labels && !labelRead) {
        labelRead = true;
        if (!ReadNode(cell, own, labels->GetElementBox(r, 0), nullptr, nullptr, false)) return false;
        labels->SetProperty(r, 0, 0, 0, false, false);
        continue;
      }
      if (!ReadNode(cell, own, matrix->GetElementBox(r, c), nullptr, nullptr, false)) return false;
      const std::string cellStyle = cell.GetAttrValue("style");
      const bool lastColumn = c + 1 == columns;
      const bool ruleBelow = lastRow ? CellStyleRules(cellStyle, "border-bottom") : rowLine;
      // With three columns and columnlines="solid", columns 0 and 1 take their rule from the list,
      // the second by its repeated last word, while column 2 looks only at its cell's border.
      const bool ruleRight = lastColumn ? CellStyleRules(cellStyle, "border-right")
                                        : !columnLines.empty() && WordAt(columnLines, c) != "none";
      matrix->SetProperty(r, c, HorizontalCode(WordAt(columnAlign, c)), vertical, ruleBelow, ruleRight);
      ++c;
    }
    ++r;
  }
  return true;
}
