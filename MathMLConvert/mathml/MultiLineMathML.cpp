// Several lines: one table cell per line, with alignment groups around a
// line when the lines carry alignment marks. A single line is written as the
// row it is: a reader would draw a one-row table with a table's spacing, and
// the same line copied or saved must read the same.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlMultiLine.h"

using vorne::mathml::AppendElement;

bool CMlMultiLine::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                                  const st_export_param& param) {
  if (m_lineBoxes.size() == 1 && !m_bHasAlignMark)
    return m_lineBoxes.front()->GenerateMathML(document, parent, content, argument, param);
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  CMlXMLElement table = AppendElement(document, target, "mtable");
  for (CMlBase* line : m_lineBoxes) {
    CMlXMLElement row = AppendElement(document, table, "mtr");
    CMlXMLElement cell = AppendElement(document, row, "mtd");
    vorne::mathml::SetCellAlignment(cell, m_iHorizontalAlignment, m_iVerticalAlignment);
    if (m_bHasAlignMark) AppendElement(document, cell, "maligngroup");
    if (!line->GenerateMathML(document, cell, false, false, param)) return false;
    if (m_bHasAlignMark) AppendElement(document, cell, "maligngroup");
  }
  return true;
}
