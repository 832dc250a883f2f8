// Several lines: one table cell per line, with alignment groups around a
// line when the lines carry alignment marks.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlMultiLine.h"

using vorne::mathml::AppendElement;

bool CMlMultiLine::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                  const st_export_param& param) {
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
