// Several lines: one table row per line. Lines set left or at a relation whose
// alignment marks all stand in the lines themselves become rows of cells cut
// at the marks, each cell flush right or left as the marks set it: readers
// that draw no alignment groups (MathML Core) line the marks up so. Other lines
// are one cell each, with alignment groups around a line that carries
// marks. A single line without marks is written as the row it is: a reader
// would draw a one-row table with a table's spacing, and the same line
// copied or saved must read the same.
#include <typeinfo>

#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlAlign.h"
#include "MathMLConvert/tree/CMlMultiLine.h"

using vorne::mathml::AppendElement;

namespace {

// The alignment words of a cell (as the multi-line's own).
constexpr int kCellFlushLeft = 0;
constexpr int kCellFlushRight = 2;
// Cells cut at marks join without a gap, as the window sets them: the
// table's column spacing and, for MathML Core readers, the cell's padding.
constexpr const char* kNoColumnGap = "0";
constexpr const char* kFlushLeftCellStyle = "text-align:left;padding-left:0;padding-right:0";
constexpr const char* kFlushRightCellStyle = "text-align:right;text-align:-webkit-right;padding-left:0;padding-right:0";

const CMlAlign* AsMark(const CMlBase* node) {
  // A mark has no type number of its own: the number sorts out most nodes
  // before the classes are compared.
  if (node == nullptr || node->GetType() != kMlTypeOther || typeid(*node) != typeid(CMlAlign)) return nullptr;
  return static_cast<const CMlAlign*>(node);
}

bool HoldsMarkBelow(const CMlTemplate& container) {
  for (const CMlBase* child : container.Children()) {
    if (AsMark(child)) return true;
    if (const CMlTemplate* inner = child->AsTemplate(); inner && HoldsMarkBelow(*inner)) return true;
  }
  return false;
}

// Whether every mark of the lines stands in a line itself, where it cuts it.
bool MarksCutLines(const CMlMultiLine& lines) {
  for (std::size_t i = 0; i < lines.m_lineBoxes.size(); ++i) {
    const CMlTemplate* box = lines.LineItems(i);
    if (!box) return false;
    for (const CMlBase* child : box->Children())
      if (const CMlTemplate* inner = child->AsTemplate(); inner && HoldsMarkBelow(*inner)) return false;
  }
  return true;
}

// One row of cells: the first cell flush right in lines set at their first
// relation (it ends where the relation starts; a line without marks is
// that cell alone), the material before any other mark flush right or left
// as the mark sets it; the material after the last mark flush left (none
// when the line ends at its mark).
bool WriteCutLine(CMlTemplate& line, bool atRelation, int vertical, CMlXMLDocument& document, CMlXMLElement& row,
                  const st_export_param& param) {
  const CMlChildList& children = line.Children();
  std::size_t begin = 0;
  for (std::size_t at = 0; at <= children.size(); ++at) {
    const CMlAlign* mark = at < children.size() ? AsMark(children[at]) : nullptr;
    const bool lineEnd = at == children.size();
    if (!mark && !lineEnd) continue;
    if (lineEnd && begin == at && at > 0) break;
    CMlXMLElement cell = AppendElement(document, row, "mtd");
    const bool flushRight = (atRelation && begin == 0) || (mark && mark->m_bFlushRightBefore);
    vorne::mathml::SetCellAlignment(cell, flushRight ? kCellFlushRight : kCellFlushLeft, vertical);
    cell.SetNamedAttribute("style", flushRight ? kFlushRightCellStyle : kFlushLeftCellStyle);
    // An empty cell holds what an empty box writes, as a table's does.
    if (begin == at)
      AppendElement(document, cell, "mspace");
    else if (!line.GenerateChildrenMathML(document, cell, false, false, param, {begin, at}))
      return false;
    begin = at + 1;
  }
  return true;
}

}  // namespace

bool CMlMultiLine::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                                  const st_export_param& param) {
  if (m_lineBoxes.size() == 1 && !m_bHasAlignMark)
    return m_lineBoxes.front()->GenerateMathML(document, parent, content, argument, param);
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  CMlXMLElement table = AppendElement(document, target, "mtable");
  const bool atRelation = m_iHorizontalAlignment == kMultiLineAtRelation;
  const bool cut =
      m_bHasAlignMark && (atRelation || m_iHorizontalAlignment == kMultiLineFlushLeft) && MarksCutLines(*this);
  if (cut) table.SetNamedAttribute("columnspacing", kNoColumnGap);
  for (std::size_t i = 0; i < m_lineBoxes.size(); ++i) {
    CMlBase* line = m_lineBoxes[i];
    CMlXMLElement row = AppendElement(document, table, "mtr");
    if (cut) {
      if (!WriteCutLine(*LineItems(i), atRelation, m_iVerticalAlignment, document, row, param)) return false;
      continue;
    }
    CMlXMLElement cell = AppendElement(document, row, "mtd");
    vorne::mathml::SetCellAlignment(cell, m_iHorizontalAlignment, m_iVerticalAlignment);
    if (m_bHasAlignMark) AppendElement(document, cell, "maligngroup");
    if (!line->GenerateMathML(document, cell, false, false, param)) return false;
    if (m_bHasAlignMark) AppendElement(document, cell, "maligngroup");
  }
  return true;
}
