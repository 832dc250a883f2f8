// Several lines: one table cell per line, with alignment groups around a
// line when the lines carry alignment marks.
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlMultiLine.h"

using vorne::mathml::AppendElement;

namespace {
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;
constexpr int kAlignTop = 1;
constexpr int kAlignBottom = 2;
}  // namespace

bool CMlMultiLine::GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool,
                                  const st_export_param& param) {
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  CMlXMLElement table = AppendElement(document, target, "mtable");
  for (CMlBase* line : m_lineBoxes) {
    CMlXMLElement row = AppendElement(document, table, "mtr");
    CMlXMLElement cell = AppendElement(document, row, "mtd");
    if (m_iHorizontalAlignment == kAlignLeft) cell.SetAttribute("columnalign", "left");
    if (m_iHorizontalAlignment == kAlignRight) cell.SetAttribute("columnalign", "right");
    if (m_iVerticalAlignment == kAlignBottom) cell.SetAttribute("rowalign", "bottom");
    if (m_iVerticalAlignment == kAlignTop) cell.SetAttribute("rowalign", "top");
    if (m_bHasAlignMark) AppendElement(document, cell, "maligngroup");
    if (!line->GenerateMathML(document, cell, false, false, param)) return false;
    if (m_bHasAlignMark) AppendElement(document, cell, "maligngroup");
  }
  return true;
}
