#include "MathMLConvert/tree/CMlMultiLine.h"

CMlMultiLine::CMlMultiLine(int horizontalAlignment, int verticalAlignment, int lines)
    : m_iHorizontalAlignment(horizontalAlignment),
      m_iVerticalAlignment(verticalAlignment),
      m_iLines(lines < 0 ? 0 : lines) {
  m_iType = kMlTypeMultiLine;
  m_lineBoxes.reserve(m_iLines);
  for (int i = 0; i < m_iLines; ++i) {
    auto* line = AddNewBox();
    m_lineBoxes.push_back(line);
  }
}

void CMlMultiLine::SetLinesLater() {
  m_iLines = static_cast<std::int32_t>(m_children.size());
  m_lineBoxes.assign(m_children.begin(), m_children.end());
}

const CMlTemplate* CMlMultiLine::LineItems(std::size_t i) const {
  const CMlTemplate* row = i < m_lineBoxes.size() && m_lineBoxes[i] ? m_lineBoxes[i]->AsTemplate() : nullptr;
  while (row && row->GetNumOfChildren() == 1 && row->GetChild(0)->GetType() == kMlTypeBox)
    row = row->GetChild(0)->AsTemplate();
  return row;
}
